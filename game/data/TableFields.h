// TableFields: how a table record tells the table reader which column fills which field.
// Each record type has `static const FieldTable<R>& Fields();` listing its fields in
// declaration order. Columns bind to fields by name; a field whose name begins "L_" holds a
// list of sub-records and one beginning "C_" holds one sub-record, and the values inside
// those bind to the sub-record's fields by position (the order of its FieldTable).
#pragma once
#include <cassert>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace table {
// "decimal digits with an optional sign and surrounding spaces" into a 32-bit integer.
bool ParseInt32(std::string_view text, int32_t& out);
// A decimal number with "." as the point, optional sign and exponent, surrounding spaces.
bool ParseFloat(std::string_view text, float& out);
// Receives the message of a nested value that did not convert (it is logged, not fatal).
using NestedLog = std::function<void(const std::string& message)>;
}  // namespace table

template <typename R> class FieldTable {
 public:
  enum class Kind { Scalar, List, Class };
  struct Field {
    std::string Name;
    Kind FieldKind = Kind::Scalar;
    // Scalar fields: converts one cell (or one nested value); false with `message` when the
    // text does not convert. List and sub-record fields: builds the nested value from the
    // whole cell; values that do not convert go to `log` and the call still succeeds.
    std::function<bool(R&, std::string_view, std::string& message, const table::NestedLog& log)> Set;
  };

  FieldTable& Int(const char* name, int32_t R::*member) {
    return Add(name, Kind::Scalar, [member](R& r, std::string_view text, std::string& message, const table::NestedLog&) {
      if (table::ParseInt32(text, r.*member)) return true;
      message = "\"" + std::string(text) + "\" is not a whole number";
      return false;
    });
  }
  FieldTable& Float(const char* name, float R::*member) {
    return Add(name, Kind::Scalar, [member](R& r, std::string_view text, std::string& message, const table::NestedLog&) {
      if (table::ParseFloat(text, r.*member)) return true;
      message = "\"" + std::string(text) + "\" is not a number";
      return false;
    });
  }
  FieldTable& Text(const char* name, std::string R::*member) {
    return Add(name, Kind::Scalar, [member](R& r, std::string_view text, std::string&, const table::NestedLog&) {
      r.*member = std::string(text);
      return true;
    });
  }
  // A list of sub-records S (S has its own Fields()); the name must begin "L_".
  template <typename S> FieldTable& List(const char* name, std::vector<S> R::*member);
  // One sub-record S; the name must begin "C_".
  template <typename S> FieldTable& Class(const char* name, S R::*member);

  // The first field with that name, or nullptr.
  const Field* Find(std::string_view name) const {
    for (const auto& f : _fields)
      if (f.Name == name) return &f;
    return nullptr;
  }
  const std::vector<Field>& Fields() const { return _fields; }

  // Sets the fields of r by position from the values (the sub-record binding). A value that
  // does not convert, or one beyond the last field, is reported to log; the rest are set.
  void SetByPosition(R& r, const std::vector<std::string_view>& values, const table::NestedLog& log) const {
    for (size_t i = 0; i < values.size(); ++i) {
      if (i >= _fields.size()) {
        log("value " + std::to_string(i + 1) + " (\"" + std::string(values[i]) + "\") has no field to fill; the record has " +
            std::to_string(_fields.size()) + " fields");
        continue;
      }
      std::string message;
      if (!_fields[i].Set(r, values[i], message, log)) log("field " + _fields[i].Name + ": " + message);
    }
  }

 private:
  template <typename F> FieldTable& Add(const char* name, Kind kind, F&& fn) {
    _fields.push_back(Field{name, kind, std::forward<F>(fn)});
    return *this;
  }
  std::vector<Field> _fields;
};

// The nested-value operations of the reader (lists "a,b,c|d,e,f" and sub-records "a,b,c").
class SerializeDataBase {
 public:
  // True when the text holds at least one "|".
  static bool IsList(std::string_view text) { return text.find('|') != std::string_view::npos; }

  // Builds a list of sub-records from one cell: pieces cut at "|", quotes deleted; an empty
  // piece ends the list; each piece's values (cut at ",") bind by position.
  template <typename S> static std::vector<S> GetTList(std::string_view cell, const table::NestedLog& log) {
    std::vector<S> out;
    size_t start = 0;
    while (start <= cell.size()) {
      size_t bar = cell.find('|', start);
      if (bar == std::string_view::npos) bar = cell.size();
      const std::string piece = WithoutQuotes(cell.substr(start, bar - start));
      if (piece.empty()) break;
      out.push_back(BuildOne<S>(piece, log));
      start = bar + 1;
    }
    return out;
  }

  // Builds one sub-record from one cell (quotes deleted, values cut at ",").
  template <typename S> static S GetTClass(std::string_view cell, const table::NestedLog& log) {
    const std::string text = WithoutQuotes(cell);
    // An empty cell is a sub-record left at its defaults, not a row of faulty values.
    if (text.empty()) return S{};
    return BuildOne<S>(text, log);
  }

 private:
  static std::string WithoutQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
      if (c != '"') out.push_back(c);
    return out;
  }
  template <typename S> static S BuildOne(const std::string& piece, const table::NestedLog& log) {
    std::vector<std::string_view> values;
    std::string_view rest(piece);
    while (true) {
      const size_t comma = rest.find(',');
      values.push_back(rest.substr(0, comma));
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    S s{};
    S::Fields().SetByPosition(s, values, log);
    return s;
  }
};

template <typename R> template <typename S> FieldTable<R>& FieldTable<R>::List(const char* name, std::vector<S> R::*member) {
  assert(std::string_view(name).substr(0, 2) == "L_" && "list fields are named L_...");
  return Add(name, Kind::List, [member](R& r, std::string_view text, std::string&, const table::NestedLog& log) {
    r.*member = SerializeDataBase::GetTList<S>(text, log);
    return true;
  });
}

template <typename R> template <typename S> FieldTable<R>& FieldTable<R>::Class(const char* name, S R::*member) {
  assert(std::string_view(name).substr(0, 2) == "C_" && "sub-record fields are named C_...");
  return Add(name, Kind::Class, [member](R& r, std::string_view text, std::string&, const table::NestedLog& log) {
    r.*member = SerializeDataBase::GetTClass<S>(text, log);
    return true;
  });
}
