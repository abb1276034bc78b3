/*
 * Turns a kestrel-calc command line into a CalcPlan. ParseCalcArgs fills CalcArgs first; help is
 * then answered at once, otherwise the command is found by name in kCommands and its options are
 * checked. After that, either the command's run function fills the result, or with --batch its
 * startBatch function puts a LineBatch into the plan for the caller to stream. Every bad-input
 * failure replaces the whole plan with one error line and status 2. RunCalc drives a plan
 * in-process: it feeds all of the input to the batch in one go, finishes it and adds the failure
 * summary.
 */
#include "calc/calc_commands.h"

#include "calc/calc_args.h"
#include "calc/calc_batch.h"
#include "calc/calc_text.h"

namespace kestrel {
namespace {

// ---- Help texts (Latin-1, like every text inside the program; "\xB0" is the degree sign) ----

constexpr const char* kPositionHelp =
    "A POSITION is one of:\n"
    "  EL29  el29ab            a Maidenhead locator of 4 or 6 characters: its south-west\n"
    "                          corner, as the Grid window aims at it\n"
    "  'N\xB0" "29.18\\W\xB0" "94.47'       degrees.minutes with hemisphere markers N/S and E/W\n"
    "                          (quote it for the shell; a blank may stand for the \"\\\")\n"
    "  29.30,-94.78            decimal degrees LAT,LON, north and EAST positive\n"
    "A latitude or longitude of exactly 0 is a real place (the equator, the Greenwich\n"
    "meridian, JJ00) and is computed.\n";

// Ends every help text, the main one and each command's, after its Latin-1 to UTF-8 conversion.
constexpr const char* kExitHelp =
    "Exit status: 0 done; 1 a calculation or some batch lines failed; 2 bad input (one line\n"
    "on standard error naming what was wrong, nothing on standard output); 3 the results could\n"
    "not be written (standard output full, closed or gone; standard error says why).\n"
    "Everything written is valid UTF-8: bytes of the input that are not are shown as \\xFF.\n";

constexpr const char* kMainHelp =
    "Usage: kestrel-calc COMMAND ARGUMENTS [--json]\n"
    "       kestrel-calc COMMAND --help\n"
    "Kestrel's calculations from the command line, one result per line.\n"
    "\n"
    "Commands:\n"
    "  bearing FROM TO         beam heading, long path and distance (WGS-84)\n"
    "  bearing --batch         the same for lines \"LAT1 LON1 LAT2 LON2\" on standard input\n"
    "  grid POSITION           the locator of a position (--chars 4, 6 or 8)\n"
    "  locator LOCATOR         the south-west corner of a locator\n"
    "  sun POSITION OFFSET DATE [--military]\n"
    "                          sunrise and sunset at a position\n"
    "  prefix TEXT             the canonical DXCC prefix of a typed prefix\n"
    "  map TEXT                the world-map mark of a DXCC search entry\n"
    "  call CALL [--from POSITION]\n"
    "                          the DXCC entity of a call sign (and the heading to it)\n"
    "  call --batch            the same for one call a line on standard input\n"
    "  turn TARGET --from POSITION [--long-path]\n"
    "                          turns the antenna there through Hamlib's rotctld\n"
    "  rotator                 where the rotator points and its range\n"
    "  azmap --home POSITION   the great-circle map centred there, as an SVG picture\n"
    "  follow --from POSITION  aims (and turns) at the station WSJT-X, JTDX or a logger works\n"
    "  adif FILE|-             fills a log's DXCC, zones, position, distance (ADIF), or --check\n"
    "  greyline --home POSITION --dx POSITION\n"
    "                          when home and the DX station are both in twilight\n"
    "\n"
    "Options:\n"
    "  --json                  one JSON object per result line, full precision\n"
    "                          (angles with 9 decimals, metres with 6)\n"
    "  --help, -h              this text, or a command's own\n"
    "\n";

// Looked up by name only, so the order changes nothing but the search; each name must be unique,
// since the first match wins.
const CalcCommand* const kCommands[] = {&kBearingCommand, &kGridCommand, &kLocatorCommand,
                                        &kSunCommand,     &kPrefixCommand, &kMapCommand,
                                        &kCallCommand,    &kTurnCommand,   &kRotatorCommand,
                                        &kAzmapCommand,   &kFollowCommand, &kAdifCommand,
                                        &kGreylineCommand};

// Exact, case-sensitive comparison with each command's name; null means the command is unknown.
const CalcCommand* FindCommand(const std::string& name) {
  for (const CalcCommand* c : kCommands)
    if (name == c->name) return c;
  return nullptr;
}

// Bad input: one line on standard error, status 2.
CalcPlan Failed(const std::string& message) {
  // A new plan: whatever an earlier step gathered (a country file's notes, partial output) is
  // dropped, and batch stays null, so only this one line is written.
  CalcPlan plan;
  plan.result.err = std::string(kCalcTool) + ": " + message + "\n";
  plan.result.status = 2;
  return plan;
}

// The whole run but the streaming of a batch. Results are UTF-8: the program's Latin-1 texts
// are converted where they are put in, the user's texts quoted as given.
CalcPlan Plan(const std::vector<std::string>& raw, const CalcFolders& folders, CalcHooks hooks) {
  CalcPlan plan;
  CalcArgs a;
  // No folders given (the tests, in-process): the current folder holds everything.
  a.files = folders;
  // An empty data folder becomes "."; an empty user folder then falls back to the data folder, so
  // both file places always name a folder.
  if (a.files.data.empty()) a.files.data = ".";
  if (a.files.user.empty()) a.files.user = a.files.data;
  a.progress = std::move(hooks.progress);
  a.output = std::move(hooks.output);
  a.stop = std::move(hooks.stop);
  // A parse failure is bad input before any command is looked at.
  if (auto f = ParseCalcArgs(raw, a)) return Failed(f->message);
  // Help with no command gives the main help; no command and no help is bad input.
  if (a.command.empty()) {
    if (!a.help) return Failed("no command given (see kestrel-calc --help)");
    // The Latin-1 texts are joined first and converted to UTF-8 once. The file-places text is
    // added only when the caller passed a data folder; the "." default above does not count.
    plan.result.out = Latin1ToUtf8(std::string(kMainHelp) + kPositionHelp + "\n" + kExitHelp);
    if (!folders.data.empty()) plan.result.out += "\n" + FilePlacesHelp(folders);
    return plan;
  }
  const CalcCommand* command = FindCommand(a.command);
  if (!command) return Failed("unknown command \"" + Shown(a.rawCommand) + "\" (see kestrel-calc --help)");
  if (a.help) {
    std::string help = command->help;
    // Only commands whose table entry sets positionHelp get the POSITION text.
    if (command->positionHelp) help += std::string(kPositionHelp) + "\n";
    plan.result.out = Latin1ToUtf8(help + kExitHelp);
    // Appended after the conversion, because a help note is already UTF-8 (CallHelpNote converts
    // its Latin-1 texts itself).
    if (command->helpNote) plan.result.out += command->helpNote(a);
    return plan;
  }
  // The given options are checked against the command's CalcOption bits before anything runs.
  if (auto f = CheckCalcOptions(a, command->options)) return Failed(f->message);
  if (a.batch) {
    // A batch reads standard input only, so any positional argument is bad input; batchInput
    // ("pairs", "calls") names what the lines should hold.
    if (!a.positional.empty())
      return Failed(a.command + ": --batch reads its " + command->batchInput +
                     " from standard input and takes no arguments");
    if (auto f = command->startBatch(a, plan)) return Failed(f->message);
    // The plan goes back with its batch set and nothing read yet; streaming standard input is the
    // caller's job.
    return plan;
  }
  // The run fills plan.result directly; a failure discards all of it through Failed.
  if (auto f = command->run(a, plan.result)) return Failed(f->message);
  return plan;
}

}  // namespace

CalcPlan PlanCalc(const std::vector<std::string>& args, const CalcFolders& folders, CalcHooks hooks) {
  return Plan(args, folders, std::move(hooks));
}

CalcResult RunCalc(const std::vector<std::string>& args, std::string_view input,
                   const CalcFolders& folders) {
  // No hooks, so progress and result lines gather into the result instead of being written as they
  // happen.
  CalcPlan plan = PlanCalc(args, folders);
  // A plan without a batch is already the whole answer.
  if (!plan.batch) return std::move(plan.result);
  CalcResult r;
  // Notes from planning, such as the country file's problems, come before the summary.
  r.err = plan.result.err;
  // The whole input arrives as one chunk; Finish then answers a last line that has no line end.
  plan.batch->Feed(input, r.out);
  plan.batch->Finish(r.out);
  // Failed lines add the summary and exit status 1; answered lines stay on out either way.
  if (plan.batch->failedLines() > 0) {
    r.err += plan.batch->Summary();
    r.status = 1;
  }
  return r;
}

}  // namespace kestrel
