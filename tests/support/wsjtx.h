// The real WSJT-X (Debian's wsjtx 2.6.1) for tests: run offscreen with a home and a temporary
// folder of its own and an instance name ("WSJT-X - <rig>"), sending its UDP messages to the
// server address given, with AcceptUDPRequests on so that a Configure message sets its DX call
// and grid. It is stopped by its process group (it starts its decoder jt9) when the test ends.
#pragma once
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace kestrel::testing {

class Wsjtx {
 public:
  // `server` is the UDP server address WSJT-X sends to (127.0.0.1, or a multicast group it
  // then sends on the loopback interface).
  Wsjtx(const std::string& rig, const std::string& server, int port) : rig_(rig) {
    dir_ = std::filesystem::temp_directory_path() / ("kestrel_wsjtx_" + std::to_string(::getpid()) + "_" + rig);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / ".config");
    std::filesystem::create_directories(dir_ / "tmp");
    std::ofstream(dir_ / ".config" / ("WSJT-X - " + rig + ".ini"))
        << "[Configuration]\nMyCall=W1AW\nMyGrid=FN31\nUDPServer=" << server << "\nUDPServerPort=" << port
        << "\nUDPInterface=lo\nUDPTTL=1\nAcceptUDPRequests=true\n";
    std::vector<std::string> env{"HOME=" + dir_.string(), "TMPDIR=" + (dir_ / "tmp").string(),
                                 "XDG_RUNTIME_DIR=" + (dir_ / "tmp").string(), "QT_QPA_PLATFORM=offscreen"};
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      if (v.rfind("HOME=", 0) && v.rfind("TMPDIR=", 0) && v.rfind("XDG_RUNTIME_DIR=", 0) && v.rfind("QT_QPA_PLATFORM=", 0))
        env.push_back(v);
    }
    std::vector<char*> envp, argv;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string program = "wsjtx", r = "-r";
    argv = {program.data(), r.data(), rig_.data(), nullptr};
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);  // a group of its own, jt9 included
    const int error = ::posix_spawnp(&pid_, "wsjtx", nullptr, &attr, argv.data(), envp.data());
    posix_spawnattr_destroy(&attr);
    if (error != 0) throw std::runtime_error("wsjtx (Debian's wsjtx) could not be started");
  }
  ~Wsjtx() {
    if (pid_ > 0) {
      ::kill(-pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    std::filesystem::remove_all(dir_);
  }
  Wsjtx(const Wsjtx&) = delete;
  Wsjtx& operator=(const Wsjtx&) = delete;
  // The client's Id in its messages.
  std::string id() const { return "WSJT-X - " + rig_; }

 private:
  std::string rig_;
  std::filesystem::path dir_;
  pid_t pid_ = -1;
};

}  // namespace kestrel::testing
