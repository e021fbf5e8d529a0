/*
 * Reads and stamps the place an error carries, and turns a place into a path-like name, a player's
 * label and the box to fix. A place rides in the error as std::any, so a missing or differently
 * typed value reads as an empty Place.
 */
#include "window/command/places.h"

namespace kelmora {

Place PlaceOf(const RunTimeError& error) {
  // The pointer form of any_cast returns null, instead of throwing, when the held type is not
  // Place.
  const Place* place = std::any_cast<Place>(&error.where());
  return place == nullptr ? Place{} : *place;
}

void SetPlace(RunTimeError& error, const Place& place) {
  error.setWhere(place);
}

std::string PlaceName(const Place& place) {
  std::string name;
  if (place.level_text) {
    // A level text 2 at level 50 gives "levels[2]@50", then "/" and the field's name; a sighting
    // index is used only when there is no level text.
    name.append("levels[").append(std::to_string(*place.level_text)).append("]");
    if (place.level)
      name.append("@").append(std::to_string(*place.level));
  } else if (place.sighting) {
    name.append("sightings[").append(std::to_string(*place.sighting)).append("]");
  }
  if (place.field != nullptr) {
    if (!name.empty())
      name.append("/");
    name.append(place.field->name);
  }
  return name;
}

std::string PlaceLabel(const Place& place) {
  const Field* field = place.field;
  if (place.level_text && field == nullptr)
    return "Level to show";
  if (field == nullptr)
    return {};
  // A result at a level to show reads "HP minimum at level 50"; any role other than Minimum reads
  // as maximum, and a missing level as 0.
  if (place.level_text) {
    const bool minimum = field->role == FieldRole::Minimum;
    return std::string(StatName(*field->stat)) + (minimum ? " minimum" : " maximum") +
           " at level " + std::to_string(place.level.value_or(0));
  }
  if (place.sighting) {
    // A sighting's stat box is named by its label and its level box by the word "level", giving
    // "Sighting 3 level".
    return "Sighting " + std::to_string(*place.sighting) + " " +
           (field->stat ? std::string(field->label) : "level");
  }
  return std::string(field->label);
}

std::optional<Place> BoxToFix(const Place& place, FieldRole role) {
  const Field* field = place.field;
  if (place.level_text && (field == nullptr || role == FieldRole::Level))
    return NewLevelBox();
  if (field == nullptr)
    return std::nullopt;
  // The Level role always leads to the window's level box; a stat field leads to that stat's box
  // in the asked role, and any other field to itself.
  const Field& box = role == FieldRole::Level ? LevelField()
                     : field->stat            ? FieldOf(*field->stat, role)
                                              : *field;
  // Only stat values and levels have boxes in a sighting; a C-value or multiplier points back at
  // the window's own fields.
  const bool in_sighting =
      place.sighting && (role == FieldRole::StatValue || role == FieldRole::Level);
  return in_sighting ? SightingPlace(*place.sighting, box) : FieldPlace(box);
}

}  // namespace kelmora
