// kestrel-calc greyline: the heading line, the windows as text and JSON, the quiet days, a DX
// station given by its call, and the mistakes of the command line.
#include <gtest/gtest.h>

#include <algorithm>

#include "calc/calc_commands.h"
#include "support/calc_expect.h"
#include "core/civil_date.h"
#include "geo/greyline.h"

namespace kestrel {
namespace {

// Both folders given to RunCalc are the build's data directory; the --call case reads its country
// file from there.
const CalcFolders kData{KESTREL_DATA_DIR, KESTREL_DATA_DIR};

// Puts the command name first, so each test passes only the options, and runs with no standard
// input.
CalcResult Greyline(std::vector<std::string> args) {
  args.insert(args.begin(), "greyline");
  return RunCalc(args, {}, kData);
}

// Each '\n'-ended line becomes one entry without its line end; a final line end adds no empty
// entry, because the loop stops once at reaches the text's size.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t nl = text.find('\n', at);
    lines.push_back(text.substr(at, nl - at));
    at = nl + 1;
  }
  return lines;
}

TEST(CalcGreyline, WindowsAsTheyAreWrittenAndAsThePlannerFindsThem) {
  // Two days from the 14th give one heading line and one window line per day, hence three lines.
  const CalcResult r = Greyline({"--home", "42.5,-71", "--dx", "55.5,37", "--from", "2026-12-14", "--days", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 3u) << r.out;
  // rfind at 0 checks a prefix only, so the long-path kilometres at the end are not pinned.
  EXPECT_EQ(lines[0].rfind("heading 36.6 long_path 216.6 km 7212.32 mi 4481.65 long_path_km ", 0), 0u) << lines[0];
  // Both ends are minutes in UTC: 12:21 to 12:31 is the 10 minutes written, with home at dawn and
  // the DX station at dusk.
  EXPECT_EQ(lines[1], "2026-12-14 12:21 2026-12-14 12:31 UTC 10 min home dawn dx dusk");
  EXPECT_EQ(lines[2], "2026-12-15 12:21 2026-12-15 12:32 UTC 11 min home dawn dx dusk");

  // JSON: the same windows to the second, as the planner has them.
  const CalcResult json = Greyline({"--home", "42.5,-71", "--dx", "55.5,37", "--from", "2026-12-14", "--days", "2", "--json"});
  // Days since the epoch times 86400 is midnight UTC of the --from date in seconds, the same start
  // the command takes.
  const GreylinePlan plan = PlanGreyline({42.5, -71}, {55.5, 37}, DaysFromCivil(2026, 12, 14) * 86400LL, 2);
  ASSERT_EQ(plan.windows.size(), 2u);
  const std::vector<std::string> objects = Lines(json.out);
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[0].rfind("{\"azimuth\":36.", 0), 0u);
  EXPECT_NE(objects[0].find(",\"long_path_km\":"), std::string::npos);
  char expected[160];
  // The window's ends are in epoch seconds: s % 86400 / 3600 gives the hour, s % 3600 / 60 the
  // minute and s % 60 the second, so 12:21:40 would come from 44500 s into the day.
  const std::int64_t s = plan.windows[0].start, e = plan.windows[0].end;
  std::snprintf(expected, sizeof expected,
                "{\"start\":\"2026-12-14T%02d:%02d:%02dZ\",\"end\":\"2026-12-14T%02d:%02d:%02dZ\",\"minutes\":%.2f,"
                "\"home\":\"dawn\",\"dx\":\"dusk\"}",
                int(s % 86400 / 3600), int(s % 3600 / 60), int(s % 60), int(e % 86400 / 3600), int(e % 3600 / 60),
                int(e % 60), (e - s) / 60.0);
  // objects[1] is the first window, after the heading object; its date is written as the 14th
  // because that window falls on the --from day.
  EXPECT_EQ(objects[1], expected);
}

TEST(CalcGreyline, QuietDaysAndACallsEntity) {
  // Svalbard in its polar night: every day quiet, and why.
  const CalcResult polar =
      Greyline({"--home", "78.22,15.65", "--dx", "55.5,37", "--from", "2026-12-20", "--days", "2", "--quiet-days"});
  EXPECT_EQ(polar.status, 0);
  // The heading line comes first, then one quiet-day line for each of the two days.
  const std::vector<std::string> lines = Lines(polar.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "2026-12-20 no window: no twilight at home: the sun stays below the band all day");
  const CalcResult json = Greyline(
      {"--home", "78.22,15.65", "--dx", "55.5,37", "--from", "2026-12-20", "--days", "1", "--quiet-days", "--json"});
  // The JSON quiet day names the day and gives the same reason as the text line.
  EXPECT_EQ(Lines(json.out)[1],
            "{\"day\":\"2026-12-20\",\"no_window\":\"no twilight at home: the sun stays below the band all day\"}");
  // --call: the entity's place from the country file, as --dx at that place.
  const CalcResult byCall = Greyline({"--home", "FN42", "--call", "UA3ABC", "--from", "2026-12-14", "--days", "3"});
  // (the country file puts European Russia at 53.65 N, 41.37 E)
  const CalcResult byPlace = Greyline({"--home", "FN42", "--dx", "53.65,41.37", "--from", "2026-12-14", "--days", "3"});
  EXPECT_EQ(byCall.status, 0) << byCall.err;
  // The call's entity must give output identical to --dx at the country file's place for that
  // entity.
  EXPECT_EQ(byCall.out, byPlace.out);
}

TEST(CalcGreyline, CommandLineMistakesAreOneLine) {
  // err is the whole message or a part of it, and ExpectBadInput checks each result against it.
  struct Case { std::vector<std::string> args; const char* err; } cases[] = {
      {{"--dx", "KO85"}, "greyline: needs --home POSITION"},
      {{"--home", "FN42"}, "greyline: needs the DX station: --dx POSITION or --call CALL, one of them"},
      {{"--home", "FN42", "--dx", "KO85", "--call", "UA3ABC"}, "one of them"},
      {{"--home", "FN4", "--dx", "KO85"}, "greyline: --home \"FN4\": "},
      {{"--home", "FN42", "--dx", "KO85", "--from", "2026-02-30"}, "greyline: --from \"2026-02-30\" is not a date"},
      {{"--home", "FN42", "--dx", "KO85", "--days", "367"}, "greyline: --days must be a whole number of days from 1 to 366"},
      {{"--home", "FN42", "--dx", "KO85", "--days", "0"}, "from 1 to 366"},
      {{"--home", "FN42", "--dx", "KO85", "--days", "2.5"}, "from 1 to 366"},
      {{"--home", "FN42", "--dx", "KO85", "--below", "x"}, "greyline: --below must be an elevation of the sun from -20 to 20"},
      {{"--home", "FN42", "--dx", "KO85", "--above", "25"}, "greyline: --above must be an elevation"},
      {{"--home", "FN42", "--dx", "KO85", "--below", "3", "--above", "-6"}, "greyline: --below (3) must be lower than --above (-6)"},
      {{"--home", "FN42", "--call", "N0"}, "greyline: --call: "},
      {{"--home", "FN42", "--dx", "KO85", "--size", "100"}, "--size"},
      {{"FN42"}, "greyline: takes no arguments"},
  };
  // Each case runs on its own, so one failing message does not hide the ones after it.
  for (const Case& c : cases) testing::ExpectBadInput(Greyline(c.args), c.err);
}

}  // namespace
}  // namespace kestrel
