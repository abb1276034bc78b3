// Where the program's files live. Portable: the program's own folder holds the place file
// (states.txt) and can be written, so the shipped data and the user's files stay together
// there, as they always have (also when the place file is gone from a writable folder and no
// installed data folder exists: a damaged copy keeps its files where they were). Installed
// (e.g. /usr/bin): the shipped data is read from the installed data folder (or beside the
// program, when its folder holds it but cannot be written) and the user's files
// (prefs.kestrel, tms.kestrel, kestrel.ini, a newer cty.dat) live in $XDG_CONFIG_HOME/kestrel,
// by default ~/.config/kestrel. Both programs, kestrel and kestrel-calc, choose by this rule.
#pragma once
#include <functional>
#include <string>

namespace kestrel {

struct FilePlaces {
  std::string data;  // the shipped files: states.txt, cty.dat, the pictures, the land outlines
  std::string user;  // the user's files, written by the program
  bool portable = true;
};

// Reads an environment variable: null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// The places for a program that lies in `programFolder`. `installedData` is the installed data
// folder (by default the one the build installs, relative to the program's folder); `home` is
// the user's home when $HOME is not set (by default the password database's).
FilePlaces ChooseFilePlaces(const std::string& programFolder, const EnvironmentLookup& env,
                            const std::string& installedData = {}, const std::string& home = {});
// The folder this program's executable lies in (".", when the system does not say).
std::string ThisProgramFolder();
// The same for this process: its environment and the installed layout.
FilePlaces ChooseFilePlaces(const std::string& programFolder);

// Where one of the user's files is read: the user's folder, or, while that has none yet, the
// data folder, so that the settings of a copy that has become read-only carry over to the
// user's folder instead of being lost. Written always in the user's folder.
std::string UserFileToRead(const FilePlaces& places, const std::string& name);

// Creates a folder and the folders above it that are missing (only the user may enter the new
// ones). False, with the reason in `error`, when it cannot be made.
bool MakeFolder(const std::string& path, std::string& error);

// The places in one line, as the About window says them.
std::string FilePlacesText(const FilePlaces& places);
// The places as `kestrel --help` and `kestrel-calc --help` say them: a few lines, each ending
// with a line feed.
std::string FilePlacesHelp(const FilePlaces& places);

}  // namespace kestrel
