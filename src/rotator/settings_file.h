// kestrel.ini: the settings of the program's newer features (now the rotator's), in Qt's INI
// format, in the folder of the user's other files (prefs.kestrel, tms.kestrel). The described
// files keep their formats; nothing new goes into them.
//
//   [Rotator]
//   enabled=false
//   host=127.0.0.1
//   port=4533
//   offset=0
#pragma once
#include <string>
#include <vector>

#include "rotator/rotator_settings.h"

namespace kestrel {

inline constexpr const char* kSettingsFileName = "kestrel.ini";

class SettingsFile {
 public:
  explicit SettingsFile(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }

  // The rotator's settings; what could not be read is said in `problems` (its defaults are
  // used). A missing file is no problem: everything has its default.
  RotatorSettings LoadRotator(std::vector<std::string>& problems) const;
  // Writes the rotator's settings, keeping the file's other entries. A file whose lines could
  // not all be read is first kept whole as kestrel.ini.bad (and `note` says so), since writing
  // drops the lines that cannot be read. False with the reason when the file cannot be written.
  bool SaveRotator(const RotatorSettings& settings, std::string& why, std::string& note) const;

 private:
  std::string path_;
};

}  // namespace kestrel
