// Filling the place box with the entries of a key, at 5k to 320k entries, against a peer in
// the same run: sorting the same texts alone, case-insensitively as the box orders them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/combo_box.h"

namespace {

// Entries as a large place file holds them: a prefix, two blanks, a name and a pair.
std::vector<std::string> Entries(int n) {
  std::mt19937 gen(20260530u);
  std::uniform_int_distribution<int> letter('A', 'Z'), digit(0, 9);
  std::vector<std::string> out;
  out.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    std::string e;
    for (int k = 0; k < 3; ++k) e += static_cast<char>(letter(gen));
    e += "  Place " + std::to_string(i) + " (N\xB0" + std::to_string(digit(gen)) + "1.10\\E\xB0" "10.27)";
    out.push_back(e);
  }
  return out;
}

void BM_FillPlaceBox(benchmark::State& state) {
  const std::vector<std::string> entries = Entries(static_cast<int>(state.range(0)));
  kestrel::TComboBox box(QStringLiteral("PlaceBox"), nullptr);
  box.setSorted(true);
  for (auto _ : state) {
    box.clearAll();
    box.setItemsL1(entries);
    benchmark::DoNotOptimize(box.count());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FillPlaceBox)->Arg(5000)->Arg(20000)->Arg(80000)->Arg(320000)->Unit(benchmark::kMillisecond)->Complexity();

// The way the box was filled before: one sorted insertion per entry (up to 80k: 320k took
// half a minute).
void BM_FillOneByOne(benchmark::State& state) {
  const std::vector<std::string> entries = Entries(static_cast<int>(state.range(0)));
  kestrel::TComboBox box(QStringLiteral("PlaceBox"), nullptr);
  box.setSorted(true);
  for (auto _ : state) {
    box.clearAll();
    for (const std::string& e : entries) box.addItemL1(e);
    benchmark::DoNotOptimize(box.count());
  }
}
BENCHMARK(BM_FillOneByOne)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SortTheSameTextsAlone(benchmark::State& state) {
  const std::vector<std::string> entries = Entries(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(entries.size()));
    for (const std::string& e : entries) texts.append(QString::fromLatin1(e.data(), static_cast<qsizetype>(e.size())));
    std::stable_sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) {
      return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    benchmark::DoNotOptimize(texts.size());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SortTheSameTextsAlone)->Arg(5000)->Arg(20000)->Arg(80000)->Arg(320000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
