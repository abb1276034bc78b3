/*
 * Checks the world map's pure helpers: parsing a mark from its position text, the sheet offsets
 * from the pan pad, automatic panning and clamping, and the search entry lookup. The 1133 by 556
 * sheet in a 1017 by 552 viewport gives offsets from 0 to -116 across and from 0 to -4 down.
 */
#include <gtest/gtest.h>

#include "core/numbers.h"
#include "dxcc/search_list.h"
#include "worldmap/map_marks.h"

namespace kestrel {
namespace {

TEST(ParseMapMark, ListedForms) {
  // "#a" and "#b" give a pointer's x and y, and "#c" and "#d" give a ring's. Leading zeros are
  // read as decimal, so #b030 is 30.
  struct Case { const char* text; MapMark mark; } cases[] = {
      {"1A0  Malta               #a577#b162", {MapMark::Pointer, 577, 162}},
      {"1S  Spratly Island               #c865#d225", {MapMark::Ring, 865, 225}},
      {"JW  Svalbard               #a567#b030", {MapMark::Pointer, 567, 30}},
      {"3D2  Conway Reef                 #a1091#b341", {MapMark::Pointer, 1091, 341}},
      {"KH3  Johnston Island               #c0#d210", {MapMark::Ring, 0, 210}},
  };
  for (const auto& c : cases) {
    auto m = ParseMapMark(c.text);
    ASSERT_TRUE(m) << c.text;
    EXPECT_EQ(*m, c.mark) << c.text;
  }
  EXPECT_FALSE(ParseMapMark(""));
  EXPECT_FALSE(ParseMapMark("1A0  Malta"));
  // A text with no "#" is no mark at all, but a malformed "#" part throws.
  for (const char* bad : {"x #a5x7#b162", "x #a577#b1 2", "x #a577", "x #b162#a577", "# alone", "x #a#b1"})
    EXPECT_THROW(ParseMapMark(bad), ConversionError) << bad;
}

TEST(MapSheet, PanPadPlaces) {
  const int vw = 1017, vh = 552, sw = 1133, sh = 556;
  const SheetPlace cur{-30, -1};
  // A middle button keeps the current offset on its axis, except the centre button, which halves
  // both ranges: -116/2 = -58 and -4/2 = -2.
  struct Case { int row, col; SheetPlace want; } cases[] = {
      {0, 0, {0, 0}},     {0, 1, {-30, 0}},    {0, 2, {-116, 0}},
      {1, 0, {0, -1}},    {1, 1, {-58, -2}},   {1, 2, {-116, -1}},
      {2, 0, {0, -4}},    {2, 1, {-30, -4}},   {2, 2, {-116, -4}},
  };
  for (const auto& c : cases) EXPECT_EQ(PanPlace(c.row, c.col, cur, vw, vh, sw, sh), c.want) << c.row << c.col;
}

TEST(MapSheet, AutomaticPanningToTheDotsQuarter) {
  const int vw = 1017, vh = 552, sw = 1133, sh = 556;
  // A dot at x up to 567 keeps the left end, and a dot at y up to 300 keeps the top.
  struct Case { int x, y; SheetPlace want; } cases[] = {
      {567, 300, {0, 0}}, {568, 300, {-116, 0}}, {567, 301, {0, -4}}, {568, 301, {-116, -4}},
      {0, 0, {0, 0}},     {1132, 555, {-116, -4}},
  };
  for (const auto& c : cases) EXPECT_EQ(AutoPanPlace(c.x, c.y, vw, vh, sw, sh), c.want) << c.x << "," << c.y;
}

TEST(SearchEntryIndex, TheFirstEntryWithExactlyTheText) {
  EXPECT_EQ(SearchEntryIndex("1A0  Malta"), 0u);
  EXPECT_EQ(SearchEntryIndex("W  United States"), 344u);       // entry 345, not "W  United States of America"
  EXPECT_EQ(SearchEntryIndex("FS  Saint Martin  "), 142u);     // its trailing blanks belong to it
  for (const char* none : {"FS  Saint Martin", "1a0  Malta", "1A0", ""})
    EXPECT_FALSE(SearchEntryIndex(none)) << none;
}

TEST(MapSheet, DraggedSheetIsClampedOnRelease) {
  const int vw = 1017, vh = 552, sw = 1133, sh = 556;
  EXPECT_EQ(ClampSheet({300, 40}, vw, vh, sw, sh), (SheetPlace{0, 0}));        // far right and down
  EXPECT_EQ(ClampSheet({-500, -90}, vw, vh, sw, sh), (SheetPlace{-116, -4}));  // far left and up
  EXPECT_EQ(ClampSheet({-50, -2}, vw, vh, sw, sh), (SheetPlace{-50, -2}));     // inside: stays
  // A sheet smaller than the viewport stays inside it.
  EXPECT_EQ(ClampSheet({-5, 900}, 1200, 600, 1133, 556), (SheetPlace{0, 44}));
}

}  // namespace
}  // namespace kestrel
