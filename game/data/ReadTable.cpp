/*
 * Holds the parts of table reading that do not depend on the record type: cutting text into rows,
 * locating faults, and judging the result afterwards. Split fills LsData and LsLines in step, so a
 * row index also finds the physical line that Fault reports. The binders in the header walk those
 * rows and ask Stop whether a fault ends the read. CheckColumnsAndRows looks at what the last read
 * left in the shared state, so it has to run before another table is read.
 */
#include "game/data/ReadTable.h"

#include <algorithm>

std::string ReadTable::_tablePath = "Form/";
std::vector<std::vector<std::string>> ReadTable::LsData;
std::vector<int> ReadTable::LsLines;
std::string ReadTable::FileName;
std::optional<TableFault> ReadTable::LastStop;

std::string TableFault::Describe() const {
  std::string out = File + ":" + std::to_string(Line);
  if (Column > 0) out += ":" + std::to_string(Column);
  if (!ColumnName.empty()) out += " (" + ColumnName + ")";
  return out + ": " + Message;
}

// Dropped lines still count, so "id\tname\r\n\r\n1\tA" gives two rows with LsLines 1 and 3.
void ReadTable::Split(std::string_view text) {
  LsData.clear();
  LsLines.clear();
  // A byte-order mark would otherwise become part of the first column's name.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int line = 1;
  size_t start = 0;
  // The extra step at i == text.size() closes a last line that has no line ending; testing the
  // size first keeps text[i] in range.
  for (size_t i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size() || text[i] == '\r' || text[i] == '\n';
    if (!end) continue;
    const std::string_view piece = text.substr(start, i - start);
    // The binders look at row[0][0] unchecked, which relies on every stored row having a non-empty
    // first cell.
    if (!piece.empty() && piece[0] != '\t') {
      std::vector<std::string> cells;
      size_t cellStart = 0;
      while (true) {
        const size_t tab = piece.find('\t', cellStart);
        cells.emplace_back(piece.substr(cellStart, tab == std::string_view::npos ? std::string_view::npos : tab - cellStart));
        if (tab == std::string_view::npos) break;
        cellStart = tab + 1;
      }
      LsData.push_back(std::move(cells));
      LsLines.push_back(line);
    }
    // CR LF is one line end; counting both characters would shift every later line number.
    if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    ++line;
    start = i + 1;
  }
}

TableFault ReadTable::Fault(size_t row, size_t cell, std::string column, std::string message) {
  TableFault f;
  f.File = _tablePath + FileName;
  f.Line = row < LsLines.size() ? LsLines[row] : 0;
  f.Column = static_cast<int>(cell) + 1;
  f.ColumnName = std::move(column);
  f.Message = std::move(message);
  return f;
}

// True tells the binder to give up. With a fault list the answer is false and LastStop stays
// empty.
bool ReadTable::Stop(const TableFault& fault, std::vector<TableFault>* faults) {
  if (faults) {
    faults->push_back(fault);
    return false;
  }
  LastStop = fault;
  engine::Log::warn("Data", "table ", fault.File, " stops at line ", fault.Line, ": ", fault.Message,
                    "; the rows from there on are not read");
  return true;
}

// The logger keeps a row index and the raw list pointer, so it is only valid while this table is
// loaded and the list exists.
table::NestedLog ReadTable::NestedLogger(size_t row, size_t cell, const std::string& column, std::vector<TableFault>* faults) {
  return [row, cell, column, faults](const std::string& message) {
    TableFault f = Fault(row, cell, column, message);
    if (faults)
      faults->push_back(f);
    else
      engine::Log::error("Data", f.Describe());
  };
}

const table::NestedLog& ReadTable::NoLog() {
  static const table::NestedLog none = [](const std::string&) {};
  return none;
}

// A read that stopped after at least one good row still passes; LastStop only matters when nothing
// was read.
ContentStatus ReadTable::CheckColumnsAndRows(const std::vector<std::string>& columns, size_t rowsRead) {
  const std::string file = _tablePath + FileName;
  if (LsData.empty()) return ContentError{file, "the table is empty (no header line)"};
  const std::vector<std::string>& header = LsData[0];
  for (const std::string& column : columns)
    if (std::find(header.begin(), header.end(), column) == header.end())
      return ContentError{file, "the header has no column \"" + column + "\""};
  if (rowsRead == 0) {
    if (LastStop) return ContentError{file, "no row could be read: " + LastStop->Describe()};
    return ContentError{file, "the table has a header but no rows"};
  }
  return std::nullopt;
}
