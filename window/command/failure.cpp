/*
 * Turns a thrown RunTimeError into the Failure a front end shows. The place is read once, then a
 * label is built from it, then a message joining the kind, label and detail, then the box to
 * focus. Unexpected errors get a plain message with no kind or place.
 */
#include "window/command/failure.h"

#include "window/command/step_wording.h"

namespace kelmora {
namespace {

std::string Describe(const RunTimeError& error, const std::string& label) {
  std::string message(KindWording(error.kind()));
  if (!label.empty())
    message += " \xE2\x80\x94 " + label;  // em dash
  if (!error.detail().empty()) {
    message += !label.empty() ? ": " : " \xE2\x80\x94 ";
    message += error.detail();
  }
  return message;
}

std::optional<Place> ToFix(const RunTimeError& error, const Place& place) {
  const Field* field = place.field;
  // An input box, or an unknown field, is itself the box to fix; for no field, Level is passed so
  // a level-to-show place still finds its box.
  if (field == nullptr || IsInput(field->role))
    return BoxToFix(place, field ? field->role : FieldRole::Level);
  // For a result box, the failing step picks which of the stat's inputs to fix, or the stat value
  // when it names none.
  return BoxToFix(place, RoleToFix(error.step(), error.kind()).value_or(FieldRole::StatValue));
}

}  // namespace

Failure FailureOf(const RunTimeError& error) {
  const Place place = PlaceOf(error);
  std::string label = PlaceLabel(place);
  std::string message = Describe(error, label);
  return {error.kind(), place, std::move(label), std::move(message), ToFix(error, place)};
}

Failure UnexpectedFailure(std::string_view what) {
  std::string message = "Unexpected error";
  if (!what.empty())
    message.append(": ").append(what);
  return {std::nullopt, {}, {}, std::move(message), {}};
}

}  // namespace kelmora
