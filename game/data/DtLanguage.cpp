/*
 * Loads the language table once, keyed by string, and serves its English text. Data throws when
 * the table is not loaded, whereas GetText answers MissingText, so text can be asked for at any
 * time.
 */
#include "game/data/DtLanguage.h"

#include <stdexcept>

#include "game/data/ReadTable.h"

std::optional<OrderedMap<std::string, DtLanguageData>> DtLanguage::_data;

const FieldTable<DtLanguageData>& DtLanguageData::Fields() {
  static const FieldTable<DtLanguageData> fields =
      FieldTable<DtLanguageData>().Text("key", &DtLanguageData::key).Text("en", &DtLanguageData::en);
  return fields;
}

ContentStatus DtLanguage::Read() {
  if (_data) return std::nullopt;
  _data = ReadTable::ReadDataTableByResourcesKey<DtLanguageData>("DtLanguage");
  if (!_data) return ContentError{"Form/DtLanguage", "the table does not exist or cannot be read"};
  ContentStatus fault = ReadTable::RequireColumnsAndRows<DtLanguageData>(_data->size());
  // The fault is held in a local so the rows can be dropped before it is returned; a later Read
  // then starts afresh.
  if (fault) _data.reset();
  return fault;
}

const OrderedMap<std::string, DtLanguageData>& DtLanguage::Data() {
  if (!_data) throw std::logic_error("the language table DtLanguage is not loaded");
  return *_data;
}

std::string DtLanguage::GetText(const std::string& key) {
  if (!_data) return MissingText;
  auto it = _data->find(key);
  return it == _data->end() ? std::string(MissingText) : it->second.en;
}
