#include "geo/geodesic.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>

#include <algorithm>
#include <cmath>

#include "core/numbers.h"

namespace kestrel {

namespace {

// Ellipsoid: polar semi-axis, flattening and second eccentricity squared.  The equatorial
// semi-axis follows from the first two.
constexpr long double kPolarAxis = 6356752.3142L;
constexpr long double kFlattening = 0.00335281066474L;
constexpr long double kSecondEccSq = 0.00673949674227L;

constexpr long double kDegToRad = 0.017453292519943295769L;
constexpr long double kRadToDeg = 57.29577951308232088L;
constexpr long double kTwoPi = 6.283185307179586477L;

// Added to the home point's reduced-latitude sine and cosine so that coincident stations and
// stations on the same meridian do not divide by an exactly zero sinSigma.
constexpr long double kNudge = 1e-15L;
constexpr long double kLambdaTolerance = 1e-12L;
constexpr long double kCos2AlphaFloor = 1e-50L;
constexpr int kMaxIterations = 100;

// Below this sinSigma (about 6 m of arc) double precision loses digits of the distance to
// cancellation: the extended-precision run answers instead.
constexpr double kNearlyCoincident = 1e-6;
// Within this many degrees of a pole Vincenty's reduced latitude is ill-conditioned (90
// degrees in radians rounds past a quarter turn): Karney's method answers.
constexpr double kPoleMargin = 1e-7;
// Within this angle (radians) of the antipode Vincenty's loop may settle slowly or on a
// wrong geodesic: Karney's method answers.
constexpr double kAntipodalMargin = 0.02;
constexpr long double kPi = 3.14159265358979323846264338327950288L;
// Stations this close (radians, by the loop's first round) to each other's antipode go to
// Karney's method at once: there Vincenty's loop runs its hundred rounds in double and again in
// extended precision before it gives up, which made such pairs some 37 times as slow as any
// other. The first round's angle is within the flattening of the final one, so the margin is
// wider than the one above.
constexpr long double kEarlyAntipodalMargin = 0.06L;

enum class Outcome { Settled, Unsettled, NearAntipode, Fault };

// The sine and cosine of the reduced latitude U, tan U = (1 - f) tan phi: in extended precision
// as the formula is written (through U itself, which keeps the long-standing results to the
// last digit); in double through the identities cos U = 1 / sqrt(1 + tan^2 U) and
// sin U = tan U cos U, which spare four trigonometric calls (U stays within a quarter turn).
template <class T>
void ReducedLatitude(T phi, T f, T& sinU, T& cosU) {
  const T U = std::atan((T(1) - f) * std::tan(phi));
  sinU = std::sin(U);
  cosU = std::cos(U);
}
template <>
void ReducedLatitude<double>(double phi, double f, double& sinU, double& cosU) {
  const double tanU = (1.0 - f) * std::tan(phi);
  cosU = 1.0 / std::sqrt(1.0 + tanU * tanU);
  sinU = tanU * cosU;
}

// Vincenty's inverse formula in the precision T (double for speed, long double where double
// is not good enough). `rounds` receives the number of loop rounds run.
template <class T>
Outcome Vincenty(T lat1, T lonEast1, T lat2, T lonEast2, BearingResult& r, int& rounds) {
  using std::atan2, std::cos, std::fabs, std::isfinite, std::sin, std::sqrt, std::trunc;
  const T f = static_cast<T>(kFlattening);
  const T phi1 = lat1 * static_cast<T>(kDegToRad);
  const T phi2 = lat2 * static_cast<T>(kDegToRad);
  const T L = (lonEast2 - lonEast1) * static_cast<T>(kDegToRad);

  T sinU1, cosU1, sinU2, cosU2;
  ReducedLatitude(phi1, f, sinU1, cosU1);
  ReducedLatitude(phi2, f, sinU2, cosU2);
  cosU1 += static_cast<T>(kNudge);
  sinU1 += static_cast<T>(kNudge);

  T lambda = L;
  rounds = 0;

  T lambdaPrev;
  T sinSigma, cosSigma, sigma, cos2Alpha, cos2SigmaM, c2sm2;
  T sinLambda, cosLambda;  // of lambdaPrev, the last round's
  do {
    ++rounds;
    lambdaPrev = lambda;
    sinLambda = sin(lambdaPrev);
    cosLambda = cos(lambdaPrev);
    const T p = cosU2 * sinLambda;
    const T q = cosU1 * sinU2 - sinU1 * cosU2 * cosLambda;
    sinSigma = sqrt(p * p + q * q);
    cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
    sigma = atan2(sinSigma, cosSigma);
    if (sinSigma == T(0) || !isfinite(sinSigma)) return Outcome::Fault;
    if (rounds == 1 && sigma > static_cast<T>(kPi - kEarlyAntipodalMargin)) return Outcome::NearAntipode;
    const T sinAlpha = cosU1 * cosU2 * sinLambda / sinSigma;
    cos2Alpha = (T(1) + sinAlpha) * (T(1) - sinAlpha);
    if (fabs(cos2Alpha) < static_cast<T>(kCos2AlphaFloor))
      cos2SigmaM = T(0);
    else
      cos2SigmaM = cosSigma - T(2) * sinU1 * sinU2 / cos2Alpha;
    const T C = f / T(16) * cos2Alpha * (T(4) + f * (T(4) - T(3) * cos2Alpha));
    c2sm2 = cos2SigmaM * cos2SigmaM;
    lambda = L + (T(1) - C) * f * sinAlpha *
                     (sigma + C * sinSigma * (cos2SigmaM + C * cosSigma * (T(2) * c2sm2 - T(1))));
    if (!isfinite(lambda)) return Outcome::Fault;
  } while (rounds < kMaxIterations && fabs(lambda - lambdaPrev) > static_cast<T>(kLambdaTolerance));
  const bool settled = fabs(lambda - lambdaPrev) <= static_cast<T>(kLambdaTolerance);

  const T u2 = cos2Alpha * static_cast<T>(kSecondEccSq);
  const T A = T(1) + u2 / T(16384) * (T(4096) + u2 * (T(-768) + u2 * (T(320) - T(175) * u2)));
  const T B = u2 / T(1024) * (T(256) + u2 * (T(-128) + u2 * (T(74) - T(47) * u2)));
  const T deltaSigma =
      B * sinSigma *
      (cos2SigmaM + B / T(4) *
                        (cosSigma * (T(2) * c2sm2 - T(1)) -
                         B / T(6) * cos2SigmaM * (T(4) * sinSigma * sinSigma - T(3)) * (T(4) * c2sm2 - T(3))));
  const T distance = static_cast<T>(kPolarAxis) * A * (sigma - deltaSigma);

  // The sine and cosine of the final lambda from the last round's: a settled lambda is within
  // 1e-12 of that round's, where the first-order step is exact to the last bit.
  const T d = lambda - lambdaPrev;
  const T sinFinal = settled ? sinLambda + cosLambda * d : sin(lambda);
  const T cosFinal = settled ? cosLambda - sinLambda * d : cos(lambda);
  const T alpha1 = atan2(cosU2 * sinFinal, cosU1 * sinU2 - sinU1 * cosU2 * cosFinal);
  T t = alpha1 + static_cast<T>(kTwoPi);
  t = t - static_cast<T>(kTwoPi) * trunc(t / static_cast<T>(kTwoPi));
  T azimuth = t * static_cast<T>(kRadToDeg);
  // A heading a hair below 360 can round up to exactly 360 here: that is north, written 0.
  if (azimuth >= T(360)) azimuth -= T(360);

  if (!isfinite(distance) || !isfinite(azimuth)) return Outcome::Fault;
  // Near the antipode the loop may settle slowly or on a wrong geodesic.
  if (!settled || sigma > static_cast<T>(kPi - kAntipodalMargin)) return Outcome::Unsettled;
  if (sinSigma < static_cast<T>(kNearlyCoincident) && sizeof(T) == sizeof(double)) return Outcome::Unsettled;
  r.Azimuth = azimuth;
  r.Distance = distance;
  return Outcome::Settled;
}

const GeographicLib::Geodesic& Ellipsoid() {
  static const GeographicLib::Geodesic ellipsoid(
      static_cast<double>(kPolarAxis / (1.0L - kFlattening)), static_cast<double>(kFlattening));
  return ellipsoid;
}

// Karney's solution of the inverse problem (GeographicLib), on the same ellipsoid: exact to
// rounding everywhere, the poles and nearly antipodal stations included.
bool Karney(const GeoPoint& home, const GeoPoint& target, BearingResult& r) {
  const GeographicLib::Geodesic& ellipsoid = Ellipsoid();
  double s12 = 0, azi1 = 0, azi2 = 0;
  ellipsoid.Inverse(home.latNorthDeg, home.lonEastDeg, target.latNorthDeg, target.lonEastDeg, s12, azi1, azi2);
  if (!std::isfinite(s12) || !std::isfinite(azi1)) return false;
  long double azimuth = std::fmod(static_cast<long double>(azi1), 360.0L);
  if (azimuth < 0) azimuth += 360.0L;
  if (azimuth >= 360.0L) azimuth -= 360.0L;
  r.Azimuth = azimuth;
  r.Distance = s12;
  return true;
}

}  // namespace

std::optional<double> LongPathDistance(const GeoPoint& home, const GeoPoint& target) {
  double s12 = 0, azi1 = 0, azi2 = 0;
  const double a12 = Ellipsoid().Inverse(home.latNorthDeg, home.lonEastDeg, target.latNorthDeg, target.lonEastDeg,
                                         s12, azi1, azi2);
  if (!std::isfinite(a12) || !std::isfinite(azi1)) return std::nullopt;
  const GeographicLib::GeodesicLine line = Ellipsoid().Line(home.latNorthDeg, home.lonEastDeg, azi1);
  double lat = 0, lon = 0, azi = 0, s = 0;
  line.ArcPosition(a12 - 360.0, lat, lon, azi, s);
  if (!std::isfinite(s)) return std::nullopt;
  return std::fabs(s);
}

bool CalculateBearing(const GeoPoint& home, const GeoPoint& target, BearingResult& r, int* iterations) {
  int rounds = 0;
  if (iterations) *iterations = 0;
  const double lat1 = home.latNorthDeg, lon1 = home.lonEastDeg, lat2 = target.latNorthDeg, lon2 = target.lonEastDeg;
  const bool finiteInput = std::isfinite(lat1) && std::isfinite(lon1) && std::isfinite(lat2) && std::isfinite(lon2);
  const bool atPole = std::fabs(std::fabs(lat1) - 90.0) < kPoleMargin || std::fabs(std::fabs(lat2) - 90.0) < kPoleMargin;
  if (finiteInput && atPole) return Karney(home, target, r);

  // Double precision first; extended precision where double is not good enough (an
  // arithmetic fault, no settling, nearly coincident stations); Karney's method where neither
  // settles or the target lies near the antipode.
  BearingResult found;
  Outcome outcome = Vincenty<double>(lat1, lon1, lat2, lon2, found, rounds);
  if (outcome == Outcome::Unsettled || outcome == Outcome::Fault)
    outcome = Vincenty<long double>(lat1, lon1, lat2, lon2, found, rounds);
  if (iterations) *iterations = rounds;
  if (outcome == Outcome::Fault) return false;
  if (outcome == Outcome::Unsettled || outcome == Outcome::NearAntipode) return Karney(home, target, r);
  r = found;
  return true;
}

std::string FormatHeading(long double degrees) {
  const std::string text = FormatFloat("0.0", degrees);
  return text == "360.0" ? "0.0" : text;
}

double LongPathOf(long double azimuth) {
  double longPath = static_cast<double>(azimuth) + 180.0;
  if (longPath >= 360.0) longPath -= 360.0;
  return longPath;
}

}  // namespace kestrel
