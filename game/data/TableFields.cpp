/*
 * Turns the text of a table cell into a number, accepting it only when nothing is left unread
 * after the number. Both parsers convert into a local and write `out` last, so a failed call
 * leaves the caller's value as it was.
 */
#include "game/data/TableFields.h"

#include <charconv>
#include <cmath>

namespace table {
namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n'; }
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}
}  // namespace

bool ParseInt32(std::string_view text, int32_t& out) {
  std::string_view s = Trim(text);
  // std::from_chars takes a leading minus but not a plus, so the plus is dropped here.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 10);
  // The end check refuses leftovers: "3.5" stops at the point. 2147483648 fails through ec as out
  // of range.
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  out = v;
  return true;
}

bool ParseFloat(std::string_view text, float& out) {
  std::string_view s = Trim(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  // Only digits, a point, an exponent and signs: no "inf", "nan" or hex forms.
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+')) return false;
  float v = 0.f;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}
}  // namespace table
