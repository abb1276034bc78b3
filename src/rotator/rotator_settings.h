// The rotator's settings: on or off (off until the user switches it on), where its daemon
// listens, and the antenna's offset. They are kept in kestrel.ini (see settings_file.h); here
// they are read from the texts the file or the Rotator window holds.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rotator/rotator_protocol.h"

namespace kestrel {

struct RotatorSettings {
  bool enabled = false;
  RotatorAddress address;
  // The direction the antenna points when the rotator shows 0 (its mounting error), -360..360.
  double offset = 0;
  bool operator==(const RotatorSettings&) const = default;
};

// The offset typed ("-2.5"); false with the reason when it is no number of degrees in -360..360.
bool ReadAntennaOffset(std::string_view text, double& offset, std::string& why);

// The settings as texts (a missing value is none), read one by one: a value that cannot be
// read keeps its default, and a line in `problems` says which and why.
struct RotatorSettingsTexts {
  std::optional<std::string> enabled, host, port, offset;
};
RotatorSettings ReadRotatorSettings(const RotatorSettingsTexts& texts, std::vector<std::string>& problems);
RotatorSettingsTexts RotatorSettingsAsTexts(const RotatorSettings& settings);

}  // namespace kestrel
