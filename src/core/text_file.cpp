#include "core/text_file.h"

#include <dirent.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrel {

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

std::vector<std::string> LoadLines(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    throw FileError("Cannot open file \"" + path + "\". " + std::strerror(errno) + ".");
  if (!S_ISREG(st.st_mode))
    throw FileError("Cannot open file \"" + path + "\". It is not a regular file.");
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw FileError("Cannot open file \"" + path + "\". " + std::strerror(errno) + ".");
  std::string text;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) throw FileError("Cannot read file \"" + path + "\".");
  return SplitLines(text);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

namespace {

std::string Errno() { return std::strerror(errno); }

// The file a path names in the end: symbolic links followed (relative ones from their own
// folder), so that a save replaces the link's target and the link stays a link. A path that
// names nothing yet (or a dangling link's target) is returned as it stands.
std::string FinalTarget(const std::string& path) {
  std::string p = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(p.c_str(), link.data(), link.size());
    if (n < 0) return p;
    link.resize(static_cast<size_t>(n));
    p = link.empty() || link[0] == '/' ? link : JoinPath(FolderOf(p), link);
  }
  return p;
}

// The permission bits a new file gets: 0666 less the process's umask, as open() would give.
mode_t NewFileMode() {
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void SaveLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) {
    text += l;
    text += "\r\n";
  }
  SaveText(path, text);
}

void WriteOutput(const std::string& path, const std::string& text) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) return SaveText(path, text);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) throw FileError("Cannot write to \"" + path + "\". " + Errno() + ".");
  for (size_t done = 0; done < text.size();) {
    const ssize_t w = ::write(fd, text.data() + done, text.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) {
      const std::string err = Errno();
      ::close(fd);
      throw FileError("Cannot write to \"" + path + "\". " + err + ".");
    }
    done += static_cast<size_t>(w);
  }
  ::close(fd);
}

void SaveText(const std::string& path, const std::string& text) {
  const std::string target = FinalTarget(path);
  auto refuse = [&](const std::string& why) { throw FileError("Cannot write file \"" + path + "\". " + why); };

  // An existing file keeps its permissions; a read-only one is not replaced behind the user's
  // back (replacing it would need only the folder's permission).
  mode_t mode = NewFileMode();
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists) {
    if (!S_ISREG(old.st_mode)) refuse("It is not a regular file.");
    mode = old.st_mode & 07777;
    if ((mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
      refuse("The file is read-only; it was left as it was. Allow writing to it to keep the changes.");
  }

  // A temporary file of its own in the same folder, created exclusively: another program
  // saving at the same time, or a link planted under some name, is never written through.
  const std::string folder = FolderOf(target);
  const std::string name = target.substr(target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1);
  std::string tmp = JoinPath(folder, "." + name + ".XXXXXX");
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) refuse("create: " + Errno() + ".");
  auto fail = [&](const std::string& what) {
    const std::string err = Errno();
    ::close(fd);
    ::unlink(tmp.c_str());
    refuse(what + ": " + err + ".");
  };
  if (::fchmod(fd, mode) != 0) fail("set permissions");
  if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
    (void)!::fchown(fd, old.st_uid, old.st_gid);  // as far as allowed: the owner stays
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t w = ::write(fd, text.data() + done, text.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      fail("write");
    }
    done += static_cast<size_t>(w);
  }
  if (::fsync(fd) != 0) fail("flush");
  if (::close(fd) != 0) {
    const std::string err = Errno();
    ::unlink(tmp.c_str());
    refuse("close: " + err + ".");
  }
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    const std::string err = Errno();
    ::unlink(tmp.c_str());
    refuse("replace: " + err + ".");
  }
  // The new name itself survives a crash once the folder is on disk too.
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

void RemoveLeftTemporaryFiles(const std::string& folder, const std::vector<std::string>& names) {
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return;
  std::vector<std::string> left;
  while (const dirent* e = ::readdir(d)) {
    const std::string entry = e->d_name;
    for (const std::string& name : names) {
      const std::string head = "." + name + ".";
      if (entry.size() == head.size() + 6 && entry.compare(0, head.size(), head) == 0) left.push_back(entry);
    }
  }
  ::closedir(d);
  for (const std::string& entry : left) ::unlink(JoinPath(folder, entry).c_str());
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace kestrel
