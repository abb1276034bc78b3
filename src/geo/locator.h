// Maidenhead grid locators: "EL29" (field and square, 2 x 1 degrees) or "EL29AB" (subsquare,
// 5 x 2.5 minutes). A locator names its square or subsquare: the Grid window aims at the
// square's south-west corner, a station known only by its square is best taken at its centre.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/geo_point.h"

namespace kestrel {

struct LocatorCheck {
  bool ok = false;
  std::string upper;    // the text in upper case (shown back in the edit box)
  std::string warning;  // the first fault, when not ok
};

// Upper-cases the text and checks it: 4 or 6 characters; fields A-R, squares 0-9,
// subsquares A-X. The first character that breaks its rule is named.
LocatorCheck ValidateLocator(const std::string& text);

struct LocatorSquare {
  std::string pairText;  // the corner as a pair text, e.g. N°29.00\W°96.00 (minutes as the corner gives them)
  GeoPoint corner;       // the south-west corner
  GeoPoint centre;       // the middle of the square or subsquare
};

// The square or subsquare of a valid locator (see ValidateLocator).
LocatorSquare LocatorSquareOf(const std::string& validLocator);

// The centre of a locator of 2, 4, 6 or 8 characters (field, square, subsquare, extended
// square), in either case, as a station known by its locator is best taken; none for a text
// that is no such locator. The Grid window reads 4 or 6 characters only (ValidateLocator).
std::optional<GeoPoint> GridSquareCentre(std::string_view locator);

// The four-character locator of the square holding a position. 90 N and 180 E count to the
// last field and square.
std::string GridCalc(const GeoPoint& p);

// The locator with 4, 6 or 8 characters: square, subsquare (letters a-x of 5' x 2.5'),
// extended square (digits of 30" x 15"), written field letters and subsquare letters in
// upper case. Same edges as GridCalc.
std::string GridLocator(const GeoPoint& p, int characters);

}  // namespace kestrel
