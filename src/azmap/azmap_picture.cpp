/*
 * Turns an AzMapScene into an AzMapPicture: paths and texts in pixels, pushed in the order they
 * are to be painted. The sea and land come first, then the night shades, the heading lines and
 * distance rings, the log's dots and legend, the paths to the target, the home and sun markers,
 * and last the labels. Map units have the rim at radius 1 with y up. PicturePoint scales them by
 * RimRadius and flips y, and PictureToMap undoes this for the pointer. The scene's shapes are
 * projected beforehand by SetSceneLand, SetSceneNight and ProjectLog, so DrawAzMap only scales
 * them to the size asked for.
 */
#include "azmap/azmap_picture.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "adif/adif_tables.h"
#include "core/numbers.h"
#include "geo/solar.h"

namespace kestrel {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Degrees to radians, as a factor.
constexpr double kRad = kPi / 180;

// The sun's upper limb on the horizon with standard refraction, as for sunrise and sunset.
constexpr double kSunDownAngle = 90 - 0.833;  // from the anti-solar point
// A cap of 84 degrees around the anti-solar point: the sun more than 6 degrees below the horizon.
constexpr double kCivilTwilightAngle = 90 - 6;

// Colours of the map.
constexpr const char* kBackground = "#f3efe4";
constexpr const char* kSea = "#b9d6ef";
constexpr const char* kLand = "#e3cf98";
constexpr const char* kCoast = "#8c7a4f";
constexpr const char* kNight = "#0b1840";
constexpr const char* kGrid = "#2f557f";
constexpr const char* kPath = "#c40000";
constexpr const char* kText = "#1d3557";
constexpr const char* kSun = "#ffc61a";
constexpr const char* kSunEdge = "#9c7400";

// A log's bands and their colours, in the legend's order; every other band (and none) is "other".
struct BandColour { const char* band; const char* colour; };
// The index in this table is a colour slot, used both to group the dots and to order the legend.
constexpr BandColour kBandColours[] = {
    {"160m", "#6d3b1f"}, {"80m", "#7b2cbf"}, {"60m", "#5c677d"}, {"40m", "#1d4ed8"}, {"30m", "#0e9aa7"},
    {"20m", "#d62828"},  {"17m", "#f77f00"}, {"15m", "#2b9348"}, {"12m", "#ff4fa3"}, {"10m", "#b8860b"},
    {"6m", "#606c38"},   {"2m", "#00b4d8"},  {"70cm", "#9d0208"},
};
// One past the last slot (13 here), used as the slot for "other". DrawLog therefore keeps
// kOtherBand + 1 layers.
constexpr size_t kOtherBand = std::size(kBandColours);
constexpr const char* kOtherColour = "#4a4a4a";

// Finds a kAdifBands index's slot by comparing band names. For example, the index whose name is
// "20m" gives slot 5. A negative or out-of-range index, or a name not in the table, gives
// kOtherBand.
size_t ColourOf(int band) {
  if (band < 0 || static_cast<size_t>(band) >= kAdifBandCount) return kOtherBand;
  for (size_t i = 0; i < kOtherBand; ++i)
    if (std::string_view(kAdifBands[band].name) == kBandColours[i].band) return i;
  return kOtherBand;
}

// "100,000": a whole number with thousands separators.
std::string Grouped(long long n) { return FormatFloat("#,##0", static_cast<long double>(n)); }

// Places `steps` points evenly spaced, starting at angle 0 (to the right of the centre). The list
// is open: the path's closed flag closes it. Zero steps gives an empty ring.
std::vector<MapPoint> Circle(MapPoint centre, double radius, int steps) {
  std::vector<MapPoint> ring;
  ring.reserve(steps);
  for (int i = 0; i < steps; ++i) {
    const double a = 2 * kPi * i / steps;
    ring.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  return ring;
}

// A ring in pixels, leaving out points within a third of a pixel of the last one kept.
std::vector<MapPoint> ToPixels(const std::vector<MapPoint>& ring, int size) {
  // Each point is compared with the last point kept, not the last one seen. A run of tiny steps is
  // therefore thinned until it has moved a third of a pixel in x or y.
  std::vector<MapPoint> out;
  out.reserve(ring.size());
  for (const MapPoint& m : ring) {
    const MapPoint p = PicturePoint(m, size);
    // A point is skipped only when it is close in both x and y.
    if (!out.empty() && std::fabs(p.x - out.back().x) < 0.33 && std::fabs(p.y - out.back().y) < 0.33) continue;
    out.push_back(p);
  }
  return out;
}

// Rings that shrink below three pixel points after thinning are dropped. With withDisc, the full
// rim circle is added. Under the even-odd fill, this fills the disc outside the rings and leaves
// their insides empty.
PicturePath ShapePath(const std::string& id, const MapShape& shape, int size, Paint paint) {
  PicturePath path{id, {}, true, std::move(paint)};
  for (const auto& ring : shape.rings) {
    std::vector<MapPoint> px = ToPixels(ring, size);
    if (px.size() >= 3) path.polylines.push_back(std::move(px));
  }
  // 720 steps: a point every half degree.
  if (shape.withDisc) path.polylines.push_back(Circle({size / 2.0, size / 2.0}, RimRadius(size), 720));
  return path;
}

// For example, 5000 gives "5,000 km".
std::string DistanceLabel(int km) { return Grouped(km) + " km"; }

// The log's dots, one path a colour, and the legend in the top left corner: the count, then a
// dot and the name of each band the log has.
void DrawLog(AzMapPicture& pic, const AzMapLog& log, double k, double font) {
  // One layer per colour slot. Each QSO becomes a polyline of a single point. QSOs beyond the end
  // of `bands` go to "other".
  std::vector<PicturePath> byColour(kOtherBand + 1);
  const double radius = LogDotRadius(pic.size);
  for (size_t i = 0; i < log.points.size(); ++i) {
    const size_t c = ColourOf(i < log.bands.size() ? log.bands[i] : -1);
    byColour[c].polylines.push_back({PicturePoint(log.points[i], pic.size)});
  }
  // Rows are 1.35 fonts apart. The summary's baseline sits one font below a margin of 8k.
  const double row = font * 1.35, left = 8 * k;
  double y = 8 * k + font;
  std::vector<PictureText> legend{{log.summary, {left, y}, PictureText::Anchor::Start, font, kText}};
  std::vector<PicturePath> keys;
  // Walks the slots in table order with "other" last, so the legend follows kBandColours and lists
  // only the bands the log has. Each band listed moves y down one row.
  for (size_t c = 0; c <= kOtherBand; ++c) {
    if (byColour[c].polylines.empty()) continue;
    const char* colour = c < kOtherBand ? kBandColours[c].colour : kOtherColour;
    byColour[c].id = std::string("log-") + (c < kOtherBand ? kBandColours[c].band : "other");
    byColour[c].closed = false;
    byColour[c].dots = true;
    // No fill, and a stroke 2 * radius wide, so each dot's disc has LogDotRadius as its radius.
    byColour[c].paint = {"", 1, colour, 2 * radius, 0.85, {}};
    y += row;
    // The key's dot sits just left of the band name, lifted to about the middle of its letters.
    keys.push_back({byColour[c].id + "-key", {{{left + font * 0.4, y - font * 0.35}}}, false,
                    {"", 1, colour, font * 0.7, 1, {}}, true});
    legend.push_back({c < kOtherBand ? kBandColours[c].band : "other", {left + font * 1.1, y},
                      PictureText::Anchor::Start, font * 0.9, kText});
  }
  // The band with the most QSOs at the bottom, the rarer ones over it, so that a band worked
  // seldom still shows.
  std::stable_sort(byColour.begin(), byColour.end(),
                   [](const PicturePath& a, const PicturePath& b) { return a.polylines.size() > b.polylines.size(); });
  // The sort runs after the ids and the legend are fixed, so the legend keeps its order. Empty
  // layers, sorted to the end, are skipped.
  for (PicturePath& layer : byColour)
    if (!layer.polylines.empty()) pic.paths.push_back(std::move(layer));
  // A pale card under the legend, so that it reads over the map's edge.
  const double w = font * 7.5, h = y - 8 * k - font + row + font * 0.2;
  // The card starts 4k outside the text on the left and top. It is pushed after the dots, so it
  // covers the dots under it, and before the keys and texts, which go over it.
  pic.paths.push_back({"log-legend", {{{left - 4 * k, 4 * k}, {left - 4 * k + w, 4 * k}, {left - 4 * k + w, 4 * k + h},
                                        {left - 4 * k, 4 * k + h}}},
                       true, {"#ffffff", 0.75, "", 0, 1, {}}});
  for (PicturePath& key : keys) pic.paths.push_back(std::move(key));
  for (PictureText& t : legend) pic.texts.push_back(std::move(t));
}

}  // namespace

// A 10-pixel margin outside the rim. A 1000-pixel picture has a rim radius of 490.
double RimRadius(int size) { return size / 2.0 - 10; }

// 1000 pixels give a radius of 2.5. The 1.6 floor holds below 640 pixels and the 12 ceiling above
// 4800.
double LogDotRadius(int size) { return std::clamp(size / 400.0, 1.6, 12.0); }

// The points and bands keep the order of log.qsos, so an index from NearestLogDot is also an index
// into the QSOs. The summary is singular only for exactly one QSO.
AzMapLog ProjectLog(const AzimuthalMap& map, const LogPlaces& log) {
  AzMapLog out;
  out.points.reserve(log.qsos.size());
  out.bands.reserve(log.qsos.size());
  for (const LoggedQso& q : log.qsos) {
    out.points.push_back(map.Project(q.place));
    out.bands.push_back(q.band);
  }
  const long long n = static_cast<long long>(log.qsos.size());
  out.summary = Grouped(n) + (n == 1 ? " QSO" : " QSOs");
  return out;
}

// Compares squared distances, so no square root is taken. Because of `<=`, a tie goes to the later
// index. An empty log, or no dot within range, gives none.
std::optional<size_t> NearestLogDot(const AzMapLog& log, MapPoint m, double within) {
  std::optional<size_t> best;
  double bestSq = within * within;
  for (size_t i = 0; i < log.points.size(); ++i) {
    const double dx = log.points[i].x - m.x, dy = log.points[i].y - m.y, sq = dx * dx + dy * dy;
    if (sq <= bestSq) {
      bestSq = sq;
      best = i;
    }
  }
  return best;
}

// gmtime_r reads the moment as UTC, not local time. The result is 20 characters for a four-digit
// year, well inside the buffer.
std::string MapTimeText(std::int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
  return text;
}

// For example, with a size of 1000 the rim radius is 490. Map (1, 0) becomes pixel (990, 500), and
// map (0, 1) becomes pixel (500, 10), the top of the rim.
MapPoint PicturePoint(MapPoint m, int size) {
  const double r = RimRadius(size);
  return {size / 2.0 + m.x * r, size / 2.0 - m.y * r};
}

// The inverse of PicturePoint. Pixel (500, 10) at a size of 1000 gives map (0, 1).
MapPoint PictureToMap(MapPoint pixel, int size) {
  const double r = RimRadius(size);
  return {(pixel.x - size / 2.0) / r, (size / 2.0 - pixel.y) / r};
}

// Projects the land on the calling thread.
void SetSceneLand(AzMapScene& scene, const std::vector<std::vector<GeoPoint>>& rings) {
  scene.land = scene.map.ProjectRings(rings, kMapTolerance);
}

// All three are cleared first, so a moment of none leaves no night drawn. nightTime keeps the
// moment for the corner label.
void SetSceneNight(AzMapScene& scene, std::optional<std::int64_t> unixSeconds) {
  scene.sunDown.reset();
  scene.pastTwilight.reset();
  scene.subSolar.reset();
  scene.nightTime = unixSeconds;
  if (!unixSeconds) return;
  const GeoPoint sun = SubSolarPointAt(*unixSeconds);
  scene.subSolar = sun;
  // Mirrors the latitude and moves the longitude half a turn, staying within -180 to 180. For
  // example, 30 becomes -150, -30 becomes 150, and 0 becomes 180.
  const GeoPoint antiSolar{-sun.latNorthDeg, sun.lonEastDeg > 0 ? sun.lonEastDeg - 180 : sun.lonEastDeg + 180};
  scene.sunDown = scene.map.ProjectCap(antiSolar, kSunDownAngle, kMapTolerance);
  scene.pastTwilight = scene.map.ProjectCap(antiSolar, kCivilTwilightAngle, kMapTolerance);
}

// The order of the pushes below is the order of painting: each later path covers the earlier ones.
AzMapPicture DrawAzMap(const AzMapScene& scene, int size) {
  AzMapPicture pic;
  pic.size = size;
  pic.background = kBackground;
  const double c = size / 2.0;
  const double rim = RimRadius(size);
  // Lines and letters grow with the picture, from what suits 1000 pixels.
  const double k = std::max(size, 400) / 1000.0;
  // For example, a size of 500 gives k = 0.5 and 6.5 pixels, which is raised to the floor of 9.
  const double font = std::clamp(13 * k, 9.0, 130.0);
  const MapPoint centre{c, c};

  pic.paths.push_back({"sea", {Circle(centre, rim, 720)}, true, {kSea, 1, "", 0, 1, {}}});
  pic.paths.push_back(ShapePath("land", scene.land, size, {kLand, 1, kCoast, 0.6 * k, 1, {}}));
  // Both caps are centred on the anti-solar point, and the 84-degree cap lies inside the
  // 89.167-degree one. Deeper night gets both translucent layers and shows darker.
  if (scene.sunDown) pic.paths.push_back(ShapePath("sun-down", *scene.sunDown, size, {kNight, 0.22, "", 0, 1, {}}));
  if (scene.pastTwilight)
    pic.paths.push_back(ShapePath("past-twilight", *scene.pastTwilight, size, {kNight, 0.2, "", 0, 1, {}}));

  // Headings: a line every 30 degrees, a tick every 10 at the rim.
  PicturePath spokes{"headings", {}, false, {"", 1, kGrid, 0.6 * k, 0.45, {}}};
  // x grows with sin and y shrinks with cos, so azimuth 0 points up (north) and 90 points right.
  // Every third spoke runs from the centre; the others are 8k ticks at the rim.
  for (int az = 0; az < 360; az += 10) {
    const double s = std::sin(az * kRad), co = std::cos(az * kRad);
    const double inner = az % 30 == 0 ? 0 : rim - 8 * k;
    spokes.polylines.push_back({{c + inner * s, c - inner * co}, {c + rim * s, c - rim * co}});
  }
  pic.paths.push_back(std::move(spokes));
  // Rings at 5000, 10000 and 15000 km, each with a radius in proportion to kRimMetres. There is no
  // fill, and the dashes are 5k on and 4k off.
  PicturePath rings{"distance-rings", {}, true, {"", 1, kGrid, 0.8 * k, 0.6, {5 * k, 4 * k}}};
  for (int km = 5000; km < 20000; km += 5000) rings.polylines.push_back(Circle(centre, rim * km * 1000 / kRimMetres, 720));
  pic.paths.push_back(std::move(rings));
  pic.paths.push_back({"rim", {Circle(centre, rim, 720)}, true, {"", 1, kGrid, 1.2 * k, 1, {}}});

  // The dots go over the grid and under the target, home and sun.
  if (scene.log) DrawLog(pic, *scene.log, k, font);

  // rimOut and rimBack are the rim points on the target's heading and on the opposite one. The
  // long path is built from them.
  if (scene.target) {
    const HeadingDistance hd = scene.map.Measure(*scene.target);
    const MapPoint t = PicturePoint(AzimuthalMap::AlongHeading(hd.azimuth, hd.metres), size);
    const MapPoint rimOut = PicturePoint(AzimuthalMap::AlongHeading(hd.azimuth, kRimMetres), size);
    const MapPoint rimBack = PicturePoint(AzimuthalMap::AlongHeading(hd.azimuth + 180, kRimMetres), size);
    // The long path leaves home the other way, meets the antipode at the rim and comes back in
    // along the short path's line from the far side.
    pic.paths.push_back({"long-path", {{centre, rimBack}, {rimOut, t}}, false, {"", 1, kPath, 1.6 * k, 0.9, {7 * k, 5 * k}}});
    pic.paths.push_back({"short-path", {{centre, t}}, false, {"", 1, kPath, 2.4 * k, 1, {}}});
    pic.paths.push_back({"target", {Circle(t, 4.5 * k, 24)}, true, {kPath, 1, "#ffffff", 1.2 * k, 1, {}}});
  }
  // The home marker comes after the target's paths, so the paths start beneath it.
  pic.paths.push_back({"home", {Circle(centre, 4.5 * k, 24)}, true, {"#000000", 1, "#ffffff", 1.2 * k, 1, {}}});
  if (scene.subSolar) {
    // The sun is placed wherever the map projects the sub-solar point.
    const MapPoint s = PicturePoint(scene.map.Project(*scene.subSolar), size);
    pic.paths.push_back({"sun", {Circle(s, 6 * k, 24)}, true, {kSun, 1, kSunEdge, 1.2 * k, 1, {}}});
  }

  // The labels sit inside the rim, clear of the 8k ticks. The 0.35 font shift moves the baseline
  // so the letters centre on the heading.
  for (int az = 0; az < 360; az += 30) {
    const double r = rim - 8 * k - font * 0.9;
    pic.texts.push_back({std::to_string(az) + "\u00b0",
                         {c + r * std::sin(az * kRad), c - r * std::cos(az * kRad) + font * 0.35},
                         PictureText::Anchor::Middle, font, kText});
  }
  for (int km = 5000; km < 20000; km += 5000) {
    // The same radius as the ring drawn above for this distance.
    const double r = rim * km * 1000 / kRimMetres;
    // Along the heading 15 degrees east of north, clear of the heading lines.
    const double a = 15 * kRad;
    pic.texts.push_back({DistanceLabel(km), {c + r * std::sin(a), c - r * std::cos(a) - 3 * k},
                         PictureText::Anchor::Middle, font * 0.9, kText});
  }
  // The moment of the night, in the corner outside the rim.
  if (scene.nightTime)
    pic.texts.push_back({MapTimeText(*scene.nightTime), {6 * k, size - 6 * k}, PictureText::Anchor::Start, font, kText});
  return pic;
}

}  // namespace kestrel
