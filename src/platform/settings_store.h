// kestrel.ini: the program's settings store for its newer features, one group per feature
// ("[Rotator]" now; each new feature adds its group), in Qt's INI format, in the folder of the
// user's other files. The described files (prefs.kestrel, tms.kestrel) keep their formats;
// nothing new goes into them.
//
//   [Rotator]
//   enabled=false
//   host=127.0.0.1
//   port=4533
//   offset=0
//
// The program object reads the file once at the start; a feature's window writes its group.
// What the values mean is the feature's business: the store carries texts by key.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace kestrel {

inline constexpr const char* kSettingsFileName = "kestrel.ini";

class SettingsStore {
 public:
  // A group's values as texts, by key.
  using Group = std::map<std::string, std::string>;

  // Reads the file at `readPath` (a missing file is no problem: every group is empty); saves go
  // to `writePath` (the same file, unless a read-only copy's settings are being carried over).
  SettingsStore(std::string readPath, std::string writePath);

  // What is wrong with the file as a whole, in words; empty when nothing.
  const std::vector<std::string>& FileProblems() const { return fileProblems_; }
  // The values of a group as read at the start or last written.
  Group Read(const std::string& group) const;

  // Writes a group, keeping the file's other groups and entries. A file whose lines could not
  // all be read is first kept whole as kestrel.ini.bad (and `note` says so), since writing
  // drops the lines that cannot be read. False with the reason when the file cannot be written.
  bool Write(const std::string& group, const Group& values, std::string& why, std::string& note);

  const std::string& path() const { return writePath_; }

 private:
  std::string writePath_;
  std::map<std::string, Group> groups_;
  std::vector<std::string> fileProblems_;
};

}  // namespace kestrel
