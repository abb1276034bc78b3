// The texts of the settings file (kestrel.ini) read one value at a time: a value that cannot
// be read keeps its default, and a line says which key, its value (shown readably) and why.
#pragma once
#include <string>
#include <string_view>

namespace kestrel {

// "port=99999: it must be ... ; 4533 is used", the value's control characters shown as "?"
// and a long value cut.
std::string SettingProblem(std::string_view key, std::string_view value, std::string_view why,
                           std::string_view used);

// "true" or "false"; false for any other text.
bool ReadSettingSwitch(std::string_view text, bool& on);

}  // namespace kestrel
