// The World Map's map sheet (1133 x 556: background, picture, ring and arrow, composed by the
// program's own canvas): one composition, and one step of dragging it (moved by a pixel and
// painted again from the kept composition), against peers measured in the same run: Qt
// drawing the same picture once onto an image of the same size, and Qt painting a kept image
// onto the widget.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "app/program.h"
#include "bench_folder.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "worldmap/world_map_window.h"

namespace {

std::string MapFolder() {
  static const std::string folder =
      kestrel_bench::DataFolder("kestrel_bench_world_map", {"states.txt", "worldmap.png"});
  return folder;
}

void BM_PaintWorldMapSheet(benchmark::State& state) {
  kestrel::InstallServiceDoubles(MapFolder());
  kestrel::KestrelProgram program;
  kestrel::WorldMapWindow& map = *kestrel::windows().WorldMap;
  map.show();
  QApplication::processEvents();  // the first activation reads the picture
  for (auto _ : state) benchmark::DoNotOptimize(map.MapSheet->render().constBits());
}
BENCHMARK(BM_PaintWorldMapSheet)->Unit(benchmark::kMillisecond);

void BM_QtDrawsThePicture(benchmark::State& state) {
  const QImage picture(QString::fromStdString(MapFolder() + "/worldmap.png"));
  QImage target(picture.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&target);
    p.drawImage(0, 0, picture);
    p.end();
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_QtDrawsThePicture)->Unit(benchmark::kMillisecond);

void BM_DragStepOfTheSheet(benchmark::State& state) {
  kestrel::InstallServiceDoubles(MapFolder());
  kestrel::KestrelProgram program;
  kestrel::WorldMapWindow& map = *kestrel::windows().WorldMap;
  map.show();
  QApplication::processEvents();
  int dx = 1;
  for (auto _ : state) {
    map.MapSheet->move(map.MapSheet->x() + dx, map.MapSheet->y());
    dx = -dx;
    map.MapSheet->repaint();
  }
}
BENCHMARK(BM_DragStepOfTheSheet)->Unit(benchmark::kMillisecond);

// A widget that paints a kept image, as Qt would a cached picture.
class KeptImage : public QWidget {
 public:
  explicit KeptImage(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {
    resize(image.size());
  }
 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    p.drawImage(e->rect(), image_, e->rect());
  }
 private:
  QImage image_;
};

void BM_QtPaintsAKeptImage(benchmark::State& state) {
  const QImage picture = QImage(QString::fromStdString(MapFolder() + "/worldmap.png")).convertToFormat(QImage::Format_RGB32);
  QWidget viewport;
  viewport.resize(1017, 552);
  KeptImage sheet(picture, &viewport);
  viewport.show();
  QApplication::processEvents();
  int dx = 1;
  for (auto _ : state) {
    sheet.move(sheet.x() + dx, sheet.y());
    dx = -dx;
    sheet.repaint();
  }
}
BENCHMARK(BM_QtPaintsAKeptImage)->Unit(benchmark::kMillisecond);

}  // namespace
