/*
 * Maps each template kind to its folder name and to the component GamePrefabObject::Loaded adds
 * when a template has no PrefabObject.
 */
#include "game/pool/EPrefabType.h"

const char* PrefabTypeName(EPrefabType type) {
  switch (type) {
    case EPrefabType::Item: return "Item";
    case EPrefabType::Logic: return "Logic";
    case EPrefabType::Sound: return "Sound";
    case EPrefabType::Bgm: return "Bgm";
    case EPrefabType::Fx: return "Fx";
    case EPrefabType::Ui: return "Ui";
    case EPrefabType::UiAutoAnimation: return "UiAutoAnimation";
    case EPrefabType::ItemAnimation: return "ItemAnimation";
  }
  return "";
}

const char* PrefabTypeDefaultComponent(EPrefabType type) {
  switch (type) {
    case EPrefabType::Item: return "PrefabObj";
    case EPrefabType::Logic: return "PrefabLogic";
    case EPrefabType::Sound: return "PrefabSound";
    case EPrefabType::Bgm: return "PrefabMusic";
    case EPrefabType::Fx: return "PrefabFxAuto";
    case EPrefabType::Ui: return "PrefabUi";
    // For these kinds the template must bring its own PrefabObject; without one, Loaded logs an
    // error and the record never counts as loaded.
    default: return nullptr;
  }
}
