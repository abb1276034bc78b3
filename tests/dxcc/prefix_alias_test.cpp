/*
 * Checks the prefix alias table PrefixRanges, the lookup FindCanonicalPrefix over it, and its
 * agreement with DxccSearchList. Each row holds a range of two prefixes that differ in one
 * character, the range's first prefix as its canonical form, and its aliases as space-separated
 * text. The table test rebuilds those aliases from the range and pins the counts, the lookup test
 * shows that only an exact alias text maps, and the search-list test checks that every range of
 * the table appears among the list's entries.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "dxcc/prefix_alias.h"
#include "dxcc/search_list.h"

namespace kestrel {
namespace {

std::vector<std::string> Aliases(const PrefixRange& r) {
  // Splits the alias text on whitespace, so repeated spaces give no empty entries.
  std::istringstream in(r.aliases);
  std::vector<std::string> out;
  for (std::string a; in >> a;) out.push_back(a);
  return out;
}

TEST(PrefixAliasTable, RowsFollowTheirRanges) {
  std::set<std::string> aliases, canonicals;
  size_t rows = 0;
  for (const PrefixRange& r : PrefixRanges) {
    canonicals.insert(r.canonical);
    // The aliases are the prefixes got by stepping the one differing character of the range,
    // in character-code order, from after the first prefix's character to the last's.
    std::string range = r.range;
    std::string first = range.substr(0, range.find('-')), last = range.substr(range.find('-') + 1);
    ASSERT_EQ(first, r.canonical);
    ASSERT_EQ(first.size(), last.size()) << range;
    int differing = -1;
    for (size_t i = 0; i < first.size(); ++i)
      if (first[i] != last[i]) {
        ASSERT_EQ(differing, -1) << range << " differs in more than one place";
        differing = static_cast<int>(i);
      }
    ASSERT_GE(differing, 0) << range;
    std::vector<std::string> expected;
    // Steps through character codes between the two ends and skips anything that is not a digit or
    // capital letter, so a range running from digits into letters skips the punctuation in
    // between.
    for (char c = first[differing] + 1; c <= last[differing]; ++c) {
      if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) continue;
      std::string a = first;
      a[differing] = c;
      expected.push_back(a);
    }
    EXPECT_EQ(Aliases(r), expected) << range;
    for (const std::string& a : Aliases(r)) {
      // Each alias may appear only once in the whole table.
      EXPECT_TRUE(aliases.insert(a).second) << a << " occurs twice";
      ++rows;
    }
  }
  EXPECT_EQ(rows, 267u);
  EXPECT_EQ(canonicals.size(), 59u);
  // No canonical prefix is also an alias, which is what makes a single lookup final.
  for (const std::string& c : canonicals) EXPECT_FALSE(aliases.count(c)) << c << " is also an alias";
}

TEST(PrefixAliasTable, LookupIsExactAndFinal) {
  struct Case { const char* text; const char* canonical; } cases[] = {
      {"DL", "DA"},   {"DB", "DA"},   {"EB", "EA"},   {"EB6", "EA6"}, {"KH7", "KH6"},
      {"HD", "HC"},   {"D3", "D2"},   {"PJ8", "PJ5"}, {"RZ", "RA"},   {"4K", "4J"},
      {"XI4", "XA4"}, {"ZU", "ZR"},   {"JS", "JA"},
      // Unchanged: a canonical prefix, no alias, a leading part, blanks, lower case, empty.
      {"RA", nullptr},  {"KH", nullptr},  {"KH6", nullptr}, {"HC8", nullptr}, {"HD8", nullptr},
      {"E5B", nullptr}, {"DL1", nullptr}, {" DL", nullptr}, {"DLX", nullptr}, {"dl", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    auto found = FindCanonicalPrefix(c.text);
    if (c.canonical) {
      ASSERT_TRUE(found) << c.text;
      EXPECT_EQ(*found, c.canonical) << c.text;
      // The mapping takes one step: the canonical result itself is never an alias.
      EXPECT_FALSE(FindCanonicalPrefix(*found)) << "applied to its own output the table changes nothing";
    } else {
      EXPECT_FALSE(found) << c.text;
    }
  }
}

TEST(DxccSearchList, EveryRangeOfTheAliasTableHasItsEntry) {
  std::set<std::string> ranges;
  for (const char* e : DxccSearchList) {
    std::string entry = e;
    // An entry's prefix ends at its first double space, and a dash marks it as a range.
    std::string prefix = entry.substr(0, entry.find("  "));
    if (prefix.find('-') != std::string::npos) ranges.insert(prefix);
  }
  for (const PrefixRange& r : PrefixRanges) EXPECT_TRUE(ranges.count(r.range)) << r.range;
  EXPECT_TRUE(ranges.count("E5A-E5Z"));
  // E5A-E5Z and HC8-HD8 are ranges of the search list that the lookup test shows have no alias
  // row.
  EXPECT_TRUE(ranges.count("HC8-HD8"));
  EXPECT_EQ(ranges.size(), 61u);
  EXPECT_STREQ(DxccSearchList[0], "1A0  Malta");
  EXPECT_STREQ(DxccSearchList[142], "FS  Saint Martin  ");
  EXPECT_STREQ(DxccSearchList[387], "ZS8  Prince Edward Island & Marion Island");
}

}  // namespace
}  // namespace kestrel
