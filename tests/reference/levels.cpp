// The Levels commands by their definitions, over the exact range calculation.
#include <algorithm>
#include <string>

#include "tests/reference/reference.h"

namespace kelmora::reference {
namespace {

constexpr int kLowestValue = -32768;
constexpr int kHighestValue = 32767;

[[noreturn]] void Fail(ErrorKind kind, Step step) {
  RunTimeError error(kind, "reference");
  error.setStep(step);
  throw error;
}

Int16 SumInRange(int a, int b, Step step) {
  const int sum = a + b;
  if (sum < kLowestValue || sum > kHighestValue)
    Fail(ErrorKind::Overflow, step);
  return static_cast<Int16>(sum);
}

const std::array<std::string_view, 4> kStatValueBoxes = {"txt_hpval", "txt_mpval", "txt_paval",
                                                         "txt_maval"};

std::string SightingPlace(std::size_t n, std::string_view box) {
  return "sightings[" + std::to_string(n) + "]/" + std::string(box);
}

// Runs `compute` into `outcome`, keeping the failure's kind and step.
template <typename Compute>
LevelsOutcome Run(Compute&& compute) {
  LevelsOutcome outcome;
  try {
    compute(outcome);
    outcome.place.clear();
  } catch (const RunTimeError& error) {
    outcome.kind = error.kind();
    outcome.step = error.step();
  }
  return outcome;
}

}  // namespace

Int16 ShownValue(Int32 Count, Int16 StatC, const Rational& StatM, Int16 Level) {
  const Int16 c1 = SumInRange(StatC, 1, Step::CPlusOne);
  const Int16 cl = SumInRange(StatC, Level, Step::CPlusLevel);
  if (StatM <= 0)
    Fail(ErrorKind::InvalidOperation, Step::MultiplierNotPositive);
  if (c1 <= 0)
    Fail(ErrorKind::InvalidOperation, Step::CPlusOneNotPositive);
  if (cl <= 0)
    Fail(ErrorKind::InvalidOperation, Step::CPlusLevelNotPositive);

  // Where v's range starts, relative to the count: a start past the Int32
  // range lies beyond every count on its own side of zero.
  const auto starts_after = [&](int v) {
    try {
      return MinStatpoint(static_cast<Int16>(v), StatC, StatM, Level) > Count;
    } catch (const RunTimeError&) {
      return v > 0;
    }
  };
  // The ranges follow each other upwards: the last v that starts at or
  // before the count is the one that holds it, unless that is 32767, which
  // has no maximum.
  if (starts_after(kLowestValue))
    Fail(ErrorKind::Overflow, Step::CountBeyondShownValues);
  int at_or_before = kLowestValue;
  int after = kHighestValue + 1;
  while (after - at_or_before > 1) {
    const int v = (at_or_before + after) / 2;
    (starts_after(v) ? after : at_or_before) = v;
  }
  if (at_or_before == kHighestValue)
    Fail(ErrorKind::Overflow, Step::CountBeyondShownValues);
  return static_cast<Int16>(at_or_before);
}

LevelsOutcome Project(const std::array<std::string, 13>& window,
                      const std::vector<std::string>& levels) {
  return Run([&](LevelsOutcome& outcome) {
    const WindowInputs in = ReadWindow(window, outcome.place);
    std::vector<Int16> read_levels;
    for (std::size_t n = 1; n <= levels.size(); ++n) {
      outcome.place = "levels[" + std::to_string(n) + "]";
      read_levels.push_back(ReadInt16(levels[n - 1]));
    }
    outcome.ranges = WindowRanges(in, outcome.place);
    for (std::size_t n = 1; n <= read_levels.size(); ++n) {
      const Int16 level = read_levels[n - 1];
      auto& shown = outcome.shown.emplace_back();
      for (std::size_t stat = 0; stat < 4; ++stat) {
        for (std::size_t end = 0; end < 2; ++end) {
          outcome.place = "levels[" + std::to_string(n) + "]@" + std::to_string(level) + "/" +
                          std::string(kWritingOrder[2 * stat + end]);
          shown[stat][end] = ShownValue(outcome.ranges[2 * stat + end], in.c_values[stat],
                                        in.multipliers[stat], level);
        }
      }
    }
  });
}

LevelsOutcome Narrow(const std::array<std::string, 13>& window,
                     const std::vector<SightingTexts>& more) {
  return Run([&](LevelsOutcome& outcome) {
    const WindowInputs in = ReadWindow(window, outcome.place);
    std::vector<WindowInputs> sightings = {in};
    for (std::size_t n = 2; n <= more.size() + 1; ++n) {
      const SightingTexts& typed = more[n - 2];
      WindowInputs sighting = in;
      outcome.place = SightingPlace(n, "txt_level");
      sighting.level = ReadInt16(typed.level);
      for (std::size_t stat = 0; stat < 4; ++stat) {
        outcome.place = SightingPlace(n, kStatValueBoxes[stat]);
        sighting.values[stat] = ReadInt16(typed.values[stat]);
      }
      sightings.push_back(sighting);
    }
    for (std::size_t n = 1; n <= sightings.size(); ++n) {
      try {
        outcome.sighting_ranges.push_back(WindowRanges(sightings[n - 1], outcome.place));
      } catch (const RunTimeError&) {
        if (n > 1)
          outcome.place = SightingPlace(n, outcome.place);
        throw;
      }
    }
    outcome.ranges = outcome.sighting_ranges.front();
    for (std::size_t stat = 0; stat < 4; ++stat) {
      // The common counts: from the highest start to the lowest end. When
      // there are none, the first sighting with that start and the first
      // with that end are the two that do not meet.
      std::size_t highest_start = 0;
      std::size_t lowest_end = 0;
      for (std::size_t i = 0; i < sightings.size(); ++i) {
        const auto& r = outcome.sighting_ranges[i];
        if (r[2 * stat] > outcome.sighting_ranges[highest_start][2 * stat])
          highest_start = i;
        if (r[2 * stat + 1] < outcome.sighting_ranges[lowest_end][2 * stat + 1])
          lowest_end = i;
      }
      const Int32 low = outcome.sighting_ranges[highest_start][2 * stat];
      const Int32 high = outcome.sighting_ranges[lowest_end][2 * stat + 1];
      if (low <= high) {
        outcome.narrowed[stat] = std::array<Int32, 2>{low, high};
      } else {
        outcome.disagreeing[stat] = {std::min(highest_start, lowest_end) + 1,
                                     std::max(highest_start, lowest_end) + 1};
      }
    }
  });
}

}  // namespace kelmora::reference
