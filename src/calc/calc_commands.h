// kestrel-calc: the program's calculations (beam heading, locators, sunrise and sunset, DXCC
// prefixes, world-map marks) from the command line, one result per line, for scripts.
//
// The commands are plain C++ (a table of commands over the pieces in this folder), so that the
// tests run them in-process; src/calc/main.cpp does the reading and writing of the standard
// streams.
//
// Texts inside the program are Latin-1; kestrel-calc reads its arguments as UTF-8 (a lone
// Latin-1 degree byte 0xB0 is accepted too) and writes UTF-8.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calc_batch.h"
#include "core/file_places.h"

namespace kestrel {

// What one kestrel-calc run writes and the exit status it ends with:
// 0 done, 1 some batch lines (or a calculation) failed, 2 bad input (one line on `err`,
// nothing on `out`).
struct CalcResult {
  std::string out;
  std::string err;
  int status = 0;
};

// Where kestrel-calc finds the files it reads: the shipped data (the country file, the land
// outlines) and the user's own files (a newer country file), chosen as the windows choose them.
// Empty means the current folder.
using CalcFolders = FilePlaces;

// A run prepared from its command line: either answered already, or a batch (`bearing
// --batch`, `call --batch`), whose standard input the caller streams through `batch`; notes
// for standard error (a country file's problems) are in result.err then.
struct CalcPlan {
  CalcResult result;  // valid UTF-8
  std::unique_ptr<LineBatch> batch;
};
// What a long-running command (turn, follow) needs of the program around it while it runs.
struct CalcHooks {
  // Lines for standard error as they happen (UTF-8, each ending in "\n"); without it they
  // gather into the result's `err`.
  std::function<void(const std::string&)> progress;
  // Result lines for standard output as they happen (follow); without it they gather into the
  // result's `out`.
  std::function<void(const std::string&)> output;
  // Asked often while follow runs: true ends it (the program was told to stop, SIGINT or
  // SIGTERM). Without it follow returns at once.
  std::function<bool()> stop;
};
CalcPlan PlanCalc(const std::vector<std::string>& args, const CalcFolders& folders = {}, CalcHooks hooks = {});

// Runs one command line in-process; `args` are the arguments after the program name. `input`
// is what a batch reads as its standard input.
CalcResult RunCalc(const std::vector<std::string>& args, std::string_view input = {},
                   const CalcFolders& folders = {});

// ---- The command table ----

struct CalcArgs;
struct CalcFailure;

struct CalcCommand {
  const char* name;
  const char* help;   // its --help text
  bool positionHelp;  // the --help text goes on with what a POSITION may be
  unsigned options;   // the CalcOption bits of the options it takes
  std::optional<CalcFailure> (*run)(const CalcArgs& args, CalcResult& result);
  // With --batch: the batch that answers standard input's lines (null: no --batch).
  std::optional<CalcFailure> (*startBatch)(const CalcArgs& args, CalcPlan& plan) = nullptr;
  const char* batchInput = "";  // what the lines hold, for a message: "pairs", "calls"
  // A line at the end of its --help text that depends on the files in use (may be null).
  std::string (*helpNote)(const CalcArgs& args) = nullptr;
};

extern const CalcCommand kBearingCommand, kGridCommand, kLocatorCommand, kSunCommand,
    kPrefixCommand, kMapCommand, kCallCommand, kTurnCommand, kRotatorCommand, kAzmapCommand,
    kFollowCommand, kAdifCommand, kGreylineCommand;

}  // namespace kestrel
