// The Great Circle Map window at 1000 x 1000: the map drawn anew (the picture listed for the
// size, then painted by Qt, antialiased, and put on the widget), as after a new home, a new
// place, each minute's night and at the end of a resize; and a frame while the window is being
// resized (the last drawing scaled). The peer in the same run: Qt drawing as many plain
// antialiased line segments (one per pair of points the map draws) onto an image of that size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <filesystem>

#include "app/Kestrel.h"
#include "azmap/GreatCircleMapUnit.h"
#include "azmap/azmap_view.h"
#include "platform/services.h"

namespace {

std::string MapFolder() {
  static const std::string folder = [] {
    auto dir = std::filesystem::temp_directory_path() / "kestrel_bench_azmap";
    std::filesystem::create_directories(dir);
    for (const char* f : {"states.txt", "land-50m.txt"})
      std::filesystem::copy_file(std::string(KESTREL_DATA_DIR) + "/" + f, dir / f,
                                 std::filesystem::copy_options::overwrite_existing);
    return dir.string();
  }();
  return folder;
}

void BM_GreatCircleMapDrawnAnew(benchmark::State& state) {
  kestrel::InstallServiceDoubles(MapFolder());
  kestrel::KestrelProgram program;
  program.home().SetPosition("N\xB0" "29.46", "W\xB0" "95.22");
  kestrel::TGreatCircleMap& map = *kestrel::windows().GreatCircle;
  map.ShowWindow();
  map.MapView->resize(1000, 1000);
  QApplication::processEvents();
  std::shared_ptr<const kestrel::AzMapScene> scene(map.scene(), [](const kestrel::AzMapScene*) {});
  for (auto _ : state) {
    map.MapView->setScene(scene);  // forgets the drawing
    benchmark::DoNotOptimize(map.MapView->grab().toImage().constBits());
  }
}
BENCHMARK(BM_GreatCircleMapDrawnAnew)->Unit(benchmark::kMillisecond);

void BM_GreatCircleMapResizeFrame(benchmark::State& state) {
  kestrel::InstallServiceDoubles(MapFolder());
  kestrel::KestrelProgram program;
  program.home().SetPosition("N\xB0" "29.46", "W\xB0" "95.22");
  kestrel::TGreatCircleMap& map = *kestrel::windows().GreatCircle;
  map.ShowWindow();
  map.MapView->resize(1000, 1000);
  benchmark::DoNotOptimize(map.MapView->grab().toImage().constBits());
  bool wider = false;
  for (auto _ : state) {
    // A step of the window's edge: a side of 1000 or 1001 pixels.
    wider = !wider;
    map.MapView->resize(wider ? 1001 : 1000, wider ? 1001 : 1000);
    benchmark::DoNotOptimize(map.MapView->grab().toImage().constBits());
  }
}
BENCHMARK(BM_GreatCircleMapResizeFrame)->Unit(benchmark::kMillisecond);

void BM_QtDrawsAsManyLineSegments(benchmark::State& state) {
  kestrel::InstallServiceDoubles(MapFolder());
  kestrel::KestrelProgram program;
  program.home().SetPosition("N\xB0" "29.46", "W\xB0" "95.22");
  kestrel::TGreatCircleMap& map = *kestrel::windows().GreatCircle;
  map.ShowWindow();
  const kestrel::AzMapPicture picture = kestrel::DrawAzMap(*map.scene(), 1000);
  QVector<QLineF> lines;
  for (const auto& p : picture.paths)
    for (const auto& line : p.polylines)
      for (size_t i = 1; i < line.size(); ++i) lines << QLineF(line[i - 1].x, line[i - 1].y, line[i].x, line[i].y);
  QImage target(1000, 1000, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter p(&target);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(target.rect(), Qt::white);
    p.drawLines(lines);
    p.end();
    benchmark::DoNotOptimize(target.constBits());
  }
  state.counters["segments"] = lines.size();
}
BENCHMARK(BM_QtDrawsAsManyLineSegments)->Unit(benchmark::kMillisecond);

}  // namespace
