// What a front end shows after a command failed: the message, where it
// arose, and the box the player goes on to fix. Every command answers through
// Answering, the one boundary where a failure becomes such a value.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "calc/run_time_error.h"
#include "window/command/places.h"

namespace kelmora {

struct Failure {
  std::optional<ErrorKind> kind;  // none for an unexpected error
  Place place;                    // empty when unknown
  std::string place_words;        // what a player calls it: "HP C-value", "Sighting 3 level"
  std::string message;  // the whole message, e.g. `Type mismatch — HP C-value: "" is not a number`
  std::optional<Place> box_to_fix;  // the box to give the focus to, its text selected
};

// A command's answer: its result, or the failure to show.
template <typename Result>
using Answer = std::variant<Result, Failure>;

// The failure an error makes, its place read once.
Failure FailureOf(const RunTimeError& error);
// Anything else a command throws (short of a bug, only running out of
// memory): "Unexpected error", with what it said.
Failure UnexpectedFailure(std::string_view what);

// How a failed command reads to the user (Failure::message): the kind, the
// place, and what went wrong in the player's terms, e.g. `Type mismatch — HP
// C-value: "" is not a number` or `Division by zero — MP minimum: the
// multiplier is 0 %`.
//
// The box the user should fix (Failure::box_to_fix): the field that was being
// read, or for a failed range end the stat's box that the failing step calls
// for (the stat value, the C-value or the multiplier; for a level to show or
// a sighting, its own box where the step calls for it). None when unknown.

// Runs `command`: its result, or the failure of whatever it threw. Nothing
// passes this boundary, so a toolkit never sees an exception.
template <typename Command>
auto Answering(Command&& command) -> Answer<decltype(command())> {
  try {
    return command();
  } catch (const RunTimeError& error) {
    return FailureOf(error);
  } catch (const std::exception& error) {
    return UnexpectedFailure(error.what());
  } catch (...) {
    return UnexpectedFailure({});
  }
}

// Hands an answer's result to `shown`, or its failure to `failed`.
template <typename Result, typename Shown, typename Failed>
void Deliver(const Answer<Result>& answer, Shown&& shown, Failed&& failed) {
  if (const auto* failure = std::get_if<Failure>(&answer))
    failed(*failure);
  else
    shown(std::get<Result>(answer));
}

}  // namespace kelmora
