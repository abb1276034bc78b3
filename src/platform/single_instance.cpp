#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileSystemWatcher>
#include <QString>

#include "core/text_file.h"

namespace kestrel {

SingleInstance::~SingleInstance() {
  if (fd_ >= 0) ::close(fd_);  // the lock goes with the descriptor
}

SingleInstance::Start SingleInstance::Acquire(const std::string& folder) {
  path_ = JoinPath(folder, ".kestrel.lock");
  const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return Start::Unguarded;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // The running program watches the file: a byte written to it is its cue.
    (void)!::write(fd, "\n", 1);
    ::close(fd);
    return Start::Running;
  }
  fd_ = fd;
  (void)!::ftruncate(fd_, 0);
  watcher_ = new QFileSystemWatcher(this);
  watcher_->addPath(QString::fromStdString(path_));
  connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] {
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && st.st_size > 0) {
      (void)!::ftruncate(fd_, 0);
      emit showRequested();
    }
  });
  return Start::First;
}

}  // namespace kestrel
