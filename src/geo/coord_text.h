// Coordinate texts: "N°29.18" (29 degrees 18 minutes north), "W°94.47", a pair joined by "\".
// The texts' west-positive longitudes are read into positions (GeoPoint, east positive) here and
// written back here.
#pragma once
#include <string>

#include "core/geo_point.h"

namespace kestrel {

// The outcome of ConvertToDecMins.
struct DecMinsResult {
  bool ok = false;
  std::string pair;     // on success: the converted pair, e.g. N°29.30\W°94.78
  std::string warning;  // on failure: the text of the warning to show the user
};

// Turns a pair in degrees.minutes into the same pair in degrees and hundredths:
// N°29.18\W°94.47 becomes N°29.30\W°94.78. Text before the hemisphere letter is dropped.
// Only the two characters after each "." count as minutes (".5" is 50 minutes). A part without
// a readable minute value fails with "Invalid degrees: <lat part>  <lon part>"; minutes of 60 or
// more fail with "Minutes must be between 00 and 59." (rather than being folded into a wrong
// hundredths value).
DecMinsResult ConvertToDecMins(const std::string& coordPair);

// The warnings for a chosen or typed pair that lacks a hemisphere marker.
std::string NoNorthSouthWarning();  // "No N° or S° degrees in selected record."
std::string NoWestEastWarning();    // "No W° or E° degrees in selected record."

// Reads a converted pair into a position (N and E positive, S and W negative). A text that is
// not a number throws ConversionError.
GeoPoint SplitCoordPair(const std::string& convertedPair);

// The home position stored from the texts as typed and their converted pair: the longitude
// is the number after "\" and its two-character marker, west of Greenwich unless the typed
// longitude holds "E"; the latitude the number between the first "°" and the "\", south when
// the typed latitude holds "S". Throws ConversionError on text that is not a number.
GeoPoint HomePairValues(const std::string& latTyped, const std::string& lonTyped,
                        const std::string& convertedPair);

// A typed or chosen coordinate pair read as every window reads one: a pair without "N°" or
// "S°" fails with NoNorthSouthWarning, one without "W°" or "E°" with NoWestEastWarning, then
// ConvertToDecMins (its warning on failure) and SplitCoordPair. Degrees that are no number
// throw ConversionError, as SplitCoordPair does.
struct PairReading {
  bool ok = false;
  GeoPoint value;       // on success
  std::string warning;  // on failure: the text of the warning to show the user
};
PairReading ReadCoordPair(const std::string& pairText);

// The limits of a typed pair (Grid window, kestrel-calc): "Latitude must be between 0 and 90
// degrees." / "Longitude must be between 0 and 180 degrees.", or empty when both are inside.
std::string PairRangeWarning(const GeoPoint& value);

// A position written as a typed pair: "N°29.18\W°94.47" (degrees.minutes, rounded to the
// minute), which ReadCoordPair reads back to the minute.
std::string PairText(const GeoPoint& p);

// The hemisphere switch of a coordinate box: letters a (N or W) and b (S or E).
// No marker yet: "a°" is put in front; otherwise the marker flips.
std::string ToggleHemisphere(const std::string& text, char a, char b);

}  // namespace kestrel
