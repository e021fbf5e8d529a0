/*
 * Implements Calculate in two phases. ReadInputs parses the 13 input boxes, with At stamping each
 * parse error with its box's place. CalculateRanges then computes each stat's minimum and maximum
 * through SaidAt, which restates a failure in the player's terms at the result box. btn_calc_Click
 * writes only after both phases succeed and every text is formatted, so a thrown error leaves the
 * form as it was.
 */
#include "window/command/calculate.h"

#include <array>
#include <string>
#include <tuple>
#include <utility>

#include "calc/statpoint.h"
#include "window/command/placed.h"

namespace kelmora {
namespace {

Int16 ReadInt16(const CalculatorForm& form, const Field& field) {
  // A parse error carries this field's place, which later decides the message label and the box to
  // fix.
  return At(FieldPlace(field), [&] { return ParseInt16(form.text(field)); });
}

// The multiplier field holds a percentage: returns it, and StatM.
std::pair<Float32, Float32> ReadMultiplier(const CalculatorForm& form, const Field& field) {
  return At(FieldPlace(field), [&] {
    const Float32 percent = ParseFloat32(form.text(field));
    // The typed percent is kept beside its quotient; 150 gives StatM 1.5.
    return std::pair{percent, DivFloat32(percent, 100.0f)};
  });
}

}  // namespace

CalculatorInputs ReadInputs(const CalculatorForm& form) {
  CalculatorInputs inputs{};
  // Boxes are read stat by stat (value, C-value, multiplier) with the level last, so the first bad
  // box in that order is the one reported.
  for (std::size_t i = 0; i < kStatKinds.size(); ++i) {
    StatInputs& in = inputs.stats[i];
    in.StatVal = ReadInt16(form, FieldOf(kStatKinds[i], FieldRole::StatValue));
    in.StatC = ReadInt16(form, FieldOf(kStatKinds[i], FieldRole::CValue));
    std::tie(inputs.percents[i], in.StatM) =
        ReadMultiplier(form, FieldOf(kStatKinds[i], FieldRole::Multiplier));
  }
  inputs.level = ReadInt16(form, LevelField());
  return inputs;
}

StatRange StatRangeAt(const StatInputs& in, Float32 percent, Int16 level, const Place& min_place,
                      const Place& max_place) {
  // The facts carry the undivided percent, so failure words can quote the multiplier as the player
  // typed it.
  const StatFacts facts{in.StatVal, in.StatC, percent, level};
  // Braced initialisation runs left to right, so the minimum is computed first; when both ends
  // would fail, the minimum's place is the one reported.
  return {
      SaidAt(min_place, facts, [&] { return MinStatpoint(in.StatVal, in.StatC, in.StatM, level); }),
      SaidAt(max_place, facts,
             [&] { return MaxStatpoint(in.StatVal, in.StatC, in.StatM, level); })};
}

std::array<StatRange, 4> CalculateRanges(const CalculatorInputs& inputs) {
  std::array<StatRange, kStatKinds.size()> ranges{};
  for (std::size_t i = 0; i < kStatKinds.size(); ++i) {
    ranges[i] = StatRangeAt(inputs.stats[i], inputs.percents[i], inputs.level,
                            FieldPlace(FieldOf(kStatKinds[i], FieldRole::Minimum)),
                            FieldPlace(FieldOf(kStatKinds[i], FieldRole::Maximum)));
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
  // The result fields follow the kInputCount inputs in kFields, one per text slot.
  for (std::size_t i = 0; i < texts.size(); ++i)
    form.setText(kFields[kInputCount + i], std::move(texts[i]));
}

}  // namespace kelmora
