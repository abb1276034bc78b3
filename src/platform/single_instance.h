// One program per folder of files: the first program to start in a folder holds its lock for
// as long as it runs; a second start in the same folder asks the first to bring its window
// forward and does not open its own (two programs saving the same files would lose one's
// settings).
#pragma once
#include <QObject>
#include <string>

class QFileSystemWatcher;

namespace kestrel {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  ~SingleInstance() override;
  enum class Start {
    First,      // this program holds the folder's lock
    Running,    // another program holds it: it has been asked to show its window
    Unguarded,  // no lock can be kept in this folder (it cannot be written): carry on
  };
  // Takes the lock of `folder` (the file ".kestrel.lock" in it) without waiting.
  Start Acquire(const std::string& folder);

 signals:
  // Another start in the same folder asked this program to show its window.
  void showRequested();

 private:
  int fd_ = -1;
  std::string path_;
  QFileSystemWatcher* watcher_ = nullptr;
};

}  // namespace kestrel
