/*
 * Small text routines of the calculator: trimming blanks and tabs, and a UTF-8 check that measures
 * one character at a time. Shown and ValidUtf8 build on that check, keeping valid UTF-8 and
 * writing each invalid byte as \xHH. Two converters move text between UTF-8 and Latin-1 at the
 * program's edge.
 */
#include "calc/calc_text.h"

namespace kestrel {

std::string Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

namespace {

// The length of the valid UTF-8 character at the start of `text` (1 to 4), or 0 when the bytes
// there are no valid UTF-8 (overlong forms, surrogates and values past U+10FFFF included).
size_t Utf8Length(std::string_view text) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char c = b(0);
  if (c < 0x80) return 1;
  size_t n;
  unsigned min;
  unsigned value;
  // Lead bytes C0, C1 and F5 to FF are refused at once. Each other lead byte fixes the length, the
  // smallest value that length may carry, and the value's first bits.
  if (c >= 0xC2 && c <= 0xDF) { n = 2; min = 0x80; value = c & 0x1F; }
  else if (c >= 0xE0 && c <= 0xEF) { n = 3; min = 0x800; value = c & 0x0F; }
  else if (c >= 0xF0 && c <= 0xF4) { n = 4; min = 0x10000; value = c & 0x07; }
  else return 0;
  // A character cut off by the end of the text counts as invalid, so its lead byte gets escaped.
  if (text.size() < n) return 0;
  for (size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (b(i) & 0x3F);
  }
  // E.g. E0 80 80 decodes to 0, below 0x800, an overlong form; ED A0 80 decodes to 0xD800, a
  // surrogate; both give 0.
  if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return n;
}

void AppendEscaped(std::string& out, unsigned char c) {
  static const char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

}  // namespace

// Characters are counted, not bytes, and an escaped byte or a control's "?" counts as one; 45
// ASCII letters give the first 40 followed by "...".
std::string Shown(std::string_view text) {
  std::string s;
  size_t characters = 0, i = 0;
  while (i < text.size() && characters < 40) {
    const size_t n = Utf8Length(text.substr(i));
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (n == 0) {
      AppendEscaped(s, c);
      i += 1;
    } else if (n == 1 && (c < 0x20 || c == 0x7F)) {
      s += '?';
      i += 1;
    } else {
      s.append(text.substr(i, n));
      i += n;
    }
    ++characters;
  }
  if (i < text.size()) s += "...";
  return s;
}

// Unlike Shown it has no length cap and keeps control characters such as newlines.
std::string ValidUtf8(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t n = Utf8Length(text.substr(i));
    if (n == 0) {
      AppendEscaped(s, static_cast<unsigned char>(text[i]));
      i += 1;
    } else {
      s.append(text.substr(i, n));
      i += n;
    }
  }
  return s;
}

std::string Utf8ToLatin1(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Only C2 or C3 followed by a continuation byte maps to one byte: C3 A9 gives (3 << 6) | 0x29
    // = 0xE9. Everything else, valid UTF-8 or not, is copied unchanged.
    if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size()) {
      const unsigned char next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0xBF) {
        out += static_cast<char>(((c & 0x1F) << 6) | (next & 0x3F));
        ++i;
        continue;
      }
    }
    out += static_cast<char>(c);
  }
  return out;
}

std::string Latin1ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      // Each byte from 0x80 to 0xFF becomes two: 0xE9 gives C3 A9, the inverse of Utf8ToLatin1.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace kestrel
