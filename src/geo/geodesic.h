// Beam heading and distance between two stations on the WGS-84 ellipsoid.
#pragma once
#include <optional>
#include <string>

#include "core/geo_point.h"

namespace kestrel {

struct BearingResult {
    // Initial heading, degrees clockwise from true north, in [0, 360).  A target a hair west of
    // due north, whose heading would round up to exactly 360, is given as 0.
    long double Azimuth = 0;
    long double Distance = 0;  // metres along the ellipsoid
};

// Computes the heading (initial azimuth from home towards the target) and the distance in
// metres from home to the target with Vincenty's inverse formula (in double, and in extended
// precision where double is not good enough), Karney's method at the poles and near the
// antipode.
//
// On an arithmetic fault (division by an exactly zero sinSigma, or any non-finite value along
// the way) the calculation is abandoned and `r` keeps the values it held before the call;
// returns false then, true otherwise.  When the loop does not settle within 100 rounds (nearly
// antipodal stations) the values of the 100th round are used without complaint.
//
// `iterations`, when given, receives the number of loop rounds run (also on a fault).
bool CalculateBearing(const GeoPoint& home, const GeoPoint& target, BearingResult& r,
                      int* iterations = nullptr);

// The long path: the heading plus 180, taken below 360 (in double, as the windows show it).
double LongPathOf(long double azimuth);

// The length in metres of the long path: the geodesic from home the other way round, as far
// as the short one falls short of a whole circuit (Karney's method, on the same ellipsoid).
// Geodesics on the ellipsoid do not close, so it ends within a few kilometres of the target;
// none for positions that give no geodesic.
std::optional<double> LongPathDistance(const GeoPoint& home, const GeoPoint& target);

// A heading in the one-decimal text form of the windows and kestrel-calc: "41.3"; from 359.95
// on, which rounds up to a full turn, "0.0".
std::string FormatHeading(long double degrees);

// A distance in kilometres and in the program's statute miles (1.6093 km).
inline long double MetresToKm(long double metres) { return metres / 1000.0L; }
inline long double MetresToMiles(long double metres) { return metres / 1.6093L / 1000.0L; }

}  // namespace kestrel
