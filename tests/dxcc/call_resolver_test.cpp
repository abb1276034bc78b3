#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iostream>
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

// Real calls through the real country files. prefix is the entity's primary prefix, dxcc its
// DXCC number; cq and itu are the zones after overrides; lookedUp is the text whose exact
// entry or prefix decided.
struct RealCall {
  const char* call;
  CallStatus status;
  const char* prefix;
  int dxcc, cq, itu;
  const char* lookedUp;
  bool exact;
};

constexpr CallStatus F = CallStatus::Found;
constexpr CallStatus NoEntity = CallStatus::NoEntity;
constexpr CallStatus NotFound = CallStatus::NotFound;
constexpr CallStatus Bad = CallStatus::BadCall;

const RealCall kRealCalls[] = {
    // Plain calls; lower case and blanks around.
    {"K1ABC", F, "K", 291, 5, 8, "K1ABC", false},
    {" ve7abc\t", F, "VE", 1, 3, 2, "VE7ABC", false},
    {"ja1xyz", F, "JA", 339, 25, 45, "JA1XYZ", false},
    // A call-area digit after "/" replaces the call's own; the zones follow the new area.
    {"VE7ABC/2", F, "VE", 1, 5, 4, "VE2ABC", false},
    {"K1ABC/4", F, "K", 291, 5, 8, "K4ABC", false},
    {"W1AW/0", F, "K", 291, 4, 7, "W0AW", false},
    {"9A1A/3", F, "9A", 497, 15, 28, "9A3A", false},
    {"S56A/2", F, "S5", 499, 15, 28, "S52A", false},
    // A US possession's call with an area after it is in that US call area, with its zones.
    {"KH6ABC/7", F, "K", 291, 3, 6, "K7ABC", false},
    {"KH2ABC/6", F, "K", 291, 3, 6, "K6ABC", false},
    {"AH0ABC/6", F, "K", 291, 3, 6, "K6ABC", false},
    {"KH6ABC/0", F, "K", 291, 4, 7, "K0ABC", false},
    {"KL7ABC/1", F, "K", 291, 5, 8, "K1ABC", false},
    // Guantanamo Bay is KG4 with a two-letter suffix only.
    {"KG4AB", F, "KG4", 105, 8, 11, "KG4AB", false},
    {"KG4A", F, "K", 291, 5, 8, "KG4A", false},
    {"KG4AAA", F, "K", 291, 5, 8, "KG4AAA", false},
    {"KG4AB/P", F, "KG4", 105, 8, 11, "KG4AB", false},
    {"W1AW/KG4", F, "KG4", 105, 8, 11, "W1AW/KG4", true},
    {"KG4/N0CALL", F, "KG4", 105, 8, 11, "KG4", false},
    // Asiatic and European Russia, both ways; Kaliningrad within Russia's prefixes.
    {"UA9ABC", F, "UA9", 15, 17, 30, "UA9ABC", false},
    {"UA9ABC/1", F, "UA", 54, 16, 29, "UA1ABC", false},
    {"UA1ABC/9", F, "UA9", 15, 17, 30, "UA9ABC", false},
    {"UA0ABC", F, "UA9", 15, 18, 32, "UA0ABC", false},
    {"UA2FZ", F, "UA2", 126, 15, 29, "UA2FZ", false},
    {"R2FAA", F, "UA2", 126, 15, 29, "R2FAA", false},
    {"RK2A", F, "UA", 54, 16, 29, "RK2A", false},
    // Where the station is: a prefix before or after the call, an entity's primary prefix on
    // either side, a second call (the host station's).
    {"VP2E/K1ABC", F, "VP2E", 12, 8, 11, "VP2E", false},
    {"K1ABC/VP2E", F, "VP2E", 12, 8, 11, "VP2E", false},
    {"K1AB/VP2E", F, "VP2E", 12, 8, 11, "VP2E", false},
    {"VP2E/K1AB", F, "VP2E", 12, 8, 11, "VP2E", false},
    {"KB7G/KH6", F, "KH6", 110, 31, 61, "KH6", false},
    {"F/G4ABC", F, "F", 227, 14, 27, "F", false},
    {"DL/K1ABC/P", F, "DL", 230, 14, 28, "DL", false},
    {"W1AW/CE0Y", F, "CE0Y", 47, 12, 63, "CE0Y", false},
    {"CE0Y/W1AW", F, "CE0Y", 47, 12, 63, "CE0Y", false},
    {"9A1A/VK9N", F, "VK9N", 189, 32, 60, "VK9N", false},
    {"W1AW/VK9N", F, "VK9N", 189, 32, 60, "VK9N", false},
    {"HC2AO/DL", F, "DL", 230, 14, 28, "DL", false},
    {"OD5LM/BY1AB", F, "BY", 318, 24, 44, "BY1AB", false},
    {"C6A/9H5A", F, "C6", 60, 8, 11, "C6A", false},
    {"9H5A/C6A", F, "C6", 60, 8, 11, "C6A", false},
    {"N0CALL/P/YV7", F, "YV", 148, 9, 12, "YV7", false},
    {"W3ABC/KC4", F, "CE9", 13, 13, 74, "KC4", false},
    // Indicators say how the station works, not where: dropped wherever they stand.
    {"DL1ABC/P", F, "DL", 230, 14, 28, "DL1ABC", false},
    {"G4ABC/QRP", F, "G", 223, 14, 27, "G4ABC", false},
    {"OH2BH/M/QRPP", F, "OH", 224, 15, 18, "OH2BH", false},
    {"W1AW/R", F, "K", 291, 5, 8, "W1AW", false},
    {"LU1ABC/F", F, "LU", 100, 13, 14, "LU1ABC", false},
    {"LU7AB/G", F, "LU", 100, 13, 14, "LU7AB", false},
    {"DH1TW/NOT", F, "DL", 230, 14, 28, "DH1TW", false},
    {"DH1TW/BUX", F, "DL", 230, 14, 28, "DH1TW", false},
    {"IU0TEY/SUB", F, "I", 248, 15, 28, "IU0TEY", false},
    {"DH1TW/BCN", F, "DL", 230, 14, 28, "DH1TW", false},
    {"OH6Q/S", F, "OH", 224, 15, 18, "OH6Q", false},
    {"DH1TW/YL", F, "DL", 230, 14, 28, "DH1TW", false},
    {"7Z1ST/M/ND", F, "HZ", 378, 21, 39, "7Z1ST", false},
    {"GB90RSGB/70", F, "G", 223, 14, 27, "GB90RSGB", false},
    {"TC50TRAB/34K", F, "TA", 390, 20, 39, "TC50TRAB", false},
    // Maritime and aeronautical mobile have no entity.
    {"K1ABC/MM", NoEntity, "", 0, 0, 0, "", false},
    {"G4ABC/AM", NoEntity, "", 0, 0, 0, "", false},
    {"DL/K1ABC/MM", NoEntity, "", 0, 0, 0, "", false},
    {"K1ABC/MM/P", NoEntity, "", 0, 0, 0, "", false},
    {"MM/N0CALL", F, "GM", 279, 14, 27, "MM", false},
    // Exact calls win, with their zone overrides, even with two "/".
    {"7O2A", F, "7O", 492, 37, 48, "7O2A", true},
    {"7O1ABC", F, "7O", 492, 21, 39, "7O1ABC", false},
    {"R25EMW", F, "UA", 54, 17, 19, "R25EMW", true},
    {"RA3CQ/9/M", F, "UA", 54, 17, 20, "RA3CQ/9/M", true},
    {"UA9B/1", F, "UA", 54, 16, 29, "UA9B/1", true},
    {"KC4AAA", F, "CE9", 13, 39, 74, "KC4AAA", true},
    {"4U1UN", F, "4U1U", 289, 5, 8, "4U1UN", true},
    {"FR/F5NHJ/E", F, "FT/j", 124, 39, 53, "FR/F5NHJ/E", true},
    // The "*" areas count for their DXCC entity, with the area's own zones.
    {"IG9ABC", F, "I", 248, 33, 37, "IG9ABC", false},
    {"IT9ABC", F, "I", 248, 15, 28, "IT9ABC", false},
    {"GM4S", F, "GM", 279, 14, 27, "GM4S", true},
    {"G0FBJ", F, "GM", 279, 14, 27, "G0FBJ", true},
    {"4U1A", F, "OE", 206, 15, 28, "4U1A", true},
    // The 3Y entities: Bouvet and Peter 1 by their exact calls, any other 3Y is Antarctica.
    {"3Y0J", F, "3Y/b", 24, 38, 67, "3Y0J", true},
    {"3Y0X", F, "3Y/p", 199, 12, 72, "3Y0X", true},
    {"3Y0Z", F, "CE9", 13, 13, 73, "3Y0Z", false},
    {"CE9ABC", F, "VP8/h", 241, 13, 73, "CE9ABC", false},
    // Not calls: garbage, and texts without the shape of a call.
    {"", Bad, "", 0, 0, 0, "", false},
    {"   ", Bad, "", 0, 0, 0, "", false},
    {"K1#C", Bad, "", 0, 0, 0, "", false},
    {"K1ABC\xC4", Bad, "", 0, 0, 0, "", false},
    {"/K1ABC", Bad, "", 0, 0, 0, "", false},
    {"K1ABC/", Bad, "", 0, 0, 0, "", false},
    {"K1ABC//P", Bad, "", 0, 0, 0, "", false},
    {"K1ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", Bad, "", 0, 0, 0, "", false},
    {"AB12CD34EF56GH78IJ90", Bad, "", 0, 0, 0, "", false},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF", Bad, "", 0, 0, 0, "", false},
    {"N0", Bad, "", 0, 0, 0, "", false},
    {"Q", Bad, "", 0, 0, 0, "", false},
    {"OZ/JO85", Bad, "", 0, 0, 0, "", false},
    {"X5AB", NotFound, "", 0, 0, 0, "X5AB", false},
    {"Q/K1ABC", NotFound, "", 0, 0, 0, "Q", false},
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
      EXPECT_EQ(r.dxcc, c.dxcc);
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

// Other people's published expectations, where the country file agrees with them: the DXCC
// number (and the CQ zone where they give one; 0: not given).
//  - @ham2k/lib-country-files, the tests of src/lib/analyzeFromCountryFile (MIT licence,
//    (c) Sebastian Delmont KI2D)
//  - pyhamtools, test/test_callinfo.py (MIT licence, (c) Tobias Wellnitz DH1TW); its cases for
//    Club Log's data too where the country file gives the same entity
struct PeerCase {
  const char* call;
  int dxcc, cq;
};
const PeerCase kHam2kCases[] = {
    {"KI2D", 291, 0},         {"KP3Z", 202, 8},         {"KP3RK", 291, 5},
    {"SV2/SV1RP/T", 180, 0},  {"N6RANDOM", 291, 3},     {"N0RANDOM", 291, 4},
    {"N2RANDOM", 291, 5},     {"UQ9X", 130, 0},         {"UQ9Q", 130, 0},
    {"VP2EAAA", 12, 0},       {"IG9AAA", 248, 0},       {"IH9YMC", 248, 0},
    {"II0OGB", 248, 0},       {"IT4LY", 248, 0},        {"TA9IOTA", 390, 0},
    {"4U1A", 206, 0},         {"KG4AB", 105, 0},        {"KG4A", 291, 0},
    {"KG4ABC", 291, 0},       {"KG4/N0CALL", 105, 0},   {"KG4/KG4ABC", 105, 0},
    {"VP2V/N0CALL", 65, 0},   {"F/FR1FF", 227, 0},      {"MM/N0CALL", 279, 0},
    {"KL7SANTA", 6, 1},       {"KL7CX", 291, 4},
};
const PeerCase kPyhamtoolsCases[] = {
    {"DH1TW", 230, 14},       {"DH1TW/QRP", 230, 14},   {"DH1TW/QRPP", 230, 14},
    {"DH1TW/BCN", 230, 14},   {"DH1TW/LH", 230, 14},    {"HC2AO/DL", 230, 14},
    {"DH1TW/P", 230, 14},     {"DH1TW/5", 230, 14},     {"DH1TW/M", 230, 14},
    {"DH1TW/B", 230, 14},     {"DL/HC2AO", 230, 14},    {"9H5A/C6A", 60, 8},
    {"C6A/9H5A", 60, 8},      {"DH1TW/NOT", 230, 14},   {"VK9DLX/NOT", 147, 30},
    {"DH1TW/UNI", 230, 14},   {"DH1TW/BUX", 230, 14},   {"7N1PRD/0", 339, 25},
    {"SV8GXQ/P/QRP", 236, 20}, {"8J1H90T", 339, 25},    {"TI5N5BEK", 308, 7},
    {"DP44N44T", 230, 14},    {"VK9DNX", 189, 32},      {"VK9DWX", 303, 30},
};

TEST_P(RealCountryFile, PeersPublishedCases) {
  const CallResolver& resolver = Resolver(GetParam());
  std::vector<PeerCase> cases(std::begin(kHam2kCases), std::end(kHam2kCases));
  cases.insert(cases.end(), std::begin(kPyhamtoolsCases), std::end(kPyhamtoolsCases));
  for (const PeerCase& c : cases) {
    CallResult r = resolver.Resolve(c.call);
    ASSERT_TRUE(r.Found()) << c.call << ": " << r.message;
    EXPECT_EQ(r.dxcc, c.dxcc) << c.call << " is " << r.entityName;
    if (c.cq) EXPECT_EQ(r.cqZone, c.cq) << c.call;
  }
  // Theirs too: no call in a locator or a Q code; maritime mobile has no entity.
  for (const char* bad : {"OZ/JO85", "QRM"}) EXPECT_EQ(resolver.Resolve(bad).status, Bad) << bad;
  EXPECT_EQ(resolver.Resolve("DH1TW/MM").status, NoEntity);
}

TEST_P(RealCountryFile, MessagesSayWhatIsWrong) {
  const CallResolver& resolver = Resolver(GetParam());
  struct Case { const char* call; const char* message; } cases[] = {
      {"", "No call sign was given."},
      {"K1#C", "\"K1#C\" is not a call sign: \"#\" is neither a letter, a digit nor \"/\"."},
      {"k1abc/", "\"K1ABC/\" is not a call sign: it begins or ends with \"/\"."},
      {"K1ABC//P", "\"K1ABC//P\" is not a call sign: it has two \"/\" in a row."},
      {"n0", "\"N0\" is not a call sign: it does not have the shape of one (a prefix, a digit "
             "and a suffix, as in W1AW, 9A1A or 2E0ABC)."},
      {"OZ/JO85", "\"OZ/JO85\" is not a call sign: none of its parts has the shape of one (a "
                  "prefix, a digit and a suffix, as in W1AW, 9A1A or 2E0ABC)."},
      {"Q/K1ABC", "No prefix of the country file begins \"Q\"."},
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

// The DXCC entity an entity's calls belong to: itself, or for a "*" area the DXCC entity of
// the same number.
const CtyEntity& DxccEntityOf(const CountryFile& f, const CtyEntity& e) {
  if (e.dxccEntity) return e;
  for (const CtyEntity& d : f.entities)
    if (d.dxccEntity && d.dxccNumber == e.dxccNumber) return d;
  ADD_FAILURE() << e.name << " has no DXCC entity";
  return e;
}

// Every entity of the file, "*" areas too, has an ADIF DXCC number, and no two DXCC entities
// share one.
TEST_P(RealCountryFile, EveryEntityHasItsDxccNumber) {
  const CountryFile& f = Resolver(GetParam()).File();
  std::map<int, std::string> owner;
  for (const CtyEntity& e : f.entities) {
    EXPECT_GT(e.dxccNumber, 0) << e.name << " (" << e.primaryPrefix << ")";
    if (e.dxccEntity) EXPECT_TRUE(owner.emplace(e.dxccNumber, e.name).second) << e.name;
  }
  for (const CtyEntity& e : f.entities)
    if (!e.dxccEntity) EXPECT_TRUE(owner.count(e.dxccNumber)) << e.name;
}

// Every prefix (as it would stand before a call) and exact call of the file finds its entity,
// or for a "*" area the area's DXCC entity and names the area, unless an earlier entity
// listed the same text (the first keeps it).
TEST_P(RealCountryFile, EveryEntryFindsItsOwnEntity) {
  const CallResolver& resolver = Resolver(GetParam());
  const CountryFile& f = resolver.File();
  std::set<std::string> seen, exactCalls;
  for (const CtyAlias& a : f.aliases)
    if (a.exact) exactCalls.insert(a.text);
  size_t checked = 0;
  for (const CtyAlias& a : f.aliases) {
    if (!seen.insert((a.exact ? "=" : "") + a.text).second) continue;
    if (!a.exact && exactCalls.count(a.text)) continue;
    const CtyEntity& listed = f.entities[a.entity];
    const CtyEntity& dxcc = DxccEntityOf(f, listed);
    CallResult r = a.exact ? resolver.Resolve(a.text) : resolver.ResolvePrefix(a.text);
    ASSERT_TRUE(r.Found()) << a.text << ": " << r.message;
    ASSERT_EQ(r.entity, &dxcc) << a.text << " is " << r.entityName;
    ASSERT_EQ(r.dxcc, listed.dxccNumber) << a.text;
    ASSERT_EQ(r.area, &listed == &dxcc ? std::string_view() : std::string_view(listed.name)) << a.text;
    ASSERT_EQ(r.exactCall, a.exact) << a.text;
    ASSERT_EQ(r.matched, a.text);
    ASSERT_EQ(r.cqZone, a.overrides.cqZone.value_or(listed.cqZone)) << a.text;
    ASSERT_EQ(r.overridden, a.overrides.Any() || &listed != &dxcc) << a.text;
    ++checked;
  }
  EXPECT_GT(checked, 20000u);
}

// The resolver's index against a plain std::map longest-prefix search over the same file, on
// calls made of every prefix with random call areas and suffixes (those with the shape of a
// call; KG4 stands for Guantanamo Bay only before a two-letter suffix).
TEST_P(RealCountryFile, AgreesWithAPlainMapSearch) {
  const CallResolver& resolver = Resolver(GetParam());
  const CountryFile& f = resolver.File();
  std::map<std::string, int> prefixes, exact;
  for (size_t i = 0; i < f.aliases.size(); ++i) {
    const CtyAlias& a = f.aliases[i];
    (a.exact ? exact : prefixes).emplace(a.text, static_cast<int>(i));
  }
  std::mt19937 rng(7);
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  size_t compared = 0;
  for (const auto& [prefix, alias] : prefixes) {
    for (int n = 0; n < 3; ++n) {
      std::string call = prefix + static_cast<char>('0' + rng() % 10);
      for (unsigned k = 0, len = 1 + rng() % 3; k < len; ++k) call += letters[rng() % 26];
      if (!HasCallShape(call)) continue;
      const bool usKg4 = call.rfind("KG4", 0) == 0 &&
                         !(call.size() == 5 && std::isalpha(call[3]) && std::isalpha(call[4]));
      int expected = -1;
      if (auto e = exact.find(call); e != exact.end()) expected = e->second;
      for (size_t len = usKg4 ? 2 : call.size(); expected < 0 && len > 0; --len)
        if (auto p = prefixes.find(call.substr(0, len)); p != prefixes.end()) expected = p->second;
      CallResult r = resolver.Resolve(call);
      ASSERT_TRUE(r.Found()) << call;
      ASSERT_EQ(r.matched, f.aliases[expected].text) << call;
      ASSERT_EQ(r.entity, &DxccEntityOf(f, f.entities[f.aliases[expected].entity])) << call;
      ++compared;
    }
  }
  EXPECT_GT(compared, 20000u);
}

// The file's own answers for its "/" calls: each exact call that holds a "/" is taken out of
// the file, and the resolver, with the file that no longer lists it, should still find the
// file's DXCC entity by its rules. Measured by form (what follows the last "/"); the floors are
// a little below what the rules reach on the files of 2023 and 2026 (92 % of all).
TEST_P(RealCountryFile, FindsTheEntityOfSlashCallsTakenOutOfTheFile) {
  CountryFile held = Resolver(GetParam()).File();
  std::vector<std::pair<std::string, int>> calls;  // call, its DXCC number
  std::set<std::string> seen;
  std::vector<CtyAlias> kept;
  for (CtyAlias& a : held.aliases) {
    if (a.exact && a.text.find('/') != std::string::npos) {
      if (seen.insert(a.text).second) calls.emplace_back(a.text, held.entities[a.entity].dxccNumber);
    } else {
      kept.push_back(std::move(a));
    }
  }
  held.aliases = std::move(kept);
  const CallResolver resolver(std::move(held));
  auto formOf = [](const std::string& call) {
    const std::string last = call.substr(call.rfind('/') + 1);
    const bool letters = std::all_of(last.begin(), last.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    if (letters) return last.size() == 1 ? 0 : 1;
    return last.size() == 1 ? 2 : 3;
  };
  const char* const names[] = {"one letter", "several letters", "digit", "other"};
  const double floors[] = {0.92, 0.95, 0.92, 0.45};
  int total[4] = {}, right[4] = {};
  for (const auto& [call, dxcc] : calls) {
    const int form = formOf(call);
    ++total[form];
    right[form] += resolver.Resolve(call).dxcc == dxcc;
  }
  int all = 0, allRight = 0;
  for (int form = 0; form < 4; ++form) {
    ASSERT_GT(total[form], 100) << names[form];
    const double share = static_cast<double>(right[form]) / total[form];
    std::cout << names[form] << ": " << right[form] << " of " << total[form] << " ("
              << 100 * share << " %)\n";
    EXPECT_GE(share, floors[form]) << names[form];
    all += total[form];
    allRight += right[form];
  }
  std::cout << "all: " << allRight << " of " << all << "\n";
  EXPECT_GE(static_cast<double>(allRight) / all, 0.90);
}

// AD1C's full file lists some exact calls only under a "*" area: they find the area's DXCC
// entity, not the entity their prefix would say (IT9CKA/CA is no Chilean).
TEST(CallResolverDebian, ExactCallsListedOnlyUnderAnAreaFindItsEntity) {
  if (!FileExists(kDebianFile)) GTEST_SKIP() << kDebianFile << " is absent (Debian package hamradio-files)";
  const CallResolver& resolver = Resolver(kDebianFile);
  const CountryFile& f = resolver.File();
  size_t checked = 0;
  for (const CtyAlias& a : f.aliases) {
    const CtyEntity& area = f.entities[a.entity];
    if (area.dxccEntity || !a.exact) continue;
    const CallResult r = resolver.Resolve(a.text);
    ASSERT_TRUE(r.Found()) << a.text;
    EXPECT_EQ(r.dxcc, area.dxccNumber) << a.text << " is " << r.entityName;
    ++checked;
  }
  EXPECT_GT(checked, 100u);
  const CallResult r = resolver.Resolve("IT9CKA/CA");
  EXPECT_EQ(r.entityName, "Italy");
  EXPECT_EQ(r.area, "Sicily");
  EXPECT_TRUE(r.exactCall);
}

INSTANTIATE_TEST_SUITE_P(CallResolver, RealCountryFile,
                         ::testing::Values(kShippedFile, kDebianFile),
                         [](const auto& info) { return info.index == 0 ? "Shipped" : "Debian"; });

// A small file for the rules the real data does not show: overrides of every kind, a "*" area
// whose prefix is longer than its DXCC entity's, a "*" area of no known DXCC entity, parts of
// equal length, a duplicate, an entity with a single numbered prefix.
const char* const kRules =
    "Canada:                   05:  09:  NA:   44.35:    78.75:     5.0:  VE:\n"
    "    VE,VA,VE7(3)[2],=VE7XYZ<49.25/123.10>{OC}~8.0~,=VE3XX,=VE3XX/P(2);\n"
    "Italy:                    15:  28:  EU:   42.82:   -12.58:    -1.0:  I:\n"
    "    I,IT;\n"
    "Sicily:                   15:  28:  EU:   37.50:   -14.00:    -1.0:  *IT9:\n"
    "    IT9,IT9Z(33),=IT9ABC,=ZZ9ZZ;\n"
    "Xland:                    01:  01:  AS:   10.00:   -10.00:    -9.5:  X:\n"
    "    X,XY,I;\n"
    "Zarea:                    02:  02:  AS:   20.00:   -20.00:    -9.0:  *XZ:\n"
    "    XZ,=X1XX;\n"
    "European Russia:          16:  29:  EU:   53.65:   -41.37:    -4.0:  UA:\n"
    "    R,U;\n"
    "Yland:                    03:  03:  AF:    1.00:    -1.00:    -1.0:  YY1:\n"
    "    YY1;\n";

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
      {"IT9XYZ", F, "Italy", "IT9XYZ", "IT9", 15, "Sicily's IT9 (*) finds Italy"},
      {"IT9ZZ", F, "Italy", "IT9ZZ", "IT9Z", 33, "the area's prefix keeps its own overrides"},
      {"IT9ABC", F, "Italy", "IT9ABC", "IT9ABC", 15, "a * area's exact call finds its entity"},
      {"ZZ9ZZ", F, "Italy", "ZZ9ZZ", "ZZ9ZZ", 15, "even where no prefix would"},
      {"XZ1AB", F, "Xland", "XZ1AB", "X", 1, "a * area of no known DXCC number is left out"},
      {"X1XX", F, "Xland", "X1XX", "X", 1, "its exact calls too"},
      {"I5ABC", F, "Italy", "I5ABC", "I", 15, "a prefix listed twice stays with the first"},
      {"VE3XX/P", F, "Canada", "VE3XX/P", "VE3XX/P", 2, "the exact call with its suffix wins"},
      {"VE3XX/LH", F, "Canada", "VE3XX", "VE3XX", 5, "after dropping the indicator, the exact call"},
      {"VE3XX/QRP/P", F, "Canada", "VE3XX", "VE3XX", 5, "several indicators are dropped"},
      {"VE3XX/P/QRP", F, "Canada", "VE3XX/P", "VE3XX/P", 2, "what is left may be an exact call"},
      {"X1AB/VE1A", F, "Canada", "VE1A", "VE", 5, "two calls: the second is the station's place"},
      {"VE1A/X1AB", F, "Xland", "X1AB", "X", 1, "two calls: the second is the station's place"},
      {"X1A/VE1AB", F, "Xland", "X1A", "X", 1, "three characters beside a longer call: a place"},
      {"VE1AB/X1A", F, "Xland", "X1A", "X", 1, "three characters beside a longer call: a place"},
      {"VE1AB/VE", F, "Canada", "VE", "VE", 5, "letters after the call that are a primary prefix"},
      {"UA1AB/VE", F, "Canada", "VE", "VE", 5, "letters after the call that are a primary prefix"},
      {"VE1AB/UA", F, "European Russia", "UA", "UA", 16, "a primary prefix the file does not list"},
      {"UA1AB/VA", F, "European Russia", "UA1AB", "U", 16, "VA is no primary prefix: an indicator"},
      {"VE7ABC/X", F, "Canada", "VE7ABC", "VE7", 3, "one letter is an indicator"},
      {"VE7ABC/XY", F, "Canada", "VE7ABC", "VE7", 3, "XY is no primary prefix: an indicator"},
      {"VE7ABC/Q1", F, "Canada", "VE7ABC", "VE7", 3, "a part the file does not know: an indicator"},
      {"Q1/VE7ABC", NotFound, "", "Q1", "", 0, "an unknown prefix before the call is said"},
      {"VE3AB/7", F, "Canada", "VE7AB", "VE7", 3, "the area change takes the area's zones"},
      {"VE3XX/2", F, "Canada", "VE2XX", "VE", 5, "the area change is no exact call"},
      {"YY1AB/2", F, "Yland", "YY1AB", "YY1", 3, "an area the file has no prefix for"},
      {"VE3AB/X/7", F, "Canada", "VE7AB", "VE7", 3, "an indicator before the area"},
      {"XY/VE3AB/7", F, "Xland", "XY", "XY", 1, "a place decides before an area"},
      {"I/VE7ABC", F, "Italy", "I", "I", 15, "a bare country prefix"},
      {"IT9/VE7ABC", F, "Italy", "IT9", "IT9", 15, "a * prefix as the portable prefix"},
      {"VE7ABC/MM/X", NoEntity, "", "", "", 0, "maritime mobile before an indicator"},
      {"RAEM/3", Bad, "", "", "", 0, "no part with the shape of a call"},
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

// A "*" area's calls name their DXCC entity and number, and the area with its own values.
TEST(CallResolverRules, AreaCallsNameTheirEntityAndTheArea) {
  CallResolver resolver = RulesResolver();
  CallResult r = resolver.Resolve("IT9XYZ");
  ASSERT_TRUE(r.Found()) << r.message;
  EXPECT_EQ(r.entityName, "Italy");
  EXPECT_EQ(r.primaryPrefix, "I");
  EXPECT_EQ(r.dxcc, 248);
  EXPECT_EQ(r.area, "Sicily");
  EXPECT_TRUE(r.overridden);
  EXPECT_DOUBLE_EQ(r.position.latNorthDeg, 37.50);
  EXPECT_DOUBLE_EQ(r.position.lonEastDeg, 14.00);

  CallResult italy = resolver.Resolve("I5ABC");
  EXPECT_TRUE(italy.area.empty());
  EXPECT_FALSE(italy.overridden);
  EXPECT_DOUBLE_EQ(italy.position.latNorthDeg, 42.82);

  CallResult unknown = resolver.Resolve("X1ABC");  // Xland's X has no DXCC number
  ASSERT_TRUE(unknown.Found());
  EXPECT_EQ(unknown.dxcc, 0);
}

TEST(CallResolverRules, IndicatorsAreDropped) {
  CallResolver resolver = RulesResolver();
  for (const char* indicator : {"P", "M", "A", "B", "J", "R", "D", "LH", "QRP", "QRPP", "YL", "NOT",
                                "BCN", "QRPPP", "PM", "LHX", "70", "2024"}) {
    CallResult r = resolver.Resolve(std::string("VE7ABC/") + indicator);
    ASSERT_TRUE(r.Found()) << indicator << ": " << r.message;
    EXPECT_EQ(r.lookedUp, "VE7ABC") << indicator;
    EXPECT_EQ(r.cqZone, 3) << indicator;
  }
}

// The call-area digit is the first digit after the nationality part: one letter for the
// single-letter ITU series followed by a digit, else two characters; a US possession's call
// moves to the US call area of the digit.
TEST(CallResolverRules, CallAreaDigit) {
  CountryFile f = ParseCountryFileText(
      "Everywhere:  01:  01:  EU:  0.0:  0.0:  0.0:  A:\n"
      "    A,B,F,G,I,K,M,N,R,W,2,3,4,9,S,U,V,E,T;\n", "all.dat");
  CallResolver resolver(std::move(f));
  struct Case { const char* call; const char* lookedUp; } cases[] = {
      {"K1ABC/4", "K4ABC"},   {"W1AW/0", "W0AW"},     {"N1A/2", "N2A"},
      {"G4ABC/8", "G8ABC"},   {"M0ABC/3", "M3ABC"},   {"F5ABC/1", "F1ABC"},
      {"I1ABC/0", "I0ABC"},   {"R1AB/9", "R9AB"},     {"B1AB/2", "B2AB"},
      {"KA1ABC/6", "KA6ABC"}, {"AA1AB/6", "AA6AB"},   {"KG4ABC/5", "KG5ABC"},
      {"KH6ABC/7", "K7ABC"},  {"KH6ABC/0", "K0ABC"},  {"AL7X/1", "K1X"},
      {"NP4A/4", "K4A"},      {"WH6ABC/6", "K6ABC"},  {"KP4AB/1", "K1AB"},
      {"AP2ABC/1", "AP1ABC"}, {"UA9ABC/1", "UA1ABC"}, {"VE7ABC/2", "VE2ABC"},
      {"9A1A/3", "9A3A"},     {"S56A/2", "S52A"},     {"E73A/5", "E75A"},
      {"T77C/1", "T71C"},     {"2E0ABC/1", "2E1ABC"}, {"3DA0XX/1", "3DA1XX"},
      {"4X1AB/6", "4X6AB"},
  };
  for (const auto& c : cases) {
    CallResult r = resolver.Resolve(c.call);
    ASSERT_TRUE(r.Found()) << c.call << ": " << r.message;
    EXPECT_EQ(r.lookedUp, c.lookedUp) << c.call;
  }
}

TEST(CallResolverRules, ShapeOfACall) {
  struct Case { const char* part; bool call; } cases[] = {
      {"W1AW", true},      {"K1A", true},          {"9A1A", true},        {"2E0ABC", true},
      {"3DA0XX", true},    {"4U1ITU", true},       {"E73A", true},        {"GB90RSGB", true},
      {"8J130TAM", true},  {"A60STAYHOME", true},  {"AX2000", true},      {"VP9400", true},
      {"J42004", true},    {"8J1H90T", true},      {"TI5N5BEK", true},    {"DP44N44T", true},
      {"N6RANDOM", true},  {"CE0Y", true},         {"N0", false},         {"KH6", false},
      {"EU25", false},     {"ZL75", false},        {"RAEM", false},       {"QRP", false},
      {"P", false},        {"70", false},          {"", false},           {"AB12CD34EF", false},
      {"AB12CD34EF56GH78IJ90", false},             {"ABCD1EF", false},    {"W1ABCDEFGHI", false},
      {"W123456A", false}, {"12AB", false},        {"KH6ABC1", false},    {"8J1H90", false},
  };
  for (const auto& c : cases) EXPECT_EQ(HasCallShape(c.part), c.call) << c.part;
}

TEST(CallResolverRules, EmptyFileFindsNothingAndNeverFails) {
  CallResolver resolver(ParseCountryFileText("", "empty.dat"));
  for (const char* call : {"K1ABC", "VE7ABC/2", "F/G4ABC", "K1ABC/P", "W1AW/KC4", "K1ABC/VP2E"}) {
    CallResult r = resolver.Resolve(call);
    EXPECT_EQ(r.status, NotFound) << call;
    EXPECT_FALSE(r.message.empty());
  }
  EXPECT_EQ(resolver.Resolve("K1ABC/MM").status, NoEntity);
  EXPECT_EQ(resolver.Resolve("A").status, Bad);
}

// Every way of writing parts and slashes, within the length a call may have: never a crash,
// always a status, and a found call always names an entity of the file.
TEST(CallResolverRules, AnyTextOfCallCharactersIsAnswered) {
  CallResolver resolver = RulesResolver();
  std::mt19937 rng(28);
  const std::string alphabet = "VEX1239/AIPMQRT";
  for (int n = 0; n < 200000; ++n) {
    std::string text;
    for (unsigned k = 0, len = 1 + rng() % kMaxCallLength; k < len; ++k) text += alphabet[rng() % alphabet.size()];
    CallResult r = resolver.Resolve(text);
    if (r.Found()) {
      ASSERT_NE(r.entity, nullptr) << text;
      ASSERT_TRUE(r.message.empty()) << text;
    } else {
      ASSERT_FALSE(r.message.empty()) << text;
    }
  }
}

}  // namespace
}  // namespace kestrel
