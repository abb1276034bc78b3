// The Great Circle Map window at 1000 x 1000: the map drawn anew (the picture listed for the
// size, then painted by Qt and put on the widget), as after a new home, a new
// place, each minute's night and at the end of a resize; and a frame while the window is being
// resized (the last drawing scaled). The peer in the same run: Qt drawing as many plain
// antialiased line segments (one per pair of points the map draws) onto an image of that size.
// And the window's opening for a home it has not shown before, as the main window waits for it
// (the land follows from a thread of its own), against opening a bare window of the same size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "app/program.h"
#include "azmap/great_circle_map_window.h"
#include "azmap/azmap_view.h"
#include "bench_folder.h"
#include "platform/services.h"

namespace {

// The program with a home in Texas and its Great Circle Map shown.
struct OpenMap {
  OpenMap() {
    program.home().SetPosition("N\xB0" "29.46", "W\xB0" "95.22");
    map.ShowWindow();
    while (!map.landReady()) QApplication::processEvents();
  }
  kestrel::KestrelProgram program;
  kestrel::GreatCircleMapWindow& map = *kestrel::windows().GreatCircleMap;
};

void InstallMapFolder() {
  static const std::string folder =
      kestrel_bench::DataFolder("kestrel_bench_azmap", {"states.txt", "land-50m.txt"});
  kestrel::InstallServiceDoubles(folder);
}

void BM_GreatCircleMapDrawnAnew(benchmark::State& state) {
  InstallMapFolder();
  OpenMap open;
  open.map.MapView->resize(1000, 1000);
  QApplication::processEvents();
  std::shared_ptr<const kestrel::AzMapScene> scene(open.map.scene(), [](const kestrel::AzMapScene*) {});
  for (auto _ : state) {
    open.map.MapView->setScene(scene);  // forgets the drawing
    benchmark::DoNotOptimize(open.map.MapView->grab().toImage().constBits());
  }
}
BENCHMARK(BM_GreatCircleMapDrawnAnew)->Unit(benchmark::kMillisecond);

// A log of 100,000 QSOs spread over the world (fixed seed), as the window puts it on the map.
kestrel::LogPlaces HundredThousandQsos() {
  kestrel::LogPlaces log;
  unsigned seed = 20261213;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) / 65536 % 32768 / 32768.0; };
  for (int i = 0; i < 100000; ++i)
    log.qsos.push_back({{next() * 160 - 80, next() * 360 - 180}, static_cast<int>(next() * 12), "W1AW", "2026-12-13"});
  log.records = 100000;
  return log;
}

// The same with the log's 100,000 dots on it: the peer is the map drawn anew without them.
void BM_GreatCircleMapWithLogDrawnAnew(benchmark::State& state) {
  InstallMapFolder();
  OpenMap open;
  open.map.MapView->resize(1000, 1000);
  QApplication::processEvents();
  auto scene = std::make_shared<kestrel::AzMapScene>(*open.map.scene());
  scene->log = std::make_shared<const kestrel::AzMapLog>(kestrel::ProjectLog(scene->map, HundredThousandQsos()));
  for (auto _ : state) {
    open.map.MapView->setScene(scene);
    benchmark::DoNotOptimize(open.map.MapView->grab().toImage().constBits());
  }
}
BENCHMARK(BM_GreatCircleMapWithLogDrawnAnew)->Unit(benchmark::kMillisecond);

// Putting the log on the map (on the window's pool): its QSOs projected for the home.
void BM_LogProjected(benchmark::State& state) {
  InstallMapFolder();
  OpenMap open;
  const kestrel::LogPlaces log = HundredThousandQsos();
  for (auto _ : state) benchmark::DoNotOptimize(kestrel::ProjectLog(open.map.scene()->map, log).points.data());
}
BENCHMARK(BM_LogProjected)->Unit(benchmark::kMillisecond);

void BM_GreatCircleMapResizeFrame(benchmark::State& state) {
  InstallMapFolder();
  OpenMap open;
  kestrel::AzMapView& view = *open.map.MapView;
  view.resize(1000, 1000);
  benchmark::DoNotOptimize(view.grab().toImage().constBits());
  bool wider = false;
  for (auto _ : state) {
    // A step of the window's edge: a side of 1000 or 1001 pixels.
    wider = !wider;
    view.resize(wider ? 1001 : 1000, wider ? 1001 : 1000);
    benchmark::DoNotOptimize(view.grab().toImage().constBits());
  }
}
BENCHMARK(BM_GreatCircleMapResizeFrame)->Unit(benchmark::kMillisecond);

void BM_QtDrawsAsManyLineSegments(benchmark::State& state) {
  InstallMapFolder();
  OpenMap open;
  const kestrel::AzMapPicture picture = kestrel::DrawAzMap(*open.map.scene(), 1000);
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

void BM_GreatCircleMapOpens(benchmark::State& state) {
  InstallMapFolder();
  OpenMap open;
  open.map.close();
  bool texas = true;
  for (auto _ : state) {
    // A home the map has not shown: moved while the map was closed.
    state.PauseTiming();
    while (!open.map.landReady()) QApplication::processEvents();
    texas = !texas;
    open.program.home().SetPosition(texas ? "N\xB0" "29.46" : "S\xB0" "33.52", texas ? "W\xB0" "95.22" : "E\xB0" "151.12");
    state.ResumeTiming();
    open.map.ShowWindow();
    QApplication::processEvents();
    state.PauseTiming();
    open.map.close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GreatCircleMapOpens)->Unit(benchmark::kMillisecond);

void BM_BareWindowOpens(benchmark::State& state) {
  InstallMapFolder();
  QWidget bare;
  bare.resize(620, 650);
  for (auto _ : state) {
    bare.show();
    QApplication::processEvents();
    state.PauseTiming();
    bare.hide();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BareWindowOpens)->Unit(benchmark::kMillisecond);

}  // namespace
