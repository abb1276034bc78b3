// kestrel-calc: the program's calculations from the command line (see kestrel-calc --help).
// The commands live in src/calc/, where the tests run them in-process; this file reads and
// writes the standard streams: bearing --batch is streamed with large reads, its answers
// gathered into large writes.
#include <signal.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calc_batch.h"
#include "calc/calc_commands.h"
#include "calc/calc_text.h"

namespace {

// The exit status when the results could not be written (a full disk, a closed or vanished
// reader): distinct from the calculation's own statuses.
constexpr int kCannotWrite = 3;

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Says on standard error that standard output failed, with the system's reason.
int CannotWriteOutput(int error) {
  WriteAll(2, std::string(kestrel::kCalcTool) + ": cannot write standard output: " + std::strerror(error) + "\n");
  return kCannotWrite;
}

int StreamBatch(kestrel::LineBatch& batch) {
  using kestrel::kCalcTool;
  constexpr size_t kChunk = 1 << 20;
  std::vector<char> buffer(kChunk);
  std::string out;
  out.reserve(kChunk + (kChunk / 2));
  for (;;) {
    const ssize_t n = ::read(0, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      WriteAll(1, out);
      WriteAll(2, std::string(kCalcTool) + ": --batch: cannot read standard input: " +
                      std::strerror(errno) + "\n");
      return 2;
    }
    if (n == 0) break;
    batch.Feed(std::string_view(buffer.data(), static_cast<size_t>(n)), out);
    if (out.size() >= kChunk) {
      if (!WriteAll(1, out)) return CannotWriteOutput(errno);
      out.clear();
    }
  }
  batch.Finish(out);
  if (!WriteAll(1, out)) return CannotWriteOutput(errno);
  if (batch.failedLines() > 0) {
    WriteAll(2, batch.Summary());
    return 1;
  }
  return 0;
}

volatile std::sig_atomic_t gStop = 0;

// SIGINT and SIGTERM ask a running follow to stop; its wait for datagrams is cut short.
void StopOnSignals() {
  struct sigaction stop {};
  stop.sa_handler = [](int) { gStop = 1; };
  sigemptyset(&stop.sa_mask);
  ::sigaction(SIGINT, &stop, nullptr);
  ::sigaction(SIGTERM, &stop, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  // The same files as the windows use: beside the program, or the installed data and the
  // user's folder.
  const kestrel::FilePlaces places = kestrel::ChooseFilePlaces(kestrel::ThisProgramFolder());
  // A turn's progress goes to standard error as it happens, follow's results to standard
  // output; SIGINT and SIGTERM end follow cleanly.
  StopOnSignals();
  kestrel::CalcHooks hooks;
  hooks.progress = [](const std::string& line) { WriteAll(2, line); };
  hooks.output = [](const std::string& line) {
    if (!WriteAll(1, line)) gStop = 1;  // standard output cannot be written: stop
  };
  hooks.stop = [] { return gStop != 0; };
  const kestrel::CalcPlan plan =
      kestrel::PlanCalc(std::vector<std::string>(argv + 1, argv + argc), places, std::move(hooks));
  if (plan.batch) {
    WriteAll(2, plan.result.err);  // what the batch's files said first
    return StreamBatch(*plan.batch);
  }
  const kestrel::CalcResult& r = plan.result;
  if (!WriteAll(1, r.out)) {
    const int error = errno;
    WriteAll(2, r.err);
    return CannotWriteOutput(error);
  }
  WriteAll(2, r.err);
  return r.status;
}
