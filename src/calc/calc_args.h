// kestrel-calc's command line: the command, its arguments (Latin-1) and its options.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/calc_position.h"
#include "core/file_places.h"

namespace kestrel {

class CallBook;

// Texts the user gave are kept twice: as given (UTF-8, for quoting and echoing) and in the
// program's Latin-1 (for reading).
struct CalcArgs {
  std::string command;
  std::string rawCommand;
  std::vector<std::string> positional;     // Latin-1
  std::vector<std::string> rawPositional;  // as given
  bool json = false, help = false, batch = false, military = false;
  int chars = 4;
  bool charsGiven = false;
  std::optional<std::string> from;  // --from POSITION, as given
  std::optional<std::string> cty;   // --cty FILE, as given
  bool longPath = false, noWait = false;
  std::optional<std::string> rotator;  // --rotator HOST:PORT, as given
  std::optional<std::string> offset;   // --offset DEG, as given
  // azmap: --home POSITION, --target POSITION, --size N, --time T, --out FILE, --log FILE (as
  // given), --no-night
  std::optional<std::string> home, target, size, time, out, log;
  bool noNight = false;
  FilePlaces files;  // where the shipped data and the user's files lie (never empty)
  // follow: --wsjtx ADDR:PORT, --logger PORT, --rotor-port PORT, --rotor-reply PORT,
  // --dead-band DEG, --client ID (as given), --turn
  std::optional<std::string> wsjtx, logger, rotorPort, rotorReply, deadBand, client;
  bool turn = false;
  // adif: --fill FIELDS (as given), --overwrite, --check
  std::optional<std::string> fill;
  bool overwrite = false, check = false;
  // greyline: --dx POSITION, --call CALL, --days N, --below DEG, --above DEG (as given), --quiet-days
  std::optional<std::string> dx, call, days, below, above;
  bool quietDays = false;
  // Where a long-running command (turn, follow) says how it goes, one UTF-8 line at a time,
  // while it runs; without it the lines are gathered into the result's `err`.
  std::function<void(const std::string&)> progress;
  // Where follow writes its result lines as they come (else into the result's `out`), and
  // what tells it to stop (see CalcHooks).
  std::function<void(const std::string&)> output;
  std::function<bool()> stop;
};

// A fault in what the user gave: the message, without the program name.
struct CalcFailure {
  std::string message;
};

// The options a command may take besides --json and --help.
enum CalcOption : unsigned {
  kOptionBatch = 1,
  kOptionMilitary = 2,
  kOptionChars = 4,
  kOptionFrom = 8,
  kOptionCty = 16,
  kOptionLongPath = 32,
  kOptionRotator = 64,
  kOptionOffset = 128,
  kOptionNoWait = 256,
  kOptionAzmap = 512,  // --home, --target, --size, --time, --no-night
  kOptionFollow = 1024,  // --wsjtx, --logger, --rotor-port, --rotor-reply, --dead-band, --client, --turn
  kOptionOut = 2048,     // --out FILE
  kOptionAdif = 4096,    // --fill, --overwrite, --check
  kOptionGreyline = 8192,  // --home, --dx, --call, --days, --below, --above, --quiet-days
};

// Fills `args` from the raw (UTF-8) arguments; on a fault returns the message.
std::optional<CalcFailure> ParseCalcArgs(const std::vector<std::string>& raw, CalcArgs& args);

// Refuses the options given that the command does not take (`allowed`: CalcOption bits).
std::optional<CalcFailure> CheckCalcOptions(const CalcArgs& a, unsigned allowed);

// The command needs exactly `count` arguments, named `names` in the message.
std::optional<CalcFailure> NeedArguments(const CalcArgs& a, std::size_t count, const char* names);

// The country file as call reads it: the file of --cty, else the shipped one and the user's
// newer one.
std::unique_ptr<CallBook> CalcCallBook(const CalcArgs& a);

// Reads argument `index` as a position; `name` names it in the message (UTF-8).
std::optional<CalcFailure> ReadPosition(const CalcArgs& a, std::size_t index, const char* name,
                                        GeoPoint& pos);

}  // namespace kestrel
