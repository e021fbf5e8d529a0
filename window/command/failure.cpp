#include "window/command/failure.h"

#include "window/command/places.h"
#include "window/command/step_wording.h"

namespace kelmora {

std::string DescribeError(const RunTimeError& error) {
  std::string message(KindWording(error.kind()));
  const std::string label = PlaceLabel(PlaceOf(error));
  if (!label.empty())
    message += " \xE2\x80\x94 " + label;  // em dash
  if (!error.detail().empty()) {
    message += !label.empty() ? ": " : " \xE2\x80\x94 ";
    message += error.detail();
  }
  return message;
}

std::string FieldToFix(const RunTimeError& error) {
  const Place place = PlaceOf(error);
  const Field* field = FindField(place.field);
  if (field == nullptr || IsInput(field->role))
    return BoxToFix(place, field ? field->role : FieldRole::Level);
  return BoxToFix(place, RoleToFix(error.step(), error.kind()).value_or(FieldRole::StatValue));
}

Failure FailureOf(const RunTimeError& error) {
  const Place place = PlaceOf(error);
  return {error.kind(), PlaceName(place), PlaceLabel(place), DescribeError(error),
          FieldToFix(error)};
}

Failure UnexpectedFailure(std::string_view what) {
  std::string message = "Unexpected error";
  if (!what.empty())
    message.append(": ").append(what);
  return {std::nullopt, {}, {}, std::move(message), {}};
}

}  // namespace kelmora
