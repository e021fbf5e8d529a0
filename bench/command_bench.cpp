// One whole Calculate command on the in-memory form with the default texts
// (13 reads and parses, 8 range calculations, 8 formats and writes), a whole
// projection of its ranges to the Levels table, and the growth chart's levels.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "window/character/growth.h"
#include "window/command/calculate.h"
#include "window/levels/levels.h"

namespace kelmora {
namespace {

void BM_CalculateClick(benchmark::State& state) {
  MemoryForm form;
  for (auto _ : state) {
    btn_calc_Click(form);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CalculateClick);

// The Levels table: the Calculate, then the 4 stats' ranges shown at the 11
// table levels and the window's own.
void BM_ProjectTwelveLevels(benchmark::State& state) {
  MemoryForm form;
  std::vector<std::string> levels;
  for (const Int16 level : kTableLevels)
    levels.push_back(std::to_string(level));
  levels.push_back(form.text(LevelField()));
  for (auto _ : state)
    benchmark::DoNotOptimize(Project(form, levels));
}
BENCHMARK(BM_ProjectTwelveLevels);

// The growth chart's numbers: the 4 stats' ranges shown from level 1 to the
// window's level (99, the default; 999, the most three digits type; 30000,
// "3e4", the most the level box takes).
void BM_Growth(benchmark::State& state) {
  MemoryForm form;
  form.setText(LevelField(), std::to_string(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(MakeGrowth(form));
}
BENCHMARK(BM_Growth)->Arg(99)->Arg(999)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelmora
