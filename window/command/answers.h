// The Calculate command's whole answer, as plain values a front end only
// renders: the texts to show (numbers written as the boxes write them), or
// the failure with its message, place and box to fix.
#pragma once

#include <array>
#include <string>

#include "window/command/calculate.h"
#include "window/command/calculator_form.h"
#include "window/command/failure.h"

namespace kelmora {

template <typename T>
using PerStat = std::array<T, 4>;  // HP, MP, PA, MA
using MinMax = std::array<std::string, 2>;
// The 8 range ends in the order of the result fields: txt_hplo, txt_hphi, … txt_mahi.
using RangeTexts = std::array<std::string, 8>;

// The Calculate command on `form` (which it writes on success): the 8 texts written.
Answer<RangeTexts> AnswerCalculate(CalculatorForm& form);

// The 8 range ends as the result boxes write them.
RangeTexts RangeEnds(const std::array<StatRange, 4>& ranges);

}  // namespace kelmora
