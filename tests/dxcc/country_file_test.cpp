/*
 * Exercises the country-file reader from three sides. ParseCountryFileText and ParseCountryFile
 * turn text or lines into entities, aliases, a version and problem messages, and LoadCountryFile
 * reads from disk. ChooseCountryFile and LoadChosenCountryFile decide between the shipped file and
 * a user's file. Parse tests feed small inline texts and check each field, override and message
 * prefix, while load tests read the shipped data file and, when installed, a system copy,
 * comparing entity counts with a count made without the parser. Choice tests build readings in
 * memory, and the fixture tests write real files into a per-test temporary folder that is removed
 * afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "core/text_file.h"
#include "dxcc/country_file.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

// The directory comes from the KESTREL_DATA_DIR macro at build time; the load and fixture tests
// rely on this file holding one exact =VER marker, which ShippedWithVersion searches for.
const std::string kShipped = std::string(KESTREL_DATA_DIR) + "/cty.dat";
// Where Debian's package hamradio-files puts the AD1C country file.
const std::string kDebian = "/usr/share/hamradio-files/cty.dat";

// Three entities in the file's own layout: an override of every kind, a "*" area, a list over
// two lines, the date marker.
const char* const kSmall =
    "Canada:                   05:  09:  NA:   44.35:    78.75:     5.0:  VE:\n"
    "    VE,VA,VE7(3)[2],=VE7XYZ<49.25/123.10>{OC}~8.0~,=VER20240101,\n"
    "    =VE3XX(4);\n"
    "Sicily:                   15:  28:  EU:   37.50:   -14.00:    -1.0:  *IT9:\n"
    "    IT9,=IT9ZZZ;\n"
    "Italy:                    15:  28:  EU:   42.82:   -12.58:    -1.0:  I:\n"
    "    I;\n";

// Linear search over all aliases in which both the text and the exact flag must match, so the
// prefix "VE" and the call "=VE" are distinct; it returns null when nothing matches.
const CtyAlias* FindAlias(const CountryFile& f, const std::string& text, bool exact) {
  for (const CtyAlias& a : f.aliases)
    if (a.text == text && a.exact == exact) return &a;
  return nullptr;
}

TEST(CountryFileParse, ReadsEntitiesEntriesAndOverrides) {
  CountryFile f = ParseCountryFileText(kSmall, "small.dat");
  // The streamed problems.front() is evaluated only when the expectation fails, that is when
  // problems is non-empty.
  EXPECT_TRUE(f.problems.empty()) << f.problems.front();
  ASSERT_EQ(f.entities.size(), 3u);
  const CtyEntity& ve = f.entities[0];
  EXPECT_EQ(ve.name, "Canada");
  EXPECT_EQ(ve.primaryPrefix, "VE");
  // Canada's primary prefix has no "*", so it is a DXCC entity; Sicily's "*IT9" gives dxccEntity
  // false, and the star is stripped from primaryPrefix.
  EXPECT_TRUE(ve.dxccEntity);
  EXPECT_EQ(ve.cqZone, 5);
  EXPECT_EQ(ve.ituZone, 9);
  EXPECT_EQ(ve.continent, "NA");
  // The file's longitudes count west positive; the reader turns them east positive.
  EXPECT_DOUBLE_EQ(ve.position.latNorthDeg, 44.35);
  EXPECT_DOUBLE_EQ(ve.position.lonEastDeg, -78.75);
  // The UTC offset keeps the file's sign, unlike the longitude: 5.0 stays 5.0.
  EXPECT_DOUBLE_EQ(ve.utcOffsetWest, 5.0);
  // The line field counts text lines from 1.
  EXPECT_EQ(ve.line, 1);
  EXPECT_EQ(f.entities[1].primaryPrefix, "IT9");
  EXPECT_FALSE(f.entities[1].dxccEntity);
  // Italy's header is the sixth line, after Canada's three lines and Sicily's two.
  EXPECT_EQ(f.entities[2].line, 6);
  // The eight digits after =VER in Canada's list become the file's version.
  EXPECT_EQ(f.version, "20240101");

  const CtyAlias* ve7 = FindAlias(f, "VE7", false);
  ASSERT_NE(ve7, nullptr);
  // "(3)[2]" on VE7 sets CQ zone 3 and ITU zone 2; each override is optional, so an absent
  // continent tests false.
  EXPECT_EQ(ve7->overrides.cqZone, 3);
  EXPECT_EQ(ve7->overrides.ituZone, 2);
  EXPECT_FALSE(ve7->overrides.continent);
  const CtyAlias* xyz = FindAlias(f, "VE7XYZ", true);
  ASSERT_NE(xyz, nullptr);
  // "<49.25/123.10>" gives the latitude and a west-positive longitude, flipped to east like the
  // entity position, so 123.10 becomes -123.10; "{OC}" sets the continent and "~8.0~" the UTC
  // offset.
  EXPECT_EQ(xyz->overrides.position, (GeoPoint{49.25, -123.10}));
  EXPECT_EQ(xyz->overrides.continent, "OC");
  EXPECT_EQ(xyz->overrides.utcOffsetWest, 8.0);
  EXPECT_FALSE(xyz->overrides.cqZone);
  const CtyAlias* ve3 = FindAlias(f, "VE3XX", true);
  ASSERT_NE(ve3, nullptr);
  EXPECT_EQ(ve3->line, 3);
  EXPECT_EQ(ve3->entity, 0);
  // Plain VE carries no override, so Any() is false; the result is dereferenced without a check
  // because this alias must exist.
  EXPECT_FALSE(FindAlias(f, "VE", false)->overrides.Any());
  // =IT9ZZZ belongs to Sicily, index 1, the entity whose list holds it.
  EXPECT_EQ(FindAlias(f, "IT9ZZZ", true)->entity, 1);
}

TEST(CountryFileParse, LineEndsByteOrderMarkAndLowerCaseEntries) {
  // Rebuilds kSmall with every newline as CR LF, prefixes the three bytes the test name calls a
  // byte order mark, and lowers one call, so the reader must drop both line-end bytes and the mark
  // and upper-case entries.
  std::string crlf;
  for (const char* p = kSmall; *p; ++p)
    crlf += *p == '\n' ? std::string("\r\n") : std::string(1, *p);
  std::string text = "\xEF\xBB\xBF" + crlf;
  text.replace(text.find("=IT9ZZZ"), 7, "=it9zzz");
  CountryFile f = ParseCountryFileText(text, "crlf.dat");
  EXPECT_TRUE(f.problems.empty());
  ASSERT_EQ(f.entities.size(), 3u);
  EXPECT_EQ(f.entities[0].name, "Canada");
  EXPECT_NE(FindAlias(f, "IT9ZZZ", true), nullptr);
}

TEST(CountryFileParse, TheNewestMarkerGivesTheVersion) {
  // Among several =VER markers the newest date wins whatever its position; only "=VER" followed by
  // exactly eight digits counts, so =VERSION, seven digits, nine digits and a marker without "="
  // all leave the version empty and report nothing.
  struct Case { const char* list; const char* version; } cases[] = {
      {"    VE,=VER20240101;", "20240101"},
      {"    VE,=VER20240101,=VER20251231,=VER20230505;", "20251231"},
      {"    VE,=VERSION,=VER2024010,=VER202401011,VER20240101;", ""},  // none is a marker
      {"    VE;", ""},
  };
  for (const auto& c : cases) {
    // Narrower spacing than kSmall parses the same; each case supplies only the list line.
    std::string text =
        std::string("Canada:  05:  09:  NA:  44.35:  78.75:  5.0:  VE:\n") + c.list + "\n";
    CountryFile f = ParseCountryFileText(text, "v.dat");
    EXPECT_TRUE(f.problems.empty()) << c.list;
    EXPECT_EQ(f.version, c.version) << c.list;
  }
  // VersionDate puts dashes into an eight-digit yyyymmdd version, giving yyyy-mm-dd, and maps an
  // empty version to an empty string.
  EXPECT_EQ(VersionDate("20260530"), "2026-05-30");
  EXPECT_EQ(VersionDate(""), "");
}

// Each broken line is reported once, naming the file and the line; the rest of the file is used.
TEST(CountryFileParse, ReportsEachBrokenLineOnceAndUsesTheRest) {
  // Each case gives input lines, the expected problem prefixes in order, the number of entities
  // kept and the set of aliases that survive.
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::string> problems;  // each problem begins with one of these, in order
    // Counts the entities kept; one whose header fails a check is dropped together with its list.
    size_t entities;
    std::set<std::string> aliases;      // every alias read, "=" before exact calls
  } cases[] = {
      {"a bad CQ zone skips the entity and its list",
       {"Aland:  15:  18:  EU:  60.0:  -20.0:  -2.0:  OH0:", "    OH0;",
        "Bad:  4x:  18:  EU:  60.0:  -20.0:  -2.0:  XX:", "    XX,", "    XY;",
        "Italy:  15:  28:  EU:  42.82:  -12.58:  -1.0:  I:", "    I;"},
       {"f.dat, line 3: the CQ zone \"4x\" is not a whole number from 1 to 40; the entity and its "
        "list are skipped."},
       2, {"OH0", "I"}},
      {"every field of the entity line is checked",
       {"A:  41:  18:  EU:  60.0:  -20.0:  -2.0:  A1:", "    A1;",
        "B:  15:  91:  EU:  60.0:  -20.0:  -2.0:  B1:", "    B1;",
        "C:  15:  18:  XX:  60.0:  -20.0:  -2.0:  C1:", "    C1;",
        "D:  15:  18:  EU:  90.5:  -20.0:  -2.0:  D1:", "    D1;",
        "E:  15:  18:  EU:  60.0:  -20,5:  -2.0:  E1:", "    E1;",
        "F:  15:  18:  EU:  60.0:  -20.0:  1e1:  F1:", "    F1;",
        "G:  15:  18:  EU:  60.0:  -20.0:  -2.0:  G#1:", "    G1;",
        "H:  15:  18:  EU:  60.0:  -20.0:  -2.0:", "    H1;",
        ":  15:  18:  EU:  60.0:  -20.0:  -2.0:  I1:", "    I1;",
        "J:  15:  18:  EU:  60.0:  -20.0:  -2.0:  J1", "    J1;"},
       {"f.dat, line 1: the CQ zone \"41\"", "f.dat, line 3: the ITU zone \"91\"",
        "f.dat, line 5: the continent \"XX\"", "f.dat, line 7: the latitude \"90.5\"",
        "f.dat, line 9: the longitude \"-20,5\"", "f.dat, line 11: the UTC offset \"1e1\"",
        "f.dat, line 13: the primary prefix \"G#1\"", "f.dat, line 15: an entity line has eight",
        "f.dat, line 17: the entity has no name"},
       1, {"J1"}},
      {"bad entries are reported once for their line, the line's good entries are kept",
       {"Italy:  15:  28:  EU:  42.82:  -12.58:  -1.0:  I:", "    I,I(41),IZ,I[0],=I5#,",
        "    IK(15)(15),=IW<91.0/10.0>,IQ{XX},IR~x~,IS(15,", "    IT;"},
       {"f.dat, line 2: in the entry \"I(41)\" the CQ zone \"41\" is not a whole number from 1 to "
        "40; it and 2 other entries of the line are skipped.",
        "f.dat, line 3: the entry \"IK(15)(15)\" gives the same override twice; it and 4 other"},
       1, {"I", "IZ", "IT"}},
      {"a list line before any entity is reported once",
       {"    VE,VA,", "    VY;", "Italy:  15:  28:  EU:  42.82:  -12.58:  -1.0:  I:", "    I;"},
       {"f.dat, line 1: a list line without an entity line before it: \"VE,VA,\"."},
       1, {"I"}},
      {"a list without \";\" keeps what was read",
       {"Italy:  15:  28:  EU:  42.82:  -12.58:  -1.0:  I:", "    I,IK,",
        "Malta:  15:  28:  EU:  35.88:  -14.42:  -1.0:  9H:", "    9H"},
       {"f.dat, line 3: the list of Italy (line 1) does not end with \";\"; what was read of it is "
        "used.",
        "f.dat, line 4: the list of Malta (line 3) does not end with \";\"."},
       2, {"I", "IK", "9H"}},
      {"a prefix or call longer than any call is skipped and said, its text cut short",
       {"Italy:  15:  28:  EU:  42.82:  -12.58:  -1.0:  I:",
        "    I," + std::string(33, 'I') + ",=" + std::string(1'000'000, 'K') + ",=" + std::string(32, 'I') + ";"},
       {"f.dat, line 2: the entry \"IIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIII\" is longer than any call sign (33 characters; a call "
        "has at most 32); it and 1 other entries of the line are skipped."},
       1, {"I", "=" + std::string(32, 'I')}},
      {"text after the \";\" is reported",
       {"Italy:  15:  28:  EU:  42.82:  -12.58:  -1.0:  I:", "    I; junk"},
       {"f.dat, line 2: text after the \";\" that ends the list: \"junk\"; the entry is skipped."},
       1, {"I"}},
      {"a prefix of two DXCC entities stays with the first; a \"*\" area may repeat it",
       {"Italy:  15:  28:  EU:  42.82:  -12.58:  -1.0:  I:", "    I,IT9,=IT9ZZZ;",
        "Sicily:  15:  28:  EU:  37.50:  -14.00:  -1.0:  *IT9:", "    IT9,=IT9ZZZ;",
        "Malta:  15:  28:  EU:  35.88:  -14.42:  -1.0:  9H:", "    9H,I,IT9,=IT9ZZZ;"},
       {"f.dat, line 6: \"I\" of Malta is listed already for Italy (line 1); that one is used "
        "(and so are 2 other entries of the line)."},
       3, {"I", "IT9", "=IT9ZZZ", "9H"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // ParseCountryFile takes lines already split, so a message's line number is the 1-based index
    // into c.lines.
    CountryFile f = ParseCountryFile(c.lines, "f.dat");
    // Asserting the count first keeps the indexed comparison below in bounds.
    ASSERT_EQ(f.problems.size(), c.problems.size()) << (f.problems.empty() ? "" : f.problems[0]);
    for (size_t i = 0; i < c.problems.size(); ++i)
      EXPECT_EQ(f.problems[i].substr(0, c.problems[i].size()), c.problems[i]) << f.problems[i];
    EXPECT_EQ(f.entities.size(), c.entities);
    std::set<std::string> aliases;
    // Exact calls get a leading "=" so they differ from prefixes of the same text; the set also
    // ignores order and duplicates.
    for (const CtyAlias& a : f.aliases) aliases.insert((a.exact ? "=" : "") + a.text);
    EXPECT_EQ(aliases, c.aliases);
  }
}

TEST(CountryFileParse, GarbageNeverCrashesAndIsReported) {
  // The explicit length 19 keeps the byte string exact, non-ASCII bytes included; the reader must
  // yield no entity, yet at least one problem, each beginning with the file name and "line".
  const std::string junk("\x01\x02:::;;;\n  \xFF,=,(,;\n", 19);
  CountryFile f = ParseCountryFileText(junk, "junk.dat");
  EXPECT_TRUE(f.entities.empty());
  ASSERT_FALSE(f.problems.empty());
  // rfind starting at position 0 can match only at the start, so this is a starts-with test.
  for (const std::string& p : f.problems) EXPECT_EQ(p.rfind("junk.dat, line ", 0), 0u) << p;
  // Empty text gives no entity; its problems are not checked.
  EXPECT_TRUE(ParseCountryFileText("", "empty.dat").entities.empty());
}

TEST(CountryFileLoad, MissingFileThrowsWithItsName) {
  try {
    LoadCountryFile("/nonexistent/cty.dat");
    // Reached only if LoadCountryFile returns normally; it must instead throw FileError with the
    // path in its message.
    FAIL() << "no exception";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/cty.dat"), std::string::npos) << e.what();
  }
}

// The lines that begin an entity, counted without the parser.
size_t EntityLines(const std::string& path) {
  size_t n = 0;
  // A line counts when it is non-empty and does not begin with a space, because list lines are
  // indented; this checks independently that no entity header was lost.
  for (const std::string& l : LoadLines(path)) n += !l.empty() && l[0] != ' ';
  return n;
}

TEST(CountryFileLoad, ShippedFileReadsWhole) {
  CountryFile f = LoadCountryFile(kShipped);
  // Each problem in the shipped file is reported as its own failure.
  for (const std::string& p : f.problems) ADD_FAILURE() << p;
  EXPECT_EQ(f.version, "20260530");
  EXPECT_EQ(f.entities.size(), EntityLines(kShipped));
  EXPECT_EQ(f.entities.size(), 346u);
  size_t waeOnly = 0;
  for (const CtyEntity& e : f.entities) waeOnly += !e.dxccEntity;
  // Six entities of the shipped file have a starred primary prefix.
  EXPECT_EQ(waeOnly, 6u);
  EXPECT_GT(f.aliases.size(), 28000u);
  std::vector<int> perEntity(f.entities.size());
  // Indexing by a.entity needs every alias's entity index to be below entities.size().
  for (const CtyAlias& a : f.aliases) ++perEntity[a.entity];
  for (size_t i = 0; i < perEntity.size(); ++i)
    EXPECT_GT(perEntity[i], 0) << f.entities[i].name << " has no prefix";
}

// The same parser reads the country file that Debian's hamradio-files installs, written by
// AD1C's own tools, without a single problem.
TEST(CountryFileLoad, DebianFileReadsWhole) {
  // The test is skipped, not failed, when the system copy is absent; its date is not pinned, so
  // only the version's length of eight is checked.
  if (!FileExists(kDebian))
    GTEST_SKIP() << kDebian << " is absent (Debian package hamradio-files is not installed)";
  CountryFile f = LoadCountryFile(kDebian);
  for (const std::string& p : f.problems) ADD_FAILURE() << p;
  EXPECT_EQ(f.entities.size(), EntityLines(kDebian));
  EXPECT_GE(f.entities.size(), 340u);
  EXPECT_EQ(f.version.size(), 8u);
  EXPECT_GT(f.aliases.size(), 20000u);
  const CtyEntity* malta = nullptr;
  for (const CtyEntity& e : f.entities)
    if (e.primaryPrefix == "1A") malta = &e;
  ASSERT_NE(malta, nullptr);
  EXPECT_EQ(malta->name, "Sov Mil Order of Malta");
  // An east-positive longitude, taken from the file's value after the sign flip.
  EXPECT_DOUBLE_EQ(malta->position.lonEastDeg, 12.43);
}

// A reading of a country file made in memory, for the choice.
CountryFileReading Reading(const std::string& path, const char* version, bool readable = true,
                           bool entities = true) {
  // Builds a CountryFileReading without touching disk: an unreadable one carries only an error
  // text; otherwise a one-entity Italy text, or empty text when entities is false, is parsed under
  // the given path.
  CountryFileReading r;
  r.path = path;
  if (!readable) {
    r.error = "Cannot open file \"" + path + "\". No such file or directory.";
    return r;
  }
  std::string text = entities ? "Italy:  15:  28:  EU:  42.82:  -12.58:  -1.0:  I:\n    I" : "";
  // *version tests for a non-empty string; an empty one leaves the list as just "I", with no
  // marker.
  if (entities && *version) text += std::string(",=VER") + version;
  if (entities) text += ";\n";
  r.file = ParseCountryFileText(text, path);
  return r;
}

// The shipped reading wins unless the user's is readable, holds entities and has a strictly newer
// date; when the shipped reading is unreadable, empty or undated, any usable user's reading wins,
// and when neither can be used the source is None.
TEST(CountryFileChoice, UsersFileOnlyWhenNewer) {
  struct Case {
    const char* what;
    CountryFileReading shipped;
    std::optional<CountryFileReading> user;
    CountryFileSource source;
    const char* message;  // a part of the message; "" for no message
  } cases[] = {
      {"no user's file", Reading("s", "20260530"), std::nullopt, CountryFileSource::Shipped, ""},
      {"newer", Reading("s", "20260530"), Reading("u", "20260701"), CountryFileSource::User,
       "Your country file \"u\" of 2026-07-01 is used, as it is newer than the shipped one of "
       "2026-05-30."},
      {"same date", Reading("s", "20260530"), Reading("u", "20260530"), CountryFileSource::Shipped,
       "Your country file \"u\" of 2026-05-30 is not used: it is not newer than the shipped one "
       "of 2026-05-30."},
      {"older", Reading("s", "20260530"), Reading("u", "20230502"), CountryFileSource::Shipped,
       "of 2023-05-02 is not used: it is not newer"},
      {"no marker", Reading("s", "20260530"), Reading("u", ""), CountryFileSource::Shipped,
       "Your country file \"u\" is not used: it has no =VERyyyymmdd entry, so its date is "
       "unknown."},
      {"unreadable", Reading("s", "20260530"), Reading("u", "", false), CountryFileSource::Shipped,
       "Your country file \"u\" is not used: Cannot open file \"u\"."},
      {"no entity", Reading("s", "20260530"), Reading("u", "", true, false),
       CountryFileSource::Shipped, "is not used: it holds no entity that could be read."},
      {"shipped unreadable, user's of any date", Reading("s", "", false), Reading("u", "20200101"),
       CountryFileSource::User, "\"s\" cannot be used: Cannot open file \"s\". No such file or "
       "directory. Your country file \"u\" is used instead."},
      {"shipped unreadable, no user's file", Reading("s", "", false), std::nullopt,
       CountryFileSource::None, "The country file \"s\" cannot be used: Cannot open"},
      {"neither usable", Reading("s", "", true, false), Reading("u", "", false),
       CountryFileSource::None, "cannot be used either: Cannot open file \"u\""},
      {"shipped without marker", Reading("s", ""), Reading("u", "20200101"),
       CountryFileSource::User, "the shipped one carries no date."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The user's reading is passed by pointer, null when there is none.
    CountryFileChoice choice = ChooseCountryFile(c.shipped, c.user ? &*c.user : nullptr);
    EXPECT_EQ(choice.source, c.source);
    // An empty expected text demands no message at all; otherwise the expected text must appear
    // somewhere in the message.
    if (!*c.message)
      EXPECT_EQ(choice.message, "");
    else
      EXPECT_NE(choice.message.find(c.message), std::string::npos) << choice.message;
  }
}

class CountryFileFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The folder name joins the process id and the test name, so concurrent runs and separate
    // tests get separate folders; leftovers from an earlier run are removed first.
    dir = fs::temp_directory_path() /
          ("kestrel_cty_" + std::to_string(::getpid()) + "_" + test);
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& text) {
    fs::path p = dir / name;
    // Binary mode writes the bytes unchanged; the temporary stream is flushed and closed at the
    // end of the statement, before the path is returned.
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  fs::path dir;
};

// The shipped file's text with its date replaced: a newer or older file of the user's.
std::string ShippedWithVersion(const std::string& version) {
  std::ifstream in(kShipped, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // std::string::replace throws if find returns npos, so the shipped file must contain this exact
  // marker; only the first occurrence is replaced.
  text.replace(text.find("=VER20260530"), 12, "=VER" + version);
  return text;
}

TEST_F(CountryFileFolder, LoadsTheNewerFileWithItsProblems) {
  // Appends one entity whose second entry has CQ zone 99, out of range, so the newer user's file
  // is still chosen but yields one problem.
  const std::string text = ShippedWithVersion("29990101") +
                           "Kestrel Test Land:  15:  28:  EU:  42.82:  -12.58:  -1.0:  KT0:\n    =KESTREL1,=KESTREL2(99);\n";
  const std::string user = Write("user.dat", text);
  // The text ends with a newline, so counting newlines gives the number of the last line, where
  // the bad entry sits.
  const int line = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  ChosenCountryFile chosen = LoadChosenCountryFile(kShipped, user);
  EXPECT_EQ(chosen.source, CountryFileSource::User);
  ASSERT_TRUE(chosen.file);
  EXPECT_EQ(chosen.file->version, "29990101");
  // Messages come in order: the choice statement first, then the chosen file's problems prefixed
  // with its path and line.
  ASSERT_EQ(chosen.messages.size(), 2u);
  EXPECT_NE(chosen.messages[0].find("of 2999-01-01 is used"), std::string::npos);
  EXPECT_EQ(chosen.messages[1].rfind(user + ", line " + std::to_string(line) + ": in the entry \"=KESTREL2(99)\"", 0), 0u)
      << chosen.messages[1];
}

// A newer file of the user's that was cut short (its download broke off) loses to the whole
// shipped one, with words that say why: cut inside a list, or after a list's end, so that
// entities are missing; a file larger than any country file is not read at all.
TEST_F(CountryFileFolder, ANewerFileCutShortOrOversizedLosesToTheShippedOne) {
  const std::string whole = ShippedWithVersion("29990101");
  // The last entities, with the date entry among them, as the file has it.
  const size_t lastLists = whole.find("=VER29990101");
  ASSERT_NE(lastLists, std::string::npos);
  // insideAList is the first comma within the last 2000 bytes, so that cut ends in the middle of a
  // list.
  const size_t insideAList = whole.find(',', whole.size() - 2000);
  // afterAList is just past the last list end at least 20000 bytes before the end, so whole
  // entities are lost while the marker is kept.
  const size_t afterAList = whole.rfind(";\n", whole.size() - 20000) + 2;
  ASSERT_LT(afterAList, lastLists) << "the cut must keep the date entry";
  std::string oversized = whole;
  // Pads with whole, valid entities until the size exceeds kMaxCountryFileBytes, so only the size
  // limit can reject this text.
  while (oversized.size() <= static_cast<size_t>(kMaxCountryFileBytes))
    oversized += "Kestrel Test Land:  15:  28:  EU:  42.82:  -12.58:  -1.0:  KT0:\n    KT0;\n";
  struct Case { const char* what; std::string text; const char* said; } cases[] = {
      {"cut inside a list", whole.substr(0, insideAList), "it was cut short: its last list does not end with \";\"."},
      {"cut after a list", whole.substr(0, afterAList), "it was cut short: it lacks "},
      {"larger than any country file", oversized, "bytes long, more than any country file (at most 2097152 bytes); it is not read."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string user = Write("user.dat", c.text);
    ChosenCountryFile chosen = LoadChosenCountryFile(kShipped, user);
    EXPECT_EQ(chosen.source, CountryFileSource::Shipped);
    ASSERT_TRUE(chosen.file);
    // In every case the user's file has the newer date but loses, and the shipped file's own
    // version shows it was loaded.
    EXPECT_EQ(chosen.file->version, "20260530");
    ASSERT_FALSE(chosen.messages.empty());
    EXPECT_NE(chosen.messages[0].find(c.said), std::string::npos) << chosen.messages[0];
    EXPECT_NE(chosen.messages[0].find("The shipped one is used."), std::string::npos) << chosen.messages[0];
  }
}

TEST_F(CountryFileFolder, FallsBackToTheShippedFile) {
  // An empty path, a missing file, or the shipped path itself produce no message; a garbage or
  // older user's file produces one.
  struct Case { const char* what; std::string userPath; size_t messages; } cases[] = {
      {"no user's file at the path", (dir / "none.dat").string(), 0},
      {"no user's path", "", 0},
      {"the user's path is the shipped file", kShipped, 0},
      {"a user's file that is garbage", Write("junk.dat", "\x01\x02\n  ;;\n"), 1},
      {"an older user's file", Write("old.dat", "Italy: 15: 28: EU: 42.8: -12.5: -1.0: I:\n"
                                                "    I,=VER20000101;\n"), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChosenCountryFile chosen = LoadChosenCountryFile(kShipped, c.userPath);
    EXPECT_EQ(chosen.source, CountryFileSource::Shipped);
    ASSERT_TRUE(chosen.file);
    EXPECT_EQ(chosen.file->version, "20260530");
    EXPECT_EQ(chosen.messages.size(), c.messages)
        << (chosen.messages.empty() ? "" : chosen.messages[0]);
  }
  // With the shipped path missing and no user's path, nothing loads: the source is None, the file
  // is empty, and one message names the path.
  ChosenCountryFile none = LoadChosenCountryFile((dir / "gone.dat").string(), "");
  EXPECT_EQ(none.source, CountryFileSource::None);
  EXPECT_FALSE(none.file);
  ASSERT_EQ(none.messages.size(), 1u);
  EXPECT_NE(none.messages[0].find("gone.dat\" cannot be used"), std::string::npos);
}

}  // namespace
}  // namespace kestrel
