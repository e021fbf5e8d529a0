#include "window/command/calculate.h"

#include <array>
#include <string>
#include <tuple>
#include <utility>

#include "calc/statpoint.h"
#include "window/command/placed.h"

namespace kelmora {
namespace {

// The field table lists the 13 inputs in reading order, then the 8 results in
// writing order: each stat's value, C-value and multiplier, then the level;
// each stat's minimum, then its maximum.
static_assert([] {
  const auto is = [](std::size_t i, std::size_t stat, FieldRole role) {
    return kFields[i].stat == kStatKinds[stat] && kFields[i].role == role;
  };
  for (std::size_t stat = 0; stat < kStatKinds.size(); ++stat) {
    if (!is(3 * stat, stat, FieldRole::StatValue) || !is(3 * stat + 1, stat, FieldRole::CValue) ||
        !is(3 * stat + 2, stat, FieldRole::Multiplier) ||
        !is(kInputCount + 2 * stat, stat, FieldRole::Minimum) ||
        !is(kInputCount + 2 * stat + 1, stat, FieldRole::Maximum))
      return false;
  }
  return kFields[kInputCount - 1].role == FieldRole::Level;
}());

Int16 ReadInt16(const CalculatorForm& form, const Field& field) {
  return At(FieldPlace(field), [&] { return ParseInt16(form.text(field.name)); });
}

// The multiplier field holds a percentage: returns it, and StatM.
std::pair<Float32, Float32> ReadMultiplier(const CalculatorForm& form, const Field& field) {
  return At(FieldPlace(field), [&] {
    const Float32 percent = ParseFloat32(form.text(field.name));
    return std::pair{percent, DivFloat32(percent, 100.0f)};
  });
}

}  // namespace

CalculatorInputs ReadInputs(const CalculatorForm& form) {
  CalculatorInputs inputs{};
  for (std::size_t i = 0; i < kStatKinds.size(); ++i) {
    StatInputs& in = inputs.stats[i];
    in.StatVal = ReadInt16(form, kFields[3 * i]);
    in.StatC = ReadInt16(form, kFields[3 * i + 1]);
    std::tie(inputs.percents[i], in.StatM) = ReadMultiplier(form, kFields[3 * i + 2]);
  }
  inputs.level = ReadInt16(form, kFields[kInputCount - 1]);
  return inputs;
}

StatRange StatRangeAt(const StatInputs& in, Float32 percent, Int16 level, const Place& min_place,
                      const Place& max_place) {
  const StatFacts facts{in.StatVal, in.StatC, percent, level};
  return {
      SaidAt(min_place, facts, [&] { return MinStatpoint(in.StatVal, in.StatC, in.StatM, level); }),
      SaidAt(max_place, facts,
             [&] { return MaxStatpoint(in.StatVal, in.StatC, in.StatM, level); })};
}

std::array<StatRange, 4> CalculateRanges(const CalculatorInputs& inputs) {
  std::array<StatRange, kStatKinds.size()> ranges{};
  for (std::size_t i = 0; i < kStatKinds.size(); ++i) {
    ranges[i] = StatRangeAt(inputs.stats[i], inputs.percents[i], inputs.level,
                            FieldPlace(kFields[kInputCount + 2 * i]),
                            FieldPlace(kFields[kInputCount + 2 * i + 1]));
  }
  return ranges;
}

void btn_calc_Click(CalculatorForm& form) {
  const std::array<StatRange, 4> ranges = CalculateRanges(ReadInputs(form));

  // Format everything before the first write, so that nothing can fail halfway.
  std::array<std::string, 2 * kStatKinds.size()> texts;
  for (std::size_t i = 0; i < kStatKinds.size(); ++i) {
    texts[2 * i] = FormatInt32(ranges[i].Min);
    texts[2 * i + 1] = FormatInt32(ranges[i].Max);
  }
  for (std::size_t i = 0; i < texts.size(); ++i)
    form.setText(kFields[kInputCount + i].name, std::move(texts[i]));
}

}  // namespace kelmora
