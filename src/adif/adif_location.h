// ADIF's Location: a latitude or longitude as "XDDD MM.MMM": a direction N, S, E or W, three
// digits of degrees, a blank, and minutes with three decimals ("N041 30.000").
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

enum class AdifAxis { Latitude, Longitude };

// Degrees (north or east positive) in the Location form, minutes rounded to thousandths.
std::string AdifLocation(double degrees, AdifAxis axis);
// The degrees of a Location text (north or east positive); none for a text that is none, or
// a direction of the other axis.
std::optional<double> ReadAdifLocation(std::string_view text, AdifAxis axis);

}  // namespace kestrel
