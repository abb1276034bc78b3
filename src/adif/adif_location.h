// ADIF's Location: a latitude or longitude as "XDDD MM.MMM": a direction N, S, E or W, three
// digits of degrees, a blank, and minutes with three decimals ("N041 30.000").
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "adif/adif_record.h"
#include "core/geo_point.h"

namespace kestrel {

enum class AdifAxis { Latitude, Longitude };

// Degrees (north or east positive) in the Location form, minutes rounded to thousandths.
std::string AdifLocation(double degrees, AdifAxis axis);
// The degrees of a Location text (north or east positive); none for a text that is none, or
// a direction of the other axis.
std::optional<double> ReadAdifLocation(std::string_view text, AdifAxis axis);
// The position a record's pair of Location fields gives ("LAT" and "LON", "MY_LAT" and
// "MY_LON"); none when either is missing or is no Location.
std::optional<GeoPoint> AdifRecordPosition(const AdifRecord& r, const char* latField, const char* lonField);

}  // namespace kestrel
