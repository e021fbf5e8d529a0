#include "window/levels/levels_presenter.h"

#include <cstddef>

namespace kelmora {
namespace {

constexpr std::string_view kAddLevel = "btn_addlevel";
constexpr std::string_view kAddSighting = "btn_addsighting";
constexpr std::string_view kRemoveLevel = "btn_removelevel[";
constexpr std::string_view kRemoveSighting = "btn_removesighting[";

// The number in a name such as "btn_removesighting[3]", after its `prefix`.
std::size_t NumberAfter(std::string_view name, std::string_view prefix) {
  std::size_t number = 0;
  for (const char c : name.substr(prefix.size())) {
    if (c < '0' || c > '9')
      break;
    number = number * 10 + static_cast<std::size_t>(c - '0');
  }
  return number;
}

}  // namespace

void LevelsPresenter::Clicked(std::string_view button) {
  if (button == kAddLevel)
    AddLevel();
  else if (button == kAddSighting)
    AddSighting();
  else if (button.starts_with(kRemoveLevel))
    RemoveLevel(NumberAfter(button, kRemoveLevel) - 1);
  else if (button.starts_with(kRemoveSighting))
    RemoveSighting(NumberAfter(button, kRemoveSighting));
}

void LevelsPresenter::Entered(std::string_view box) {
  if (box == kNewLevelBox)
    AddLevel();
}

void LevelsPresenter::Calculated(const MemoryForm& inputs) {
  session_.Calculated(inputs);
  LayOut();
  ShowTable();
  ShowNarrowing();
}

void LevelsPresenter::LayOut() {
  PaneLayout layout = session_.Layout();
  for (SectionControl& c : layout.controls) {
    // The table shows once it has rows, as the page's does: an empty one
    // would have no cell to be in.
    if (c.kind == SectionKind::Table)
      c.shown = session_.calculated();
    else if (c.name == "lbl_narrowednote")
      c.shown = !narrowed_;
    else if (c.name == kAddLevel)
      c.enabled = session_.CanAddLevel();
    else if (c.name == kAddSighting)
      c.enabled = session_.CanAddSighting();
  }
  view_.LayOut(layout);
}

void LevelsPresenter::ShowTable() {
  const auto answer = session_.Table();
  if (!answer)
    return;
  Deliver(
      *answer,
      [this](const LevelTableAnswer& table) {
        view_.SetText("lbl_levelsfor", table.caption);
        std::vector<ShownRow> rows;
        for (const TableRowAnswer& row : table.rows)
          rows.push_back({RowCells(row), row.own});
        view_.ShowRows(rows);
      },
      [this](const Failure& failure) { view_.ShowFailure(failure); });
}

std::vector<Sighting> LevelsPresenter::TypedSightings() const {
  return session_.TypedSightings([this](const std::string& box) { return view_.Text(box); });
}

void LevelsPresenter::ShowNarrowing() {
  const auto answer = session_.Narrowing(TypedSightings());
  if (!answer)
    return;
  Deliver(
      *answer,
      [this](const NarrowingAnswer& shown) {
        for (std::size_t n = 1; n <= shown.sightings.size(); ++n)
          view_.SetText(SightingRangesBox(n), shown.sightings[n - 1].summary);
        for (const StatKind stat : kStatKinds)
          view_.SetText(NarrowedBox(stat), NarrowedText(shown.narrowed[StatIndex(stat)]));
        if (!narrowed_) {
          narrowed_ = true;
          LayOut();
        }
      },
      [this](const Failure& failure) { view_.ShowFailure(failure); });
}

void LevelsPresenter::AddLevel() {
  const std::string entry(kNewLevelBox);
  if (const auto failure = session_.AddLevel(view_.Text(entry))) {
    view_.ShowFailure(*failure);
    return;
  }
  view_.SetText(entry, "");
  LayOut();
  ShowTable();
}

void LevelsPresenter::RemoveLevel(std::size_t index) {
  session_.RemoveLevel(index);
  LayOut();
  ShowTable();
  view_.Focus(std::string(kNewLevelBox));
}

void LevelsPresenter::AddSighting() {
  const auto added = session_.AddSighting();
  if (!added)
    return;
  LayOut();
  view_.Focus(SightingBox(*added, SightingFields().front()->name));
}

void LevelsPresenter::RemoveSighting(std::size_t sighting) {
  std::vector<std::string> ranges;
  for (std::size_t n = 2; n < 2 + session_.sightings(); ++n)
    ranges.push_back(view_.Text(SightingRangesBox(n)));
  const std::size_t before = session_.sightings();
  const std::vector<Sighting> typed = session_.RemoveSighting(sighting, TypedSightings());
  if (session_.sightings() == before)
    return;
  ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(sighting - 2));
  // What was typed, and the ranges it gave, move up with the sightings after it.
  const std::vector<const Field*> fields = SightingFields();
  for (std::size_t n = 2; n < 2 + typed.size(); ++n) {
    const Sighting& row = typed[n - 2];
    view_.SetText(SightingBox(n, fields[0]->name), row.level);
    for (std::size_t i = 0; i < row.values.size(); ++i)
      view_.SetText(SightingBox(n, fields[i + 1]->name), row.values[i]);
    view_.SetText(SightingRangesBox(n), ranges[n - 2]);
  }
  LayOut();
  view_.Focus(std::string(kAddSighting));
}

}  // namespace kelmora
