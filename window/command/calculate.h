// The Calculate command: read the 13 inputs, compute the 8 range ends, write them.
#pragma once

#include <array>

#include "calc/checked.h"
#include "window/command/calculator_form.h"
#include "window/command/places.h"
#include "window/design/fields.h"

namespace kelmora {

// One stat's inputs, the multiplier already divided by 100.
struct StatInputs {
  Int16 StatVal;
  Int16 StatC;
  Float32 StatM;
};

struct StatRange {
  Int32 Min;
  Int32 Max;
};

// What the 13 input boxes hold, read and converted.
struct CalculatorInputs {
  std::array<StatInputs, 4> stats;  // HP, MP, PA, MA
  std::array<Float32, 4> percents;  // each multiplier as typed, before the division by 100
  Int16 level;
};

// Phase 1: reads txt_hpval, txt_hpc, txt_hpm, … txt_mam, txt_level in that
// order. The first failure ends it as a RunTimeError placed at the field
// being read.
CalculatorInputs ReadInputs(const CalculatorForm& form);

// One stat's range at `level`: MinStatpoint, then MaxStatpoint, each failure
// placed at min_place or max_place and said in the player's terms.
StatRange StatRangeAt(const StatInputs& in, Float32 percent, Int16 level, const Place& min_place,
                      const Place& max_place);

// Phase 2: MinStatpoint and MaxStatpoint for HP, MP, PA, MA in that order. A
// failure is placed at the result field being computed (which names the stat
// and the end of the range), its detail said in the player's terms.
std::array<StatRange, 4> CalculateRanges(const CalculatorInputs& inputs);

// Reads the inputs (phase 1), computes the ranges (phase 2), and only then
// writes txt_hplo, txt_hphi, … txt_mahi. The first failure ends it, and no
// field is written then. Input fields are never written and result fields
// never read.
void btn_calc_Click(CalculatorForm& form);

}  // namespace kelmora
