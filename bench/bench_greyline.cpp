// The grey-line planner over a year for one pair (Boston and Moscow), against its peer in the
// same run: the sun's elevation at both places reckoned minute by minute for the same year,
// as one would find the windows by scanning.
#include <benchmark/benchmark.h>

#include "core/civil_date.h"
#include "geo/greyline.h"

namespace {

const kestrel::GeoPoint kHome{42.36, -71.06}, kDx{55.75, 37.62};
const std::int64_t kFirst = static_cast<std::int64_t>(kestrel::DaysFromCivil(2026, 1, 1)) * 86400;

void BM_GreylineYear(benchmark::State& state) {
  for (auto _ : state) {
    const kestrel::GreylinePlan plan = kestrel::PlanGreyline(kHome, kDx, kFirst, 365);
    benchmark::DoNotOptimize(plan.windows.data());
  }
}
BENCHMARK(BM_GreylineYear)->Unit(benchmark::kMillisecond);

void BM_SunElevationEveryMinuteOfAYear(benchmark::State& state) {
  for (auto _ : state) {
    int both = 0;
    for (std::int64_t t = kFirst; t < kFirst + 365 * 86400; t += 60) {
      const double h = kestrel::SunElevationAt(kHome, t), d = kestrel::SunElevationAt(kDx, t);
      both += h >= -6 && h <= 3 && d >= -6 && d <= 3;
    }
    benchmark::DoNotOptimize(both);
  }
}
BENCHMARK(BM_SunElevationEveryMinuteOfAYear)->Unit(benchmark::kMillisecond);

}  // namespace
