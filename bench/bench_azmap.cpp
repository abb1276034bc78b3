// The great-circle map without windows: projecting the land for a new home (every point's
// heading and distance, and the cuts that bend long edges) against GeographicLib's geodesic
// inverse on as many points, its floor; and writing the SVG at 1000 x 1000 against formatting
// as many numbers alone.
#include <GeographicLib/Geodesic.hpp>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "azmap/azmap_picture.h"
#include "azmap/azmap_svg.h"
#include "azmap/land_file.h"

namespace {

using namespace kestrel;

const std::vector<GeoRing>& Land() {
  static const std::vector<GeoRing> land = LoadLandFile(std::string(KESTREL_DATA_DIR) + "/" + kLandFileName).rings;
  return land;
}

const GeoPoint kHome{29.77, -95.37};

void BM_ProjectLandForAHome(benchmark::State& state) {
  size_t points = 0;
  for (auto _ : state) {
    AzMapScene scene(kHome);
    SetSceneLand(scene, Land());
    points = 0;
    for (const auto& r : scene.land.rings) points += r.size();
    benchmark::DoNotOptimize(points);
  }
  state.counters["map_points"] = static_cast<double>(points);
}
BENCHMARK(BM_ProjectLandForAHome)->Unit(benchmark::kMillisecond);

// The peer: one geodesic inverse for each point of the land data.
void BM_GeodesicInverseOnTheLandPoints(benchmark::State& state) {
  const GeographicLib::Geodesic& g = GeographicLib::Geodesic::WGS84();
  for (auto _ : state) {
    double sum = 0;
    for (const GeoRing& ring : Land())
      for (const GeoPoint& p : ring) {
        double s12, azi1, azi2;
        g.Inverse(kHome.latNorthDeg, kHome.lonEastDeg, p.latNorthDeg, p.lonEastDeg, s12, azi1, azi2);
        sum += azi1;
      }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_GeodesicInverseOnTheLandPoints)->Unit(benchmark::kMillisecond);

const AzMapScene& Scene() {
  static const AzMapScene scene = [] {
    AzMapScene s(kHome);
    SetSceneLand(s, Land());
    SetSceneNight(s, 1774017960);  // 2026-03-20 14:46 UTC
    s.target = GeoPoint{48.14, 11.58};
    return s;
  }();
  return scene;
}

void BM_WriteSvg1000(benchmark::State& state) {
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string svg = AzMapSvg(DrawAzMap(Scene(), 1000), "map");
    bytes = svg.size();
    benchmark::DoNotOptimize(svg.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteSvg1000)->Unit(benchmark::kMillisecond);

// The peer: the picture's coordinates formatted with two decimals into one string.
void BM_FormatTheSameNumbers(benchmark::State& state) {
  const AzMapPicture picture = DrawAzMap(Scene(), 1000);
  for (auto _ : state) {
    std::string out;
    char buf[32];
    for (const PicturePath& p : picture.paths)
      for (const auto& line : p.polylines)
        for (const MapPoint& m : line) {
          out.append(buf, static_cast<size_t>(std::snprintf(buf, sizeof buf, "L%.2f %.2f", m.x, m.y)));
        }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_FormatTheSameNumbers)->Unit(benchmark::kMillisecond);

}  // namespace
