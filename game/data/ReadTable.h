// ReadTable: turns the text of one tab-separated table into a map from row key to record.
//
// Text format: lines end at CR, CR LF or LF; cells are cut at tabs (no quoting); a line whose
// first cell is empty is dropped; the first remaining line is the header of field names and
// every later line is a data row whose first cell is its key. Cells bind to the record's
// fields by the header's names (TableFields.h).
//
// Id-keyed tables: a key that is not a whole number makes the row a comment when it begins
// with "#", otherwise the row is read with id 0. The first bad row (a cell that does not
// convert, a row wider than the header, a key already used) ends the read: the rows before
// it are kept, it and everything after are dropped. Text-keyed tables (the language table)
// first drop their empty cells, so the remaining cells pair with the header's non-empty
// names by position.
//
// The reader keeps the rows of the table being read in shared state (LsData, FileName), so
// reads never overlap; they all happen on the main thread at start-up.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Log.h"
#include "game/core/OrderedMap.h"
#include "game/data/ContentError.h"
#include "game/data/GameResources.h"
#include "game/data/TableFields.h"

// One fault found in a table: where it is (1-based line and cell) and what is wrong.
struct TableFault {
  std::string File;
  int Line = 0;
  int Column = 0;
  std::string ColumnName;
  std::string Message;
  std::string Describe() const;
};

class ReadTable : public SerializeDataBase {
 public:
  // Folder of the table resources.
  static std::string _tablePath;
  // Rows of the last table split (cells as text) and the physical line of each row.
  static std::vector<std::vector<std::string>> LsData;
  static std::vector<int> LsLines;
  // Name of the table being read.
  static std::string FileName;
  // Where the last read stopped early; none when it read every row.
  static std::optional<TableFault> LastStop;

  // An id-keyed table from the resource "Form/" + fileName; none when it does not exist.
  template <typename R> static std::optional<OrderedMap<int32_t, R>> ReadDataTableByResources(const std::string& fileName) {
    FileName = fileName;
    LastStop.reset();
    auto text = GameResources::LoadText(_tablePath + fileName);
    if (!text) return std::nullopt;
    Split(*text);
    OrderedMap<int32_t, R> out;
    BindIdRows(out, nullptr);
    return out;
  }
  // A text-keyed table from the resource "Form/" + fileName; none when it does not exist.
  template <typename R> static std::optional<OrderedMap<std::string, R>> ReadDataTableByResourcesKey(const std::string& fileName) {
    FileName = fileName;
    LastStop.reset();
    auto text = GameResources::LoadText(_tablePath + fileName);
    if (!text) return std::nullopt;
    Split(*text);
    OrderedMap<std::string, R> out;
    BindKeyRows(out, nullptr);
    return out;
  }

  // The same two reads from a text in memory.
  template <typename R> static OrderedMap<int32_t, R> ReadDataTableFromText(const std::string& fileName, std::string_view text) {
    FileName = fileName;
    LastStop.reset();
    Split(text);
    OrderedMap<int32_t, R> out;
    BindIdRows(out, nullptr);
    return out;
  }
  template <typename R> static OrderedMap<std::string, R> ReadDataTableKeyFromText(const std::string& fileName, std::string_view text) {
    FileName = fileName;
    LastStop.reset();
    Split(text);
    OrderedMap<std::string, R> out;
    BindKeyRows(out, nullptr);
    return out;
  }

  // Checking (the content validator): every fault of every row, reading on past faulty rows.
  // The map receives the rows that have no fault.
  template <typename R> static std::vector<TableFault> CheckDataTable(const std::string& fileName, std::string_view text,
                                                                      OrderedMap<int32_t, R>* rows = nullptr) {
    FileName = fileName;
    LastStop.reset();
    Split(text);
    std::vector<TableFault> faults;
    OrderedMap<int32_t, R> out;
    BindIdRows(out, &faults);
    if (rows) *rows = std::move(out);
    return faults;
  }
  template <typename R> static std::vector<TableFault> CheckDataTableKey(const std::string& fileName, std::string_view text,
                                                                         OrderedMap<std::string, R>* rows = nullptr) {
    FileName = fileName;
    LastStop.reset();
    Split(text);
    std::vector<TableFault> faults;
    OrderedMap<std::string, R> out;
    BindKeyRows(out, &faults);
    if (rows) *rows = std::move(out);
    return faults;
  }

  // The load-time check of a table the game needs, right after its read: the header names
  // every column of R's fields, and at least one row was read. Answers the first fault (a
  // missing column, no header, no rows, or the fault the read stopped at before any row).
  template <typename R> static ContentStatus RequireColumnsAndRows(size_t rowsRead) {
    std::vector<std::string> names;
    for (const auto& f : R::Fields().Fields()) names.push_back(f.Name);
    return CheckColumnsAndRows(names, rowsRead);
  }

  // Cuts the text into rows of cells (LsData), dropping lines whose first cell is empty.
  static void Split(std::string_view text);

 private:
  static ContentStatus CheckColumnsAndRows(const std::vector<std::string>& columns, size_t rowsRead);
  static TableFault Fault(size_t row, size_t cell, std::string column, std::string message);
  // A row fault: recorded when checking, else the read stops there (logged as a warning).
  static bool Stop(const TableFault& fault, std::vector<TableFault>* faults);
  static const table::NestedLog& NoLog();
  static table::NestedLog NestedLogger(size_t row, size_t cell, const std::string& column, std::vector<TableFault>* faults);

  template <typename R> static void BindIdRows(OrderedMap<int32_t, R>& out, std::vector<TableFault>* faults) {
    if (LsData.size() <= 1) return;
    const std::vector<std::string>& header = LsData[0];
    const FieldTable<R>& fields = R::Fields();
    for (size_t r = 1; r < LsData.size(); ++r) {
      const std::vector<std::string>& row = LsData[r];
      int32_t id = 0;
      const bool numericKey = table::ParseInt32(row[0], id);
      if (!numericKey) {
        if (row[0][0] == '#') continue;
        id = 0;
      }
      R record{};
      std::optional<TableFault> fault;
      for (size_t i = 0; i < row.size() && !fault; ++i) {
        if (i >= header.size()) {
          fault =
              Fault(r, i, "", "the row has " + std::to_string(row.size()) + " cells but the header only " + std::to_string(header.size()));
          break;
        }
        const auto* field = fields.Find(header[i]);
        if (!field) continue;
        // A key that is not a number leaves the key field at 0: the row is read with id 0.
        if (i == 0 && !numericKey) continue;
        if (field->FieldKind == FieldTable<R>::Kind::Scalar && row[i].empty()) continue;
        std::string message;
        const bool nested = field->FieldKind != FieldTable<R>::Kind::Scalar;
        if (!field->Set(record, row[i], message, nested ? NestedLogger(r, i, header[i], faults) : NoLog()))
          fault = Fault(r, i, header[i], message);
      }
      if (!fault && out.contains(id)) fault = Fault(r, 0, header[0], "id " + std::to_string(id) + " is used by an earlier row");
      if (fault) {
        if (Stop(*fault, faults)) return;
        continue;
      }
      out.insert(id, std::move(record));
    }
  }

  template <typename R> static void BindKeyRows(OrderedMap<std::string, R>& out, std::vector<TableFault>* faults) {
    if (LsData.empty()) return;
    std::vector<std::string> header;
    for (const auto& h : LsData[0])
      if (!h.empty()) header.push_back(h);
    const FieldTable<R>& fields = R::Fields();
    for (size_t r = 1; r < LsData.size(); ++r) {
      const std::vector<std::string>& row = LsData[r];
      const std::string& key = row[0];
      if (key[0] == '#') continue;
      std::vector<size_t> cells;  // indices of the non-empty cells
      for (size_t i = 0; i < row.size(); ++i)
        if (!row[i].empty()) cells.push_back(i);
      R record{};
      std::optional<TableFault> fault;
      for (size_t k = 0; k < cells.size() && !fault; ++k) {
        if (k >= header.size()) {
          fault = Fault(r, cells[k], "",
                        "the row has " + std::to_string(cells.size()) + " filled cells but the header only " +
                            std::to_string(header.size()) + " names");
          break;
        }
        const auto* field = fields.Find(header[k]);
        if (!field) continue;
        std::string message;
        const bool nested = field->FieldKind != FieldTable<R>::Kind::Scalar;
        if (!field->Set(record, row[cells[k]], message, nested ? NestedLogger(r, cells[k], header[k], faults) : NoLog()))
          fault = Fault(r, cells[k], header[k], message);
      }
      if (!fault && out.contains(key))
        fault = Fault(r, 0, header.empty() ? "" : header[0], "key \"" + key + "\" is used by an earlier row");
      if (fault) {
        if (Stop(*fault, faults)) return;
        continue;
      }
      out.insert(key, std::move(record));
    }
  }
};
