// EPrefabType: the kind of a template. It decides the template's resource folder
// ("Prefabs/<name>/<key>"), the pooled-object component added when the template has none,
// and where a returned object is parked.
#pragma once
#include <cstdint>

enum class EPrefabType : int32_t { Item = 0, Logic = 1, Sound = 2, Bgm = 3, Fx = 4, Ui = 5, UiAutoAnimation = 6, ItemAnimation = 7 };

// The value's name as written above ("Item"); "" outside the range.
const char* PrefabTypeName(EPrefabType type);
// The registered component type added to a template without a PrefabObject; nullptr for the
// kinds that have none (UiAutoAnimation, ItemAnimation).
const char* PrefabTypeDefaultComponent(EPrefabType type);
