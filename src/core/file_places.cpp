/*
 * Decides where the shipped data and the user's files are read and written. ChooseFilePlaces looks
 * for states.txt beside the program and in the installed data folder, and tests whether the
 * program's folder can be written. In installed places, the user folder comes from
 * XDG_CONFIG_HOME, then HOME, then the given home, then the password database. UserFileToRead,
 * MakeFolder and the two text functions work from the FilePlaces it returns.
 */
#include "core/file_places.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/text_file.h"

// KESTREL_DATA_FROM_BIN, the installed data folder from the programs' folder, is set by
// CMakeLists.txt from the install layout ("../share/kestrel").

namespace kestrel {
namespace {

bool IsFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsWritableFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

// "/usr/bin/../share/kestrel" -> "/usr/share/kestrel": "." and ".." taken out by the text alone.
std::string Tidy(const std::string& path) {
  // A ".." removes the part before it. With no part to remove, it is kept in a relative path
  // ("a/../.." gives "..") and dropped in an absolute one ("/.." gives "/"). An empty path gives
  // ".".
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (path.empty() || path[0] != '/') {
        parts.push_back(part);
      }
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out = !path.empty() && path[0] == '/' ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
  return out.empty() ? "." : out;
}

std::string PasswordHome() {
  const passwd* pw = ::getpwuid(::getuid());
  return pw && pw->pw_dir ? pw->pw_dir : "";
}

}  // namespace

FilePlaces ChooseFilePlaces(const std::string& programFolder, const EnvironmentLookup& env,
                            const std::string& installedData, const std::string& home) {
  const bool holdsData = IsFile(JoinPath(programFolder, "states.txt"));
  // With no installed folder given, "../share/kestrel" joined to the program folder /usr/bin is
  // tidied to /usr/share/kestrel.
  const std::string installed =
      installedData.empty() ? Tidy(JoinPath(programFolder, KESTREL_DATA_FROM_BIN)) : installedData;
  // A writable folder stays portable also when its place file is gone but nothing is installed
  // either: the copy is damaged, and its own files are where they always were.
  if (IsWritableFolder(programFolder) && (holdsData || !IsFile(JoinPath(installed, "states.txt"))))
    return {programFolder, programFolder, true};

  FilePlaces places;
  places.portable = false;
  // Data beside the program is used even where it cannot be written (a read-only copy).
  places.data = holdsData ? programFolder : installed;
  // XDG's base directories: $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
  const char* config = env("XDG_CONFIG_HOME");
  if (config && config[0] == '/') {
    places.user = JoinPath(Tidy(config), "kestrel");
  } else {
    const char* h = env("HOME");
    // A HOME that is not absolute counts as unset. Then `home` and then the password database are
    // tried, and if all are empty the user folder becomes /.config/kestrel.
    const std::string userHome = h && h[0] == '/' ? std::string(h) : (home.empty() ? PasswordHome() : home);
    places.user = JoinPath(JoinPath(Tidy(userHome.empty() ? "/" : userHome), ".config"), "kestrel");
  }
  return places;
}

std::string ThisProgramFolder() {
  char path[4096];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  // readlink writes no terminating null, so the returned length bounds the string; a failure or an
  // empty result gives ".".
  return n > 0 ? FolderOf(std::string(path, static_cast<size_t>(n))) : ".";
}

FilePlaces ChooseFilePlaces(const std::string& programFolder) {
  return ChooseFilePlaces(programFolder, [](const char* name) { return std::getenv(name); });
}

std::string UserFileToRead(const FilePlaces& places, const std::string& name) {
  const std::string own = JoinPath(places.user, name);
  if (places.portable || IsFile(own)) return own;
  const std::string carried = JoinPath(places.data, name);
  // When neither copy exists, the user's own path is returned, which is where the file will later
  // be written.
  return IsFile(carried) ? carried : own;
}

bool MakeFolder(const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "no folder named";
    return false;
  }
  // Each prefix that ends before a slash is made in turn, then the whole path: "/a/b" makes "/a",
  // then "/a/b". Starting at 1 skips the empty prefix of an absolute path.
  for (size_t at = 1; at <= path.size(); ++at) {
    if (at < path.size() && path[at] != '/') continue;
    const std::string part = path.substr(0, at);
    // EEXIST is accepted for any prefix, even one that is a plain file, so the stat below is what
    // checks that a folder resulted.
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = "cannot create \"" + part + "\": " + std::strerror(errno);
      return false;
    }
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error = "\"" + path + "\" is not a folder";
    return false;
  }
  return true;
}

std::string FilePlacesText(const FilePlaces& places) {
  if (places.portable) return "Files: " + places.data + " (portable)";
  return "Your files: " + places.user + "  Data: " + places.data;
}

std::string FilePlacesHelp(const FilePlaces& places) {
  if (places.portable)
    return "Files: " + places.data +
           "\n  portable: the data and your files (prefs.kestrel, tms.kestrel, kestrel.ini,\n"
           "  a newer cty.dat) are together in the program's own folder\n";
  return "Your files (prefs.kestrel, tms.kestrel, kestrel.ini, a newer cty.dat): " + places.user +
         "\nData (states.txt, cty.dat, the pictures, the land outlines): " + places.data + "\n";
}

}  // namespace kestrel
