// Running one step of a command for a named place (a box, or a result being
// computed): its errors carry that place, and a failed range step is said
// again in the player's terms.
#pragma once

#include "calc/run_time_error.h"
#include "window/command/places.h"
#include "window/command/step_wording.h"

namespace kelmora {

// Runs `step`, stamping `place` on any error.
template <typename Step>
auto At(const Place& place, Step&& step) {
  try {
    return step();
  } catch (RunTimeError& error) {
    SetPlace(error, place);
    throw;
  }
}

// Throws `error` again at `place`, its detail said in the terms of `facts`
// where the failing step is known.
[[noreturn]] inline void ThrowSaid(const RunTimeError& error, const Place& place,
                                   const StatFacts& facts) {
  RunTimeError said(error.kind(),
                    PlayersWords(error.step(), error.kind(), facts).value_or(error.detail()));
  said.setStep(error.step());
  SetPlace(said, place);
  throw said;
}

// Runs `step` of a range calculation or its inverse for `place`, failing as ThrowSaid.
template <typename Step>
auto SaidAt(const Place& place, const StatFacts& facts, Step&& step) {
  try {
    return step();
  } catch (const RunTimeError& error) {
    ThrowSaid(error, place, facts);
  }
}

}  // namespace kelmora
