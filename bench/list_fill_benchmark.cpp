// The window's sorted list filled with many entries and drawn, in-process: the part of the window
// start that grows with the number of aircraft.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <random>
#include <string>
#include <vector>

#include "ui/widgets/extent_list_box.h"

namespace {

std::vector<std::string> Titles(int count) {
  std::mt19937 random(7);
  std::vector<std::string> titles;
  titles.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    titles.push_back("Aircraft " + std::to_string(random() % 100000) + " livery " + std::to_string(i));
  }
  return titles;
}

void FillAndDraw(benchmark::State& state) {
  const std::vector<std::string> titles = Titles(static_cast<int>(state.range(0)));
  avimor::ui::CExtentListBox list(true, nullptr);
  list.resize(300, 400);
  list.show();
  for (auto _ : state) {
    list.Reset();
    list.AddAll(titles);
    benchmark::DoNotOptimize(list.grab());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FillAndDraw)->Arg(1500)->Arg(15000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
