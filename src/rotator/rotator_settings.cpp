/*
 * Turns the rotator's settings group between texts and RotatorSettings. ReadRotatorSettings picks
 * the four known keys out of the group and reads each present one with its own reader into a
 * RotatorSettings that starts at its defaults. Each text that cannot be read adds a line to
 * `problems` naming the key, the text, the reason and the value used instead. RotatorSettingsGroup
 * writes all four keys back as texts.
 */
#include "rotator/rotator_settings.h"

#include <optional>

#include "core/numbers.h"
#include "core/setting_text.h"

namespace kestrel {

bool ReadAntennaOffset(std::string_view text, double& offset, std::string& why) {
  long double v = 0;
  // Both ends are accepted: "-2.5" gives -2.5, "360" gives 360, and "400" is refused with `offset`
  // left as it was.
  if (!TryStrToFloat(text, v) || v < -360 || v > 360) {
    why = "the offset must be degrees from -360 to 360";
    return false;
  }
  offset = static_cast<double>(v);
  return true;
}

RotatorSettings ReadRotatorSettings(const std::map<std::string, std::string>& group,
                                    std::vector<std::string>& problems) {
  struct Texts {
    std::optional<std::string> enabled, host, port, offset;
  } t;
  // A key absent from the group leaves its field empty, so it is neither read nor reported; keys
  // other than these four are never looked at.
  for (auto [key, field] : {std::pair{"enabled", &t.enabled}, std::pair{"host", &t.host}, std::pair{"port", &t.port},
                            std::pair{"offset", &t.offset}})
    if (const auto found = group.find(key); found != group.end()) *field = found->second;
  RotatorSettings s;
  const RotatorSettings defaults;
  auto problem = [&](const char* key, const std::string& value, const std::string& why,
                     const std::string& used) { problems.push_back(SettingProblem(key, value, why, used)); };
  if (t.enabled && !ReadSettingSwitch(*t.enabled, s.enabled))
    problem("enabled", *t.enabled, "it must be true or false", "false");
  std::string why;
  if (t.host && !ReadRotatorHost(*t.host, s.address.host, why)) problem("host", *t.host, why, defaults.address.host);
  if (t.port && !ReadRotatorPort(*t.port, s.address.port, why))
    problem("port", *t.port, why, std::to_string(defaults.address.port));
  // The "0" reported matches the offset's default in RotatorSettings.
  if (t.offset && !ReadAntennaOffset(*t.offset, s.offset, why)) problem("offset", *t.offset, why, "0");
  return s;
}

std::map<std::string, std::string> RotatorSettingsGroup(const RotatorSettings& s) {
  return {{"enabled", s.enabled ? "true" : "false"},
          {"host", s.address.host},
          {"port", std::to_string(s.address.port)},
          {"offset", ShortestDecimal(s.offset)}};
}

}  // namespace kestrel
