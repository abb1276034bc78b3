// The rotator's settings: on or off (off until the user switches it on), where its daemon
// listens, and the antenna's offset. They are kept in kestrel.ini's [Rotator] group (the
// program's settings store, platform/settings_store.h); here they are read from its texts and
// written as texts.
#pragma once
#include <map>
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

// The settings file's group of the rotator, and its keys: enabled, host, port, offset.
inline constexpr const char* kRotatorGroup = "Rotator";

// The settings from the group's texts by key (a missing key keeps its default), read one by
// one: a value that cannot be read keeps its default, and a line in `problems` says which and
// why. Keys the rotator does not know are left alone.
RotatorSettings ReadRotatorSettings(const std::map<std::string, std::string>& group,
                                    std::vector<std::string>& problems);
// The group's texts for the settings.
std::map<std::string, std::string> RotatorSettingsGroup(const RotatorSettings& settings);

}  // namespace kestrel
