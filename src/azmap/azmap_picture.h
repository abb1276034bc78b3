// The great-circle map as a list of things to draw, in pixels of an N x N picture, the same for
// the window (Qt's painter) and the SVG file (kestrel-calc azmap, Save). Conventions: home at the
// centre (N/2, N/2), north up, the rim (the antipode) at radius N/2 - 10, the radius in
// proportion to the geodesic distance.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adif/adif_log_places.h"
#include "azmap/azimuthal_map.h"

namespace kestrel {

// A log's QSOs on the map: each one's point (in map units, the same order as the log's placed
// QSOs) and its band.
struct AzMapLog {
  std::vector<MapPoint> points;
  std::vector<int> bands;  // index into kAdifBands, -1 for none
  std::string summary;     // what the legend says above the bands ("1,234 QSOs")
};

// What the map shows; the projected shapes are kept here so that a new size or a new target
// does not project the land again.
struct AzMapScene {
  explicit AzMapScene(GeoPoint home) : map(home) {}
  AzimuthalMap map;
  MapShape land;
  // The sun below the horizon (the upper limb, as sunrise and sunset are reckoned), and past
  // civil twilight (6 degrees below); none when the night is not drawn.
  std::optional<MapShape> sunDown, pastTwilight;
  std::optional<GeoPoint> subSolar;
  std::optional<std::int64_t> nightTime;  // the moment of the night shown, seconds since 1970 UTC
  std::optional<GeoPoint> target;
  std::shared_ptr<const AzMapLog> log;
};

// How finely shapes are projected: a quarter pixel of a 4000 pixel picture.
inline constexpr double kMapTolerance = 1.0 / 8000;

// The land of `rings` on the scene's map.
void SetSceneLand(AzMapScene& scene, const std::vector<std::vector<GeoPoint>>& rings);
// The night for a moment (seconds since 1970 UTC), or none.
void SetSceneNight(AzMapScene& scene, std::optional<std::int64_t> unixSeconds);

// The QSOs of a log on a map centred where `map` is.
AzMapLog ProjectLog(const AzimuthalMap& map, const LogPlaces& log);
// The QSO whose dot lies nearest to a map point, within `within` map units; none farther.
std::optional<size_t> NearestLogDot(const AzMapLog& log, MapPoint m, double within);
// The radius of a log's dot in pixels of a picture of `size`.
double LogDotRadius(int size);

// ---- The things to draw ----

struct Paint {
  std::string fill;        // "#rrggbb", or empty for none
  double fillOpacity = 1;
  std::string stroke;      // empty for none
  double strokeWidth = 0;
  double strokeOpacity = 1;
  std::vector<double> dashes;  // on, off, ... in pixels; empty for a solid line
};

struct PicturePath {
  std::string id;  // what it is: "sea", "land", "sun-down", "past-twilight", "rings", ...
  std::vector<std::vector<MapPoint>> polylines;  // in pixels, y down
  bool closed = true;                            // filled rings (even-odd) or open lines
  Paint paint;
  // Dots: each polyline is one point, drawn as a disc as wide as the stroke.
  bool dots = false;
};

struct PictureText {
  std::string text;  // UTF-8
  MapPoint at;       // the anchor, in pixels
  enum class Anchor { Start, Middle, End } anchor = Anchor::Middle;
  double size = 12;  // pixels
  std::string color;
};

struct AzMapPicture {
  int size = 0;
  std::string background;
  std::vector<PicturePath> paths;  // in drawing order, before the texts
  std::vector<PictureText> texts;
};

// Pixel place of a map point in a picture of `size`.
MapPoint PicturePoint(MapPoint m, int size);
// The map point under a pixel of a picture of `size`.
MapPoint PictureToMap(MapPoint pixel, int size);
double RimRadius(int size);

// The moment as the map's corner says it: "2026-03-20 14:46 UTC".
std::string MapTimeText(std::int64_t unixSeconds);

AzMapPicture DrawAzMap(const AzMapScene& scene, int size);

}  // namespace kestrel
