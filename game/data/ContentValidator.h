// ContentValidator: checks a content folder the way the game will use it, so content faults
// are caught by the tests instead of in play. Every table must read to its end (numeric,
// unique ids; rows no wider than the header; cells that convert; CR LF line ends), its
// columns must be the record's, and the cross-references must hold: zombie kinds 0-99 (row 0,
// the common walker, required) and refugees 100 and up, unique mission and gift indexes, a Damage and a Magazine row for every
// gun and a row for every attribute it shows or offers, English text for every key the game
// looks up and for every name and description, every field of every asset readable, weapon
// definitions with a gun camera, configuration maps complete, shop prices that exist, the
// templates and sounds the tables name, and stages whose ids, modes, weapons and placements
// make sense. Each fault names its file and,
// for tables, its line and column.
#pragma once
#include <string>
#include <vector>

struct ContentFault {
  std::string File;  // relative to the content folder, e.g. "Form/DtWeapon.txt"
  int Line = 0;      // 1-based; 0 when the fault is not on one line
  int Column = 0;    // 1-based cell; 0 when not one cell
  std::string Message;
  std::string Describe() const;
};

class ContentValidator {
 public:
  // Every table, stage, authored asset and the templates they name (held guns and their
  // display models, stage items, scene items, sounds).
  static std::vector<ContentFault> Check(const std::string& contentFolder);
};
