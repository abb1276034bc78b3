#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "core/text_file.h"
#include "dxcc/call_resolver.h"

namespace kestrel {
namespace {

const std::string kShippedFile = std::string(KESTREL_DATA_DIR) + "/cty.dat";
const std::string kDebianFile = "/usr/share/hamradio-files/cty.dat";

const CallResolver& Resolver(const std::string& path) {
  static std::map<std::string, CallResolver> resolvers;
  auto it = resolvers.find(path);
  if (it == resolvers.end())
    it = resolvers.emplace(path, CallResolver(LoadCountryFile(path))).first;
  return it->second;
}

// Real calls through the real country files. prefix is the entity's primary prefix; cq and itu
// are the zones after overrides; lookedUp is the text whose exact entry or prefix decided.
struct RealCall {
  const char* call;
  CallStatus status;
  const char* prefix;
  int cq, itu;
  const char* lookedUp;
  bool exact;
};

constexpr CallStatus F = CallStatus::Found;
constexpr CallStatus NoEntity = CallStatus::NoEntity;
constexpr CallStatus NotFound = CallStatus::NotFound;
constexpr CallStatus Bad = CallStatus::BadCall;

const RealCall kRealCalls[] = {
    // Plain calls; lower case and blanks around.
    {"K1ABC", F, "K", 5, 8, "K1ABC", false},
    {" ve7abc\t", F, "VE", 3, 2, "VE7ABC", false},
    {"ja1xyz", F, "JA", 25, 45, "JA1XYZ", false},
    // A call-area digit after "/" replaces the call's own; the zones follow the new area.
    {"VE7ABC/2", F, "VE", 5, 4, "VE2ABC", false},
    {"K1ABC/4", F, "K", 5, 8, "K4ABC", false},
    {"W1AW/0", F, "K", 4, 7, "W0AW", false},
    {"KH6ABC/7", F, "KH6", 31, 61, "KH7ABC", false},
    {"9A1A/3", F, "9A", 15, 28, "9A3A", false},
    {"S56A/2", F, "S5", 15, 28, "S52A", false},
    // Asiatic and European Russia, both ways; Kaliningrad within Russia's prefixes.
    {"UA9ABC", F, "UA9", 17, 30, "UA9ABC", false},
    {"UA9ABC/1", F, "UA", 16, 29, "UA1ABC", false},
    {"UA1ABC/9", F, "UA9", 17, 30, "UA9ABC", false},
    {"UA0ABC", F, "UA9", 18, 32, "UA0ABC", false},
    {"UA2FZ", F, "UA2", 15, 29, "UA2FZ", false},
    {"R2FAA", F, "UA2", 15, 29, "R2FAA", false},
    {"RK2A", F, "UA", 16, 29, "RK2A", false},
    // Portable prefixes before and after the call; the shorter part is the prefix.
    {"VP2E/K1ABC", F, "VP2E", 8, 11, "VP2E", false},
    {"K1ABC/VP2E", F, "VP2E", 8, 11, "VP2E", false},
    {"K1AB/VP2E", F, "VP2E", 8, 11, "VP2E", false},
    {"VP2E/K1AB", F, "VP2E", 8, 11, "VP2E", false},
    {"KB7G/KH6", F, "KH6", 31, 61, "KH6", false},
    {"F/G4ABC", F, "F", 14, 27, "F", false},
    {"DL/K1ABC/P", F, "DL", 14, 28, "DL", false},
    // Operating suffixes are dropped; maritime and aeronautical mobile have no entity.
    {"DL1ABC/P", F, "DL", 14, 28, "DL1ABC", false},
    {"G4ABC/QRP", F, "G", 14, 27, "G4ABC", false},
    {"OH2BH/M/QRPP", F, "OH", 15, 18, "OH2BH", false},
    {"K1ABC/MM", NoEntity, "", 0, 0, "", false},
    {"G4ABC/AM", NoEntity, "", 0, 0, "", false},
    {"DL/K1ABC/MM", NoEntity, "", 0, 0, "", false},
    // Exact calls win, with their zone overrides, even with two "/".
    {"7O2A", F, "7O", 37, 48, "7O2A", true},
    {"7O1ABC", F, "7O", 21, 39, "7O1ABC", false},
    {"R25EMW", F, "UA", 17, 19, "R25EMW", true},
    {"RA3CQ/9/M", F, "UA", 17, 20, "RA3CQ/9/M", true},
    {"UA9B/1", F, "UA", 16, 29, "UA9B/1", true},
    {"KC4AAA", F, "CE9", 39, 74, "KC4AAA", true},
    {"4U1UN", F, "4U1U", 5, 8, "4U1UN", true},
    // The "*" areas are left out: their prefixes and exact calls alike.
    {"IG9ABC", F, "I", 15, 28, "IG9ABC", false},
    {"IT9ABC", F, "I", 15, 28, "IT9ABC", false},
    {"GM4S", F, "GM", 14, 27, "GM4S", false},
    {"G0FBJ", F, "GM", 14, 27, "G0FBJ", true},
    {"4U1A", F, "OE", 15, 28, "4U1A", true},
    // The 3Y entities: Bouvet and Peter 1 by their exact calls, any other 3Y is Antarctica.
    {"3Y0J", F, "3Y/b", 38, 67, "3Y0J", true},
    {"3Y0X", F, "3Y/p", 12, 72, "3Y0X", true},
    {"3Y0Z", F, "CE9", 13, 73, "3Y0Z", false},
    {"CE9ABC", F, "VP8/h", 13, 73, "CE9ABC", false},
    // Garbage.
    {"", Bad, "", 0, 0, "", false},
    {"   ", Bad, "", 0, 0, "", false},
    {"K1#C", Bad, "", 0, 0, "", false},
    {"K1ABC\xC4", Bad, "", 0, 0, "", false},
    {"/K1ABC", Bad, "", 0, 0, "", false},
    {"K1ABC/", Bad, "", 0, 0, "", false},
    {"K1ABC//P", Bad, "", 0, 0, "", false},
    {"DL/K1ABC/7/X", Bad, "", 0, 0, "", false},
    {"K1ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", Bad, "", 0, 0, "", false},
    {"X5AB", NotFound, "", 0, 0, "X5AB", false},
    {"Q", NotFound, "", 0, 0, "Q", false},
};

class RealCountryFile : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (!FileExists(GetParam()))
      GTEST_SKIP() << GetParam() << " is absent (Debian package hamradio-files is not installed)";
  }
};

TEST_P(RealCountryFile, AwkwardCalls) {
  const CallResolver& resolver = Resolver(GetParam());
  for (const RealCall& c : kRealCalls) {
    SCOPED_TRACE(std::string("call \"") + c.call + "\"");
    CallResult r = resolver.Resolve(c.call);
    ASSERT_EQ(r.status, c.status) << r.message;
    EXPECT_EQ(r.Found(), c.status == F);
    if (c.status == F) {
      ASSERT_NE(r.entity, nullptr);
      EXPECT_EQ(r.primaryPrefix, c.prefix);
      EXPECT_EQ(r.entityName, r.entity->name);
      EXPECT_EQ(r.cqZone, c.cq);
      EXPECT_EQ(r.ituZone, c.itu);
      EXPECT_EQ(r.exactCall, c.exact);
      EXPECT_TRUE(r.message.empty());
    } else {
      EXPECT_EQ(r.entity, nullptr);
      EXPECT_FALSE(r.message.empty());
    }
    EXPECT_EQ(r.lookedUp, c.lookedUp);
  }
}

TEST_P(RealCountryFile, MessagesSayWhatIsWrong) {
  const CallResolver& resolver = Resolver(GetParam());
  struct Case { const char* call; const char* message; } cases[] = {
      {"", "No call sign was given."},
      {"K1#C", "\"K1#C\" is not a call sign: \"#\" is neither a letter, a digit nor \"/\"."},
      {"k1abc/", "\"K1ABC/\" is not a call sign: it begins or ends with \"/\"."},
      {"K1ABC//P", "\"K1ABC//P\" is not a call sign: it has two \"/\" in a row."},
      {"DL/K1ABC/7/X", "\"DL/K1ABC/7/X\" is not a call sign: it has more than one \"/\" besides "
                       "the operating suffixes /P /M /A /B /J /LH /QRP /QRPP."},
      {"k1abc/mm", "K1ABC/MM is maritime mobile and belongs to no DXCC entity."},
      {"G4ABC/AM", "G4ABC/AM is aeronautical mobile and belongs to no DXCC entity."},
      {"X5AB", "No prefix of the country file begins \"X5AB\"."},
      {"K1\x01", "\"K1?\" is not a call sign: \"?\" is neither a letter, a digit nor \"/\"."},
  };
  for (const auto& c : cases) EXPECT_EQ(resolver.Resolve(c.call).message, c.message) << c.call;
  std::string longCall(kMaxCallLength + 1, 'K');
  EXPECT_NE(resolver.Resolve(longCall).message.find("is too long for a call sign (at most 32"),
            std::string::npos);
}

// Every prefix and exact call of a DXCC entity, looked up as a call, finds that entity, unless
// an earlier entity listed the same text (the first keeps it).
TEST_P(RealCountryFile, EveryEntryFindsItsOwnEntity) {
  const CallResolver& resolver = Resolver(GetParam());
  const CountryFile& f = resolver.File();
  std::set<std::string> seen, exactCalls;
  for (const CtyAlias& a : f.aliases)
    if (a.exact && f.entities[a.entity].dxcc) exactCalls.insert(a.text);
  size_t checked = 0;
  for (const CtyAlias& a : f.aliases) {
    if (!f.entities[a.entity].dxcc) continue;
    if (!seen.insert((a.exact ? "=" : "") + a.text).second) continue;
    if (!a.exact && exactCalls.count(a.text)) continue;
    CallResult r = resolver.Resolve(a.text);
    ASSERT_TRUE(r.Found()) << a.text << ": " << r.message;
    ASSERT_EQ(r.entity, &f.entities[a.entity]) << a.text << " is " << r.entityName;
    ASSERT_EQ(r.exactCall, a.exact) << a.text;
    ASSERT_EQ(r.matched, a.text);
    ASSERT_EQ(r.overridden, a.overrides.Any()) << a.text;
    ++checked;
  }
  EXPECT_GT(checked, 20000u);
}

// The resolver's index against a plain std::map longest-prefix search over the same file, on
// calls made of every prefix with random call areas and suffixes.
TEST_P(RealCountryFile, AgreesWithAPlainMapSearch) {
  const CallResolver& resolver = Resolver(GetParam());
  const CountryFile& f = resolver.File();
  std::map<std::string, int> prefixes, exact;
  for (size_t i = 0; i < f.aliases.size(); ++i) {
    const CtyAlias& a = f.aliases[i];
    if (f.entities[a.entity].dxcc)
      (a.exact ? exact : prefixes).emplace(a.text, static_cast<int>(i));
  }
  std::mt19937 rng(7);
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  size_t compared = 0;
  for (const auto& [prefix, alias] : prefixes) {
    for (int n = 0; n < 3; ++n) {
      std::string call = prefix + static_cast<char>('0' + rng() % 10);
      for (unsigned k = 0, len = 1 + rng() % 3; k < len; ++k) call += letters[rng() % 26];
      int expected = -1;
      if (auto e = exact.find(call); e != exact.end()) expected = e->second;
      for (size_t len = call.size(); expected < 0 && len > 0; --len)
        if (auto p = prefixes.find(call.substr(0, len)); p != prefixes.end()) expected = p->second;
      CallResult r = resolver.Resolve(call);
      ASSERT_TRUE(r.Found()) << call;
      ASSERT_EQ(r.matched, f.aliases[expected].text) << call;
      ASSERT_EQ(r.entity, &f.entities[f.aliases[expected].entity]) << call;
      ++compared;
    }
  }
  EXPECT_GT(compared, 20000u);
}

INSTANTIATE_TEST_SUITE_P(CallResolver, RealCountryFile,
                         ::testing::Values(kShippedFile, kDebianFile),
                         [](const auto& info) { return info.index == 0 ? "Shipped" : "Debian"; });

// A small file for the rules the real data does not show: overrides of every kind, a "*" area
// whose prefix is longer than its DXCC entity's, parts of equal length, a duplicate.
const char* const kRules =
    "Canada:                   05:  09:  NA:   44.35:    78.75:     5.0:  VE:\n"
    "    VE,VA,VE7(3)[2],=VE7XYZ<49.25/123.10>{OC}~8.0~,=VE3XX,=VE3XX/P(2);\n"
    "Italy:                    15:  28:  EU:   42.82:   -12.58:    -1.0:  I:\n"
    "    I,IT;\n"
    "Sicily:                   15:  28:  EU:   37.50:   -14.00:    -1.0:  *IT9:\n"
    "    IT9,IT9Z,=IT9ABC,=ZZ9ZZ;\n"
    "Xland:                    01:  01:  AS:   10.00:   -10.00:    -9.5:  X:\n"
    "    X,XY,I;\n"
    "European Russia:          16:  29:  EU:   53.65:   -41.37:    -4.0:  UA:\n"
    "    R,U;\n";

CallResolver RulesResolver() { return CallResolver(ParseCountryFileText(kRules, "rules.dat")); }

TEST(CallResolverRules, OverridesOfEveryKindReplaceTheEntitysValues) {
  CallResolver resolver = RulesResolver();
  CallResult plain = resolver.Resolve("VE1AB");
  ASSERT_TRUE(plain.Found());
  EXPECT_FALSE(plain.overridden);
  EXPECT_EQ(plain.continent, "NA");
  EXPECT_DOUBLE_EQ(plain.position.latNorthDeg, 44.35);
  EXPECT_DOUBLE_EQ(plain.position.lonEastDeg, -78.75);
  EXPECT_DOUBLE_EQ(plain.utcOffsetWest, 5.0);
  EXPECT_DOUBLE_EQ(plain.UtcOffsetEast(), -5.0);

  CallResult r = resolver.Resolve("ve7xyz");
  ASSERT_TRUE(r.Found());
  EXPECT_TRUE(r.overridden);
  EXPECT_TRUE(r.exactCall);
  EXPECT_EQ(r.entityName, "Canada");
  EXPECT_EQ(r.cqZone, 5);  // not overridden
  EXPECT_EQ(r.continent, "OC");
  EXPECT_DOUBLE_EQ(r.position.latNorthDeg, 49.25);
  EXPECT_DOUBLE_EQ(r.position.lonEastDeg, -123.10);
  EXPECT_DOUBLE_EQ(r.utcOffsetWest, 8.0);
  EXPECT_DOUBLE_EQ(r.UtcOffsetEast(), -8.0);

  CallResult east = resolver.Resolve("X1A");
  EXPECT_DOUBLE_EQ(east.UtcOffsetEast(), 9.5);  // the file's -9.5: local = UTC + 9:30
}

TEST(CallResolverRules, TableOfRules) {
  CallResolver resolver = RulesResolver();
  struct Case {
    const char* call;
    CallStatus status;
    const char* entity;
    const char* lookedUp;
    const char* matched;
    int cq;
    const char* why;
  } cases[] = {
      {"IT9XYZ", F, "Italy", "IT9XYZ", "IT", 15, "IT9 and IT9Z are Sicily's (*): IT decides"},
      {"IT9ZZ", F, "Italy", "IT9ZZ", "IT", 15, "the next shorter DXCC prefix after two * ones"},
      {"IT9ABC", F, "Italy", "IT9ABC", "IT", 15, "a * area's exact call is left out"},
      {"ZZ9ZZ", NotFound, "", "ZZ9ZZ", "", 0, "a * area's exact call alone finds nothing"},
      {"I5ABC", F, "Italy", "I5ABC", "I", 15, "a prefix listed twice stays with the first"},
      {"VE3XX/P", F, "Canada", "VE3XX/P", "VE3XX/P", 2, "the exact call with its suffix wins"},
      {"VE3XX/LH", F, "Canada", "VE3XX", "VE3XX", 5, "after dropping the suffix, the exact call"},
      {"VE3XX/QRP/P", F, "Canada", "VE3XX", "VE3XX", 5, "several suffixes are dropped"},
      {"X1AB/VE1A", F, "Xland", "X1AB", "X", 1, "equal parts, neither listed: the first"},
      {"VE1A/X1AB", F, "Canada", "VE1A", "VE", 5, "equal parts, neither listed: the first"},
      {"VE/XY", F, "Canada", "VE", "VE", 5, "equal parts, both listed: the first"},
      {"X1/XY", F, "Xland", "XY", "XY", 1, "equal parts, only the second listed"},
      {"XY/X1", F, "Xland", "XY", "XY", 1, "equal parts, only the first listed"},
      {"RAEM/3", F, "European Russia", "RAEM", "R", 16, "no area digit: looked up as written"},
      {"K1ABC/R", F, "European Russia", "R", "R", 16, "/R is no operating suffix: prefix R"},
      {"VE3XX/2", F, "Canada", "VE2XX", "VE", 5, "the area change is no exact call"},
      {"VE3AB/7", F, "Canada", "VE7AB", "VE7", 3, "the area change takes the area's zones"},
      {"I/VE7ABC", F, "Italy", "I", "I", 15, "a bare country prefix"},
      {"IT9/VE7ABC", F, "Italy", "IT9", "IT", 15, "a * prefix as the portable prefix"},
      {"Q/VE7ABC", NotFound, "", "Q", "", 0, "an unknown portable prefix"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.call) + ": " + c.why);
    CallResult r = resolver.Resolve(c.call);
    ASSERT_EQ(r.status, c.status) << r.message;
    EXPECT_EQ(r.entityName, c.entity);
    EXPECT_EQ(r.lookedUp, c.lookedUp);
    EXPECT_EQ(r.matched, c.matched);
    EXPECT_EQ(r.cqZone, c.cq);
  }
}

TEST(CallResolverRules, EveryOperatingSuffixIsDropped) {
  CallResolver resolver = RulesResolver();
  for (const char* suffix : {"P", "M", "A", "B", "J", "LH", "QRP", "QRPP"}) {
    CallResult r = resolver.Resolve(std::string("VE7ABC/") + suffix);
    ASSERT_TRUE(r.Found()) << suffix;
    EXPECT_EQ(r.lookedUp, "VE7ABC") << suffix;
    EXPECT_EQ(r.cqZone, 3) << suffix;
  }
  // Other short parts are portable prefixes, not suffixes.
  for (const char* other : {"QRPPP", "PM", "LHX", "AM1"})
    EXPECT_EQ(resolver.Resolve(std::string("VE7ABC/") + other).lookedUp, other) << other;
}

// The call-area digit is the first digit after the nationality part: one letter for the
// single-letter ITU series followed by a digit, else two characters.
TEST(CallResolverRules, CallAreaDigit) {
  CountryFile f = ParseCountryFileText(
      "Everywhere:  01:  01:  EU:  0.0:  0.0:  0.0:  A:\n"
      "    A,B,F,G,I,K,M,N,R,W,2,3,4,9,S,U,V,E,T;\n", "all.dat");
  CallResolver resolver(std::move(f));
  struct Case { const char* call; const char* lookedUp; } cases[] = {
      {"K1ABC/4", "K4ABC"},   {"W1AW/0", "W0AW"},     {"N1A/2", "N2A"},
      {"G4ABC/8", "G8ABC"},   {"M0ABC/3", "M3ABC"},   {"F5ABC/1", "F1ABC"},
      {"I1ABC/0", "I0ABC"},   {"R1AB/9", "R9AB"},     {"B1AB/2", "B2AB"},
      {"KH6ABC/7", "KH7ABC"}, {"UA9ABC/1", "UA1ABC"}, {"VE7ABC/2", "VE2ABC"},
      {"9A1A/3", "9A3A"},     {"S56A/2", "S52A"},     {"E73A/5", "E75A"},
      {"T77C/1", "T71C"},     {"2E0ABC/1", "2E1ABC"}, {"3DA0XX/1", "3DA1XX"},
      {"4X1AB/6", "4X6AB"},   {"RAEM/3", "RAEM"},     {"K/4", "K"},
  };
  for (const auto& c : cases) {
    CallResult r = resolver.Resolve(c.call);
    ASSERT_TRUE(r.Found()) << c.call << ": " << r.message;
    EXPECT_EQ(r.lookedUp, c.lookedUp) << c.call;
  }
}

TEST(CallResolverRules, EmptyFileFindsNothingAndNeverFails) {
  CallResolver resolver(ParseCountryFileText("", "empty.dat"));
  for (const char* call : {"K1ABC", "VE7ABC/2", "F/G4ABC", "K1ABC/P", "A"}) {
    CallResult r = resolver.Resolve(call);
    EXPECT_EQ(r.status, NotFound) << call;
    EXPECT_FALSE(r.message.empty());
  }
  EXPECT_EQ(resolver.Resolve("K1ABC/MM").status, NoEntity);
}

}  // namespace
}  // namespace kestrel
