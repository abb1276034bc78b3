// kestrel-calc's small text helpers: character classes, trimming, texts quoted in messages and
// the byte conversions at the tool's edge (Latin-1 inside, UTF-8 outside).
#pragma once
#include <string>
#include <string_view>

namespace kestrel {

// The tool's name, which opens every message it writes on standard error.
inline constexpr const char* kCalcTool = "kestrel-calc";

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The text without blanks and tabs at either end.
std::string Trim(std::string_view s);

// A text as the user wrote it (UTF-8, or any bytes), for a one-line message: valid UTF-8 kept,
// other bytes written "\xFF", control characters "?", at most 40 characters then "...".
std::string Shown(std::string_view text);

// Any bytes as valid UTF-8: valid UTF-8 kept, other bytes written "\xFF". What kestrel-calc
// writes is always valid UTF-8.
std::string ValidUtf8(std::string_view text);

// Byte conversions at the program's edge.
std::string Utf8ToLatin1(std::string_view text);  // U+0080..U+00FF to one byte; other bytes kept
std::string Latin1ToUtf8(std::string_view text);

}  // namespace kestrel
