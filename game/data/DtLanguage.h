// DtLanguage: the language table "DtLanguage" — source text (Chinese) → English text shown
// to the player. Read once at start-up by LdCenter::Init; GetText never fails.
#pragma once
#include <optional>
#include <string>
#include "engine/app/StaticReset.h"

#include "game/core/OrderedMap.h"
#include "game/data/ContentError.h"
#include "game/data/TableFields.h"

struct DtLanguageData {
  std::string key;  // the source text; row key
  std::string en;   // the English text
  static const FieldTable<DtLanguageData>& Fields();
};

class DtLanguage {
 public:
  // Shown for a key the table does not have.
  static constexpr const char* MissingText = "Blank, the developer forgot.";

  static ContentStatus Read();
  static bool IsRead() { return _data.has_value(); }
  static const OrderedMap<std::string, DtLanguageData>& Data();
  // The English text of the key (empty when its cell is empty), or MissingText.
  static std::string GetText(const std::string& key);
  static void ResetForTests() { _data.reset(); }
  HG_STATIC_RESET(DtLanguage, ResetForTests);

 private:
  static std::optional<OrderedMap<std::string, DtLanguageData>> _data;
};
