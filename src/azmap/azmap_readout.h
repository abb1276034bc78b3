// What the great-circle map says of the point under the pointer, and the aim a click makes.
#pragma once
#include <optional>
#include <string>

#include "azmap/azimuthal_map.h"
#include "target/target.h"

namespace kestrel {

// "Heading 312.4°  8,123 km  JO01ab  N°51.30\E°0.07" (Latin-1): the heading and distance from
// home, in miles when `miles`, the locator and the typed pair of the point.
std::string MapPointText(const AzimuthalMap& map, MapPoint m, bool miles);

// The place a click aims at: the point as a typed coordinate pair aims at it (to the minute,
// the pair written in the note); none outside the rim.
std::optional<TargetPlace> MapPointPlace(const AzimuthalMap& map, MapPoint m);

}  // namespace kestrel
