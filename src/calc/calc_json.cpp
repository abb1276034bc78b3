/*
 * Builds JSON text in place: quoted strings with escapes, and "key":number fields whose comma is
 * left out for the object's first field.
 */
#include "calc/calc_json.h"

#include <cstdio>

#include "calc/calc_numbers.h"

namespace kestrel {

void AppendJsonString(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  out += '"';
}

void AppendNumberField(std::string& out, const char* key, long double value, int decimals,
                       bool first) {
  if (!first) out += ',';
  out += '"';
  out += key;
  out += "\":";
  AppendFixed(out, Plain(value), decimals);
}

}  // namespace kestrel
