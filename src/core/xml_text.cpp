/*
 * Turns XML character data into UTF-8 text and back. DecodeXmlText replaces the five named
 * entities and numeric character references, encoding the latter with AppendUtf8. EscapeXmlText
 * replaces the characters that would start markup or end a double-quoted attribute.
 */
#include "core/xml_text.h"

#include <cstdlib>

namespace kestrel {
namespace {

void AppendUtf8(std::string& out, unsigned long code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    // Code points below 0x800 take two bytes: 0xE9 gives 0xC3 (0xC0 | 3), then 0xA9 (0x80 | 0x29).
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

// Text is appended to `out` rather than replacing it, and on false `out` holds what was decoded so
// far.
bool DecodeXmlText(std::string_view raw, std::string& out) {
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '&') {
      out += raw[i];
      continue;
    }
    const size_t end = raw.find(';', i);
    // A missing ';' or an entity name longer than nine characters fails; the longest valid
    // reference, such as "&#x10FFFF;", still fits.
    if (end == std::string_view::npos || end - i > 10) return false;
    const std::string_view name = raw.substr(i + 1, end - i - 1);
    if (name == "amp") out += '&';
    else if (name == "lt") out += '<';
    else if (name == "gt") out += '>';
    else if (name == "quot") out += '"';
    else if (name == "apos") out += '\'';
    else if (name.size() >= 2 && name[0] == '#') {
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const std::string digits(name.substr(hex ? 2 : 1));
      if (digits.empty()) return false;
      char* stop = nullptr;
      const unsigned long code = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
      // Stray characters, zero, values past U+10FFFF and surrogate halves are refused, so only
      // valid code points reach AppendUtf8.
      if (*stop != '\0' || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
      AppendUtf8(out, code);
    } else {
      return false;
    }
    i = end;
  }
  return true;
}

std::string EscapeXmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace kestrel
