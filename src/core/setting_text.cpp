/*
 * Builds the one-line report for a setting value that cannot be read, and reads the true/false
 * switches.
 */
#include "core/setting_text.h"

#include "core/text.h"

namespace kestrel {

std::string SettingProblem(std::string_view key, std::string_view value, std::string_view why,
                           std::string_view used) {
  constexpr size_t kShown = 60;
  std::string shown = PrintableText(value.substr(0, kShown));
  // A 100-character value shows its first 60 characters, then "... (100 characters)".
  if (value.size() > kShown) shown += "... (" + std::to_string(value.size()) + " characters)";
  return std::string(key) + "=" + shown + ": " + std::string(why) + "; " + std::string(used) + " is used";
}

bool ReadSettingSwitch(std::string_view text, bool& on) {
  // Only the exact lower-case words count; on any other text `on` is left unchanged.
  if (text != "true" && text != "false") return false;
  on = text == "true";
  return true;
}

}  // namespace kestrel
