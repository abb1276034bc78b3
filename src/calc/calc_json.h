// kestrel-calc's JSON output: one object per result line, built by appending fields.
#pragma once
#include <string>
#include <string_view>

namespace kestrel {

// A JSON string: quotes and backslashes escaped, control characters as \u00XX.
void AppendJsonString(std::string& out, std::string_view s);

// `"key":value` with exactly `decimals` decimals, a comma first unless it is the first field.
void AppendNumberField(std::string& out, const char* key, long double value, int decimals,
                       bool first = false);

}  // namespace kestrel
