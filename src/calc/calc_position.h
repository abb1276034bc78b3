// Positions on kestrel-calc's command line, read into the program's terms.
#pragma once
#include <string>

#include "core/geo_point.h"

namespace kestrel {

// Reads a position: a locator of 4 or 6 characters (its south-west corner), a pair text
// "N°29.18\W°94.47" (degrees.minutes; a blank may stand for the backslash; the degree sign in
// UTF-8 or as the Latin-1 byte B0) or decimal "LAT,LON" with north and east positive. `text`
// is as the user gave it. On failure returns false and puts the reason in `why` (UTF-8).
bool ParseCalcPosition(const std::string& text, GeoPoint& pos, std::string& why);

// Why no heading came out for two positions (the calculation met an arithmetic fault).
std::string CannotCompute(const GeoPoint& from, const GeoPoint& to);

struct BearingResult;
// A heading as kestrel-calc writes it in text: "heading H long_path L km K mi M".
std::string BearingText(const BearingResult& b);

}  // namespace kestrel
