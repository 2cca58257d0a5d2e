// JsonFields: reading and writing records as JSON, for authored data assets (JSON files)
// and save records (the same JSON encoded as CBOR).
//
// A record lists its fields once, in declaration order:
//   template <typename V> void Visit(V& v) { v("coin", coin); v("diamond", diamond); }
// JsonReader fills the fields that are present and leaves the others at their defaults;
// unknown keys are ignored; a value of the wrong kind is an error naming its path
// ("GameEnvironmentInfo.SceneFogInfo.FogEnd: expected a number"). JsonWriter writes every
// field. Vectors and quaternions are arrays ([x, y, z], quaternions [x, y, z, w]), colours
// [r, g, b, a]; enums are written by name and read by name or number; maps are objects whose
// keys are enum names or decimal numbers, in insertion order (ordered_json keeps it, in
// JSON text and in CBOR alike).
#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Math.h"
#include "game/core/OrderedMap.h"
#include "game/data/EnumNames.h"
#include "game/data/TableFields.h"

using RecordJson = nlohmann::ordered_json;

namespace jsonfields {
template <typename T> struct IsVector : std::false_type {};
template <typename T> struct IsVector<std::vector<T>> : std::true_type {};
template <typename T> struct IsOptional : std::false_type {};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T> struct IsOrderedMap : std::false_type {};
template <typename K, typename V> struct IsOrderedMap<OrderedMap<K, V>> : std::true_type {};
template <typename T, int N> bool ReadFloats(const RecordJson& j, T& out) {
  if (!j.is_array() || j.size() != N) return false;
  for (int i = 0; i < N; ++i) {
    if (!j[static_cast<size_t>(i)].is_number()) return false;
    out[i] = j[static_cast<size_t>(i)].template get<float>();
  }
  return true;
}
}  // namespace jsonfields

class JsonReader {
 public:
  explicit JsonReader(std::vector<std::string>& errors) : _errors(errors) {}

  // Reads a whole record from a JSON object.
  template <typename T> void ReadRecord(const RecordJson& j, T& record, const std::string& path = "") {
    if (!j.is_object()) {
      Error(path, "expected an object");
      return;
    }
    const RecordJson* saved = _object;
    std::string savedPath = _path;
    _object = &j;
    _path = path;
    record.Visit(*this);
    _object = saved;
    _path = std::move(savedPath);
  }

  // Called by a record's Visit for each field.
  template <typename T> void operator()(const char* key, T& field) {
    auto it = _object->find(key);
    if (it == _object->end()) return;
    Read(*it, field, _path.empty() ? std::string(key) : _path + "." + key);
  }

  template <typename T> void Read(const RecordJson& j, T& out, const std::string& path) {
    if constexpr (std::is_same_v<T, bool>) {
      if (j.is_boolean())
        out = j.get<bool>();
      else
        Error(path, "expected true or false");
    } else if constexpr (std::is_same_v<T, int32_t>) {
      if (j.is_number_integer() && j.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
          j.get<int64_t>() <= std::numeric_limits<int32_t>::max())
        out = static_cast<int32_t>(j.get<int64_t>());
      else
        Error(path, "expected a whole number");
    } else if constexpr (std::is_same_v<T, float>) {
      if (j.is_number())
        out = j.get<float>();
      else
        Error(path, "expected a number");
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (j.is_string())
        out = j.get<std::string>();
      else
        Error(path, "expected a text");
    } else if constexpr (std::is_same_v<T, engine::Vec2>) {
      if (!jsonfields::ReadFloats<T, 2>(j, out)) Error(path, "expected an array of 2 numbers");
    } else if constexpr (std::is_same_v<T, engine::Vec3>) {
      if (!jsonfields::ReadFloats<T, 3>(j, out)) Error(path, "expected an array of 3 numbers");
    } else if constexpr (std::is_same_v<T, engine::Vec4>) {
      if (!jsonfields::ReadFloats<T, 4>(j, out)) Error(path, "expected an array of 4 numbers");
    } else if constexpr (std::is_same_v<T, engine::Quat>) {
      engine::Vec4 v;
      if (!jsonfields::ReadFloats<engine::Vec4, 4>(j, v))
        Error(path, "expected a quaternion [x, y, z, w]");
      else
        out = engine::Quat(v.w, v.x, v.y, v.z);
    } else if constexpr (std::is_enum_v<T>) {
      ReadEnum(j, out, path);
    } else if constexpr (jsonfields::IsOptional<T>::value) {
      if (j.is_null()) {
        out.reset();
      } else {
        typename T::value_type v{};
        const size_t before = _errors.size();
        Read(j, v, path);
        if (_errors.size() == before) out = std::move(v);
      }
    } else if constexpr (jsonfields::IsVector<T>::value) {
      if (!j.is_array()) {
        Error(path, "expected an array");
        return;
      }
      out.clear();
      for (size_t i = 0; i < j.size(); ++i) {
        typename T::value_type v{};
        Read(j[i], v, path + "[" + std::to_string(i) + "]");
        out.push_back(std::move(v));
      }
    } else if constexpr (jsonfields::IsOrderedMap<T>::value) {
      ReadMap(j, out, path);
    } else {
      ReadRecord(j, out, path);
    }
  }

 private:
  template <typename E> void ReadEnum(const RecordJson& j, E& out, const std::string& path) {
    if (j.is_string()) {
      if (auto v = EnumFromName<E>(j.get<std::string>()))
        out = *v;
      else
        Error(path, "\"" + j.get<std::string>() + "\" is not a known value");
    } else if (j.is_number_integer()) {
      const E v = static_cast<E>(j.get<int64_t>());
      if (EnumKnown(v))
        out = v;
      else
        Error(path, std::to_string(j.get<int64_t>()) + " is not a known value");
    } else {
      Error(path, "expected a name or a number");
    }
  }
  template <typename K, typename V> void ReadMap(const RecordJson& j, OrderedMap<K, V>& out, const std::string& path) {
    if (!j.is_object()) {
      Error(path, "expected an object");
      return;
    }
    out.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& name = it.key();
      const std::string itemPath = path + "." + name;
      K key{};
      if constexpr (std::is_enum_v<K>) {
        auto v = EnumFromName<K>(name);
        if (!v) {
          Error(itemPath, "\"" + name + "\" is not a known key");
          continue;
        }
        key = *v;
      } else if constexpr (std::is_same_v<K, int32_t>) {
        if (!table::ParseInt32(name, key)) {
          Error(itemPath, "\"" + name + "\" is not a whole-number key");
          continue;
        }
      } else {
        key = name;
      }
      V value{};
      Read(it.value(), value, itemPath);
      if (!out.insert(key, std::move(value))) Error(itemPath, "the key is repeated");
    }
  }
  void Error(const std::string& path, const std::string& message) { _errors.push_back((path.empty() ? "(top)" : path) + ": " + message); }

  std::vector<std::string>& _errors;
  const RecordJson* _object = nullptr;
  std::string _path;
};

class JsonWriter {
 public:
  // Writes a whole record as a JSON object. (Visit takes its fields by reference so that one
  // field list serves reading and writing; writing only reads them.)
  template <typename T> static RecordJson WriteRecord(const T& record) {
    JsonWriter w;
    w._object = RecordJson::object();
    const_cast<T&>(record).Visit(w);
    return std::move(w._object);
  }

  template <typename T> void operator()(const char* key, const T& field) { _object[key] = Write(field); }

  template <typename T> static RecordJson Write(const T& v) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, float> || std::is_same_v<T, std::string>) {
      return RecordJson(v);
    } else if constexpr (std::is_same_v<T, engine::Vec2>) {
      return RecordJson::array({v.x, v.y});
    } else if constexpr (std::is_same_v<T, engine::Vec3>) {
      return RecordJson::array({v.x, v.y, v.z});
    } else if constexpr (std::is_same_v<T, engine::Vec4>) {
      return RecordJson::array({v.x, v.y, v.z, v.w});
    } else if constexpr (std::is_same_v<T, engine::Quat>) {
      return RecordJson::array({v.x, v.y, v.z, v.w});
    } else if constexpr (std::is_enum_v<T>) {
      const char* name = EnumName(v);
      return *name ? RecordJson(name) : RecordJson(static_cast<int64_t>(v));
    } else if constexpr (jsonfields::IsOptional<T>::value) {
      return v ? Write(*v) : RecordJson(nullptr);
    } else if constexpr (jsonfields::IsVector<T>::value) {
      RecordJson a = RecordJson::array();
      for (const auto& item : v) a.push_back(Write(item));
      return a;
    } else if constexpr (jsonfields::IsOrderedMap<T>::value) {
      RecordJson o = RecordJson::object();
      for (const auto& [key, value] : v) o[KeyText(key)] = Write(value);
      return o;
    } else {
      return WriteRecord(v);
    }
  }

 private:
  template <typename K> static std::string KeyText(const K& key) {
    if constexpr (std::is_enum_v<K>) {
      const char* name = EnumName(key);
      return *name ? std::string(name) : std::to_string(static_cast<int64_t>(key));
    } else if constexpr (std::is_same_v<K, int32_t>) {
      return std::to_string(key);
    } else {
      return key;
    }
  }
  RecordJson _object;
};
