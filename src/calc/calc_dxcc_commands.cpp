// kestrel-calc's DXCC commands: prefix and map.
#include "calc/calc_args.h"
#include "calc/calc_commands.h"
#include "calc/calc_json.h"
#include "calc/calc_text.h"
#include "core/numbers.h"
#include "dxcc/prefix_alias.h"
#include "dxcc/search_list.h"
#include "worldmap/map_marks.h"

namespace kestrel {
namespace {

constexpr const char* kPrefixHelp =
    "Usage: kestrel-calc prefix TEXT [--json]\n"
    "The canonical prefix of a DXCC prefix range for a typed alias (DL -> DA), as the place\n"
    "box replaces it; any other TEXT is written back unchanged. Upper and lower case differ.\n"
    "JSON keys: text, prefix, alias (true when TEXT was replaced).\n"
    "\n";

constexpr const char* kMapHelp =
    "Usage: kestrel-calc map TEXT [--json]\n"
    "The world map's mark for a DXCC search entry, given as its exact text (prefix, two\n"
    "blanks, name, e.g. \"1A0  Malta\"): \"pointer X Y\" (an arrow at a country) or\n"
    "\"ring X Y\" (a ring round small islands), pixels of the 1133 x 556 map picture.\n"
    "An entry that is not in the list is bad input.\n"
    "JSON keys: entry, kind, x, y.\n"
    "\n";

// Looks up a.positional[0] but echoes the raw argument made valid UTF-8, so the text shown is what
// the user typed.
std::optional<CalcFailure> RunPrefix(const CalcArgs& a, CalcResult& r) {
  if (auto f = NeedArguments(a, 1, "a TEXT")) return f;
  // Any other text comes back as it was given.
  const std::string given = ValidUtf8(a.rawPositional[0]);
  const std::optional<std::string> canonical = FindCanonicalPrefix(a.positional[0]);
  // With no alias, the prefix is the given text unchanged, and alias is false in JSON.
  const std::string prefix = canonical ? *canonical : given;
  if (a.json) {
    r.out += "{\"text\":";
    AppendJsonString(r.out, given);
    r.out += ",\"prefix\":";
    AppendJsonString(r.out, prefix);
    r.out += canonical ? ",\"alias\":true}\n" : ",\"alias\":false}\n";
  } else {
    r.out += prefix + "\n";
  }
  return std::nullopt;
}

// An entry missing from the search list is bad input (status 2). An entry whose mark cannot be
// read, or that has none, gives status 1 and nothing on out.
std::optional<CalcFailure> RunMap(const CalcArgs& a, CalcResult& r) {
  if (auto f = NeedArguments(a, 1, "a TEXT")) return f;
  const std::string text = ValidUtf8(a.rawPositional[0]);
  // The first entry with exactly this text, as the world map looks it up.
  const std::optional<size_t> entry = SearchEntryIndex(a.positional[0]);
  if (!entry)
    return CalcFailure{"map: \"" + Shown(a.rawPositional[0]) +
                   "\" is not an entry of the world map's search list (exact text, e.g. "
                   "\"1A0  Malta\")"};
  std::optional<MapMark> mark;
  try {
    // DxccPositionList is indexed by the search list's entry index.
    mark = ParseMapMark(DxccPositionList[*entry]);
  } catch (const ConversionError& e) {
    // err is assigned, not appended: this run has written nothing else to it.
    r.err = std::string(kCalcTool) + ": map: the mark of \"" + text + "\" cannot be read: " + Latin1ToUtf8(e.what()) + "\n";
    r.status = 1;
    return std::nullopt;
  }
  if (!mark) {
    r.err = std::string(kCalcTool) + ": map: \"" + text + "\" has no map mark\n";
    r.status = 1;
    return std::nullopt;
  }
  // Any kind other than Pointer is written as "ring".
  const char* kind = mark->kind == MapMark::Pointer ? "pointer" : "ring";
  if (a.json) {
    r.out += "{\"entry\":";
    AppendJsonString(r.out, text);
    r.out += ",\"kind\":\"" + std::string(kind) + "\",\"x\":" + std::to_string(mark->x) +
             ",\"y\":" + std::to_string(mark->y) + "}\n";
  } else {
    r.out += std::string(kind) + " " + std::to_string(mark->x) + " " + std::to_string(mark->y) + "\n";
  }
  return std::nullopt;
}

}  // namespace

// Neither command adds the POSITION help, takes options or has a batch.
const CalcCommand kPrefixCommand{"prefix", kPrefixHelp, false, 0, RunPrefix};
const CalcCommand kMapCommand{"map", kMapHelp, false, 0, RunMap};

}  // namespace kestrel
