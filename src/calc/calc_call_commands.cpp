// kestrel-calc's call command: a call sign's DXCC entity from the country file, and with
// --from the heading to it; --batch for a whole log, one call a line.
#include <memory>

#include "calc/calc_args.h"
#include "calc/calc_commands.h"
#include "calc/calc_json.h"
#include "calc/calc_numbers.h"
#include "calc/calc_text.h"
#include "core/numbers.h"
#include "core/text_file.h"
#include "dxcc/call_book.h"
#include "geo/geodesic.h"

namespace kestrel {
namespace {

// The call command's --help text. Its table entry sets positionHelp, so Plan appends the POSITION
// text and the exit-status text, then adds CallHelpNote's line.
constexpr const char* kCallHelp =
    "Usage: kestrel-calc call CALL [--from POSITION] [--cty FILE] [--json]\n"
    "       kestrel-calc call --batch [--from POSITION] [--cty FILE] [--json] < calls\n"
    "The DXCC entity of a call sign, from the country file (AD1C's cty.dat format):\n"
    "  ENTITY prefix P dxcc N cq N itu N continent C lat LA lon LO utc_offset H\n"
    "with the entity's ADIF DXCC number (\"-\" when the program does not know the entity),\n"
    "latitude and longitude of the entity (or of the call's own entry) north and EAST\n"
    "positive, two decimals, and the UTC offset in hours, east positive (local = UTC + offset).\n"
    "With --from, the line goes on with \"heading H long_path L km K mi M\" as bearing writes\n"
    "them.\n"
    "  kestrel-calc call DL1ABC   ->  Fed. Rep. of Germany prefix DL dxcc 230 cq 14 itu 28\n"
    "                                 continent EU lat 51.00 lon 10.00 utc_offset 1\n"
    "JSON keys: call, entity, prefix, dxcc (null when unknown), cq, itu, continent, lat, lon,\n"
    "utc_offset, area (only for a call of a WAE-only area such as Sicily, whose DXCC entity is\n"
    "Italy), and with --from azimuth, long_path, distance_km, distance_mi.\n"
    "Portable calls are read as the whole hobby reads them: VE7ABC/2 is VE2ABC, K1ABC/VP2E and\n"
    "VP2E/K1ABC are Anguilla, W1AW/CE0Y Easter Island, KH6ABC/0 the US call area 0;\n"
    "indicators (one letter, /QRP, /LH, /YL, letters that are no entity's prefix) are dropped\n"
    "wherever they stand (N0CALL/P/YV7 is Venezuela); /MM and /AM have no entity (status 1);\n"
    "KG4 is Guantanamo Bay only with a two-letter suffix. A text with no part shaped like a\n"
    "call (N0, AB12CD34EF) is bad input. --batch reads one call a line and writes one result\n"
    "or \"error: ...\" line each; with --json each line, result or error, names its \"call\".\n"
    "--cty FILE reads that country file instead; without it the shipped cty.dat is used, or a\n"
    "newer one (by its =VERyyyymmdd entry) placed in the folder of the user's files.\n"
    "\n";

// The same file name in both places. Plan sets the user folder to the data folder when none is
// given, so the two paths can name one file.
std::string ShippedFile(const CalcArgs& a) { return JoinPath(a.files.data, kCountryFileName); }
std::string UserFile(const CalcArgs& a) { return JoinPath(a.files.user, kCountryFileName); }

// The country file to use: the one given with --cty, or the shipped one and the user's newer
// one. What the user should know about it goes to `notes` (standard error); `given` says
// whether the file of --cty is used.
std::unique_ptr<CallBook> OpenBook(const CalcArgs& a, std::string& notes, bool* given = nullptr) {
  // Cleared first so that every path that does not end up using the --cty file leaves it false.
  if (given) *given = false;
  // Empty reports add nothing. Each note gets the tool and "call:" as its prefix, and the book's
  // Latin-1 text is converted to UTF-8.
  auto note = [&](const std::string& text) {
    if (!text.empty()) notes += std::string(kCalcTool) + ": call: " + Latin1ToUtf8(text) + "\n";
  };
  if (a.cty) {
    // The --cty file is passed as both the shipped and the user file. It is kept only if
    // Resolver() gives a resolver.
    auto own = std::make_unique<CallBook>(*a.cty, *a.cty);
    if (own->Resolver()) {
      note(own->TakeReport());
      if (given) *given = true;
      return own;
    }
    // Why it cannot be used (the first line of its report), then what is done instead.
    const std::string report = own->TakeReport();
    // Only the report's first line is kept; with no newline in it, find gives npos and substr
    // keeps the whole report.
    note(report.substr(0, report.find('\n')) + " The shipped one is used.");
  }
  auto book = std::make_unique<CallBook>(ShippedFile(a), UserFile(a));
  // Resolver is called before TakeReport, as in the --cty branch. Its result is not checked here:
  // RunCall ends with status 1, and CallBatch answers every line with an error, when it is null.
  book->Resolver();
  note(book->TakeReport());
  return book;
}

// The answer line (or JSON object) for a found call.
void AppendCall(std::string& out, const std::string& call, const CallResult& r,
                const BearingResult* bearing, bool json) {
  const long double lat = r.position.latNorthDeg, lonEast = r.position.lonEastDeg;
  const std::string offset = ShortestDecimal(r.UtcOffsetEast());
  if (json) {
    out += "{\"call\":";
    AppendJsonString(out, ValidUtf8(call));
    out += ",\"entity\":";
    AppendJsonString(out, Latin1ToUtf8(r.entityName));
    out += ",\"prefix\":";
    AppendJsonString(out, Latin1ToUtf8(r.primaryPrefix));
    // A dxcc of 0 or below counts as unknown: null in JSON, "-" in the text line below.
    out += ",\"dxcc\":" + (r.dxcc > 0 ? std::to_string(r.dxcc) : std::string("null"));
    out += ",\"cq\":" + std::to_string(r.cqZone) + ",\"itu\":" + std::to_string(r.ituZone) + ",\"continent\":";
    AppendJsonString(out, r.continent);
    AppendNumberField(out, "lat", lat, 2);
    AppendNumberField(out, "lon", lonEast, 2);
    out += ",\"utc_offset\":" + offset;
    // The area key appears only when the result names one.
    if (!r.area.empty()) {
      out += ",\"area\":";
      AppendJsonString(out, Latin1ToUtf8(r.area));
    }
    // Present only with --from. The long path comes from the azimuth through LongPathOf, and both
    // distances from the same metres.
    if (bearing) {
      AppendNumberField(out, "azimuth", bearing->Azimuth, 9);
      AppendNumberField(out, "long_path", LongPathOf(bearing->Azimuth), 9);
      AppendNumberField(out, "distance_km", MetresToKm(bearing->Distance), 9);
      AppendNumberField(out, "distance_mi", MetresToMiles(bearing->Distance), 9);
    }
    out += "}\n";
    return;
  }
  // The text line keeps the JSON's order but leaves out the call and the area.
  out += Latin1ToUtf8(r.entityName) + " prefix " + Latin1ToUtf8(r.primaryPrefix) + " dxcc " +
         (r.dxcc > 0 ? std::to_string(r.dxcc) : std::string("-")) + " cq " +
         std::to_string(r.cqZone) + " itu " + std::to_string(r.ituZone) + " continent " + r.continent + " lat ";
  AppendFixed(out, Plain(lat), 2);
  out += " lon ";
  AppendFixed(out, Plain(lonEast), 2);
  out += " utc_offset " + offset;
  if (bearing) out += " " + BearingText(*bearing);
  out += "\n";
}

// The call as the answer names it: trimmed and upper-cased.
std::string GivenCall(std::string_view given) {
  // Trims, then upper-cases only ASCII a-z; any other byte stays as it is, so " dl1abc " becomes
  // "DL1ABC".
  std::string call = Trim(std::string(given));
  for (char& c : call)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return call;
}

// Resolves one call and writes its answer; on failure says why (and whether it was bad input).
bool AnswerCall(const CallResolver& resolver, std::string_view given, const std::optional<GeoPoint>& from,
                bool json, std::string& out, std::string& why, bool& badInput) {
  // Resolve gets the text as given. badInput is set on every path: only CallStatus::BadCall is bad
  // input, and any other not-found status is an ordinary failure.
  const CallResult r = resolver.Resolve(given);
  badInput = r.status == CallStatus::BadCall;
  if (!r.Found()) {
    why = ValidUtf8(r.message);
    return false;
  }
  // The answer names the call as the user typed it, trimmed and upper-cased, not as the resolver
  // read it.
  const std::string call = GivenCall(given);
  BearingResult b;
  // Nothing is written to out before this check, so a failed line leaves out alone, as
  // LineBatch::Answer requires.
  if (from && !CalculateBearing(*from, r.position, b)) {
    why = CannotCompute(*from, r.position);
    return false;
  }
  AppendCall(out, call, r, from ? &b : nullptr, json);
  return true;
}

std::optional<CalcFailure> ReadFrom(const CalcArgs& a, std::optional<GeoPoint>& from) {
  // Without --from, from stays empty and the answers have no heading.
  if (!a.from) return std::nullopt;
  GeoPoint pos;
  std::string why;
  if (!ParseCalcPosition(*a.from, pos, why))
    return CalcFailure{"call: --from \"" + Shown(*a.from) + "\": " + why};
  from = pos;
  return std::nullopt;
}

std::optional<CalcFailure> RunCall(const CalcArgs& a, CalcResult& r) {
  // Exactly one positional argument, the call.
  if (auto f = NeedArguments(a, 1, "a CALL")) return f;
  std::optional<GeoPoint> from;
  // --from is checked before the country file is read, so a bad position fails without reading any
  // file.
  if (auto f = ReadFrom(a, from)) return f;
  std::unique_ptr<CallBook> book = OpenBook(a, r.err);
  // No usable country file: status 1, with OpenBook's notes already in r.err and nothing on out.
  if (!book->Resolver()) {
    r.status = 1;
    return std::nullopt;
  }
  std::string why;
  bool badInput = false;
  if (!AnswerCall(*book->Resolver(), a.rawPositional[0], from, a.json, r.out, why, badInput)) {
    // Bad input becomes status 2 in Plan, which replaces the result, so the country-file notes
    // gathered in r.err are dropped.
    if (badInput) return CalcFailure{"call: " + why};
    r.err += std::string(kCalcTool) + ": call: " + why + "\n";
    r.status = 1;
  }
  return std::nullopt;
}

class CallBatch : public LineBatch {
 public:
  CallBatch(std::unique_ptr<CallBook> book, std::optional<GeoPoint> from, bool json)
      : LineBatch("call --batch", json), book_(std::move(book)), from_(from) {}

 protected:
  void Answer(std::string_view line, std::string& out, std::string& why) override {
    bool badInput = false;
    // Checked for every line, so a batch without a country file still writes one error line per
    // input line and the summary counts them all.
    if (!book_->Resolver()) {
      why = "no country file could be read";
      return;
    }
    // badInput is ignored: in a batch a malformed call is just one failed line.
    AnswerCall(*book_->Resolver(), line, from_, json(), out, why, badInput);
  }
  // A failed line names its call too, so that a script can join answers to calls by name.
  std::string ErrorFields(std::string_view line) const override {
    // Taking kShown + 1 bytes shows whether anything is left after trimming: a 100-byte call keeps
    // its first 64 characters plus "...".
    constexpr size_t kShown = 64;  // a line that is no call may be long: its beginning
    std::string call = GivenCall(line.substr(0, kShown + 1));
    if (call.size() > kShown) call = call.substr(0, kShown) + "...";
    std::string fields = "\"call\":";
    AppendJsonString(fields, ValidUtf8(call));
    // The trailing comma is required because WriteError writes "error" straight after these
    // fields.
    return fields + ",";
  }

 private:
  std::unique_ptr<CallBook> book_;
  std::optional<GeoPoint> from_;
};

// Plan has already rejected positional arguments with --batch, so only --from is checked; it is
// parsed once for all lines.
std::optional<CalcFailure> StartCallBatch(const CalcArgs& a, CalcPlan& plan) {
  std::optional<GeoPoint> from;
  if (auto f = ReadFrom(a, from)) return f;
  // The book is opened even when no file can be read; the notes go to plan.result.err, and each
  // line then reports the failure.
  plan.batch = std::make_unique<CallBatch>(OpenBook(a, plan.result.err), from, a.json);
  return std::nullopt;
}

std::string CallHelpNote(const CalcArgs& a) {
  std::string notes;
  bool given = false;
  // The notes are local and never shown; only the description of the file in use and, for the
  // shipped or user file, its data note are added.
  std::unique_ptr<CallBook> book = OpenBook(a, notes, &given);
  std::string text = "Country file in use: " + Latin1ToUtf8(book->Description()) + "\n";
  if (!given && !book->DataNote().empty()) text += Latin1ToUtf8(book->DataNote()) + "\n";
  return text;
}

}  // namespace

// Takes --batch, --from and --cty. Its batch error message calls the input lines "calls", and its
// help ends with the country file in use.
const CalcCommand kCallCommand{"call", kCallHelp, true, kOptionBatch | kOptionFrom | kOptionCty, RunCall,
                               StartCallBatch, "calls", CallHelpNote};

}  // namespace kestrel
