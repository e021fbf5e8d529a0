/*
 * Runs the Calculate command in two phases and then turns a failure into words for the user.
 * ReadInputs parses the thirteen boxes one at a time, each parse wrapped by At with that field's
 * place. CalculateRanges then computes each stat's minimum and maximum through SaidAt with its
 * result field's place. btn_calc_Click formats all eight results before writing any of them.
 * DescribeError and FieldToFix read a RunTimeError's kind, place, step and detail to build the
 * message and to pick the box to fix.
 */
#include "window/calculate.h"

#include <array>
#include <cstddef>
#include <tuple>
#include <utility>

#include "calc/statpoint.h"
#include "window/placed.h"
#include "window/places.h"

namespace kelmora {
namespace {

Int16 ReadInt16(const CalculatorForm& form, std::string_view field) {
  return At(FieldPlace(field), [&] { return ParseInt16(form.text(field)); });
}

// The multiplier field holds a percentage: returns it, and StatM.
std::pair<Float32, Float32> ReadMultiplier(const CalculatorForm& form, std::string_view field) {
  // Example: "150" gives the pair 150 and 1.5.
  return At(FieldPlace(field), [&] {
    const Float32 percent = ParseFloat32(form.text(field));
    return std::pair{percent, DivFloat32(percent, 100.0f)};
  });
}

}  // namespace

CalculatorInputs ReadInputs(const CalculatorForm& form) {
  CalculatorInputs inputs{};
  for (const StatKind stat : kStatKinds) {
    StatInputs& in = inputs.stats[StatIndex(stat)];
    in.StatVal = ReadInt16(form, FieldName(stat, FieldRole::StatValue));
    in.StatC = ReadInt16(form, FieldName(stat, FieldRole::CValue));
    // The percent as typed is kept as well, so a failure's wording can quote the multiplier the
    // user entered.
    std::tie(inputs.percents[StatIndex(stat)], in.StatM) =
        ReadMultiplier(form, FieldName(stat, FieldRole::Multiplier));
  }
  // The level is read after all four stats, so a bad stat box is reported before a bad level.
  inputs.level = ReadInt16(form, kLevelField);
  return inputs;
}

StatRange StatRangeAt(const StatInputs& in, Float32 percent, Int16 level,
                      const ErrorPlace& min_place, const ErrorPlace& max_place) {
  const StatFacts facts{in.StatVal, in.StatC, percent, level};
  return {
      SaidAt(min_place, facts, [&] { return MinStatpoint(in.StatVal, in.StatC, in.StatM, level); }),
      SaidAt(max_place, facts,
             [&] { return MaxStatpoint(in.StatVal, in.StatC, in.StatM, level); })};
}

std::array<StatRange, 4> CalculateRanges(const CalculatorInputs& inputs) {
  std::array<StatRange, kStatKinds.size()> ranges{};
  for (const StatKind stat : kStatKinds) {
    ranges[StatIndex(stat)] =
        StatRangeAt(inputs.stats[StatIndex(stat)], inputs.percents[StatIndex(stat)], inputs.level,
                    FieldPlace(FieldName(stat, FieldRole::Minimum)),
                    FieldPlace(FieldName(stat, FieldRole::Maximum)));
  }
  return ranges;
}

void btn_calc_Click(CalculatorForm& form) {
  const std::array<StatRange, 4> ranges = CalculateRanges(ReadInputs(form));

  // Format everything before the first write, so that nothing can fail halfway.
  std::array<std::pair<std::string_view, std::string>, 2 * kStatKinds.size()> writes;
  // The minimum goes in slot 2·index and the maximum in slot 2·index+1, matching the HP, MP, PA,
  // MA order of the result fields.
  for (const StatKind stat : kStatKinds) {
    const StatRange& range = ranges[StatIndex(stat)];
    writes[2 * StatIndex(stat)] = {FieldName(stat, FieldRole::Minimum), FormatInt32(range.Min)};
    writes[2 * StatIndex(stat) + 1] = {FieldName(stat, FieldRole::Maximum), FormatInt32(range.Max)};
  }
  for (auto& [field, text] : writes)
    form.setText(field, std::move(text));
}

std::string DescribeError(const RunTimeError& error) {
  std::string message(KindWording(error.kind()));
  const std::string label = PlaceLabel(error.place());
  // With a label the message reads "kind — label: detail"; without one it reads "kind — detail".
  if (!label.empty())
    message += " \xE2\x80\x94 " + label;  // em dash
  if (!error.detail().empty()) {
    message += !label.empty() ? ": " : " \xE2\x80\x94 ";
    message += error.detail();
  }
  return message;
}

std::string FieldToFix(const RunTimeError& error) {
  const Place& place = error.place();
  const Field* field = FindField(place.field);
  // An unknown field or an input field points to its own box. A result field points to the box
  // RoleToFix names for the failing step, or to the stat value when it names none.
  if (field == nullptr || IsInput(field->role))
    return BoxToFix(place, field ? field->role : FieldRole::Level);
  return BoxToFix(place, RoleToFix(error.step(), error.kind()).value_or(FieldRole::StatValue));
}

}  // namespace kelmora
