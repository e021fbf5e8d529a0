/*
 * Drives the Levels section on any front end. Events come in, a LevelsSession keeps the added
 * levels, the sighting count and the last inputs, and the answer functions supply the table, the
 * narrowing and the growth, which are written through the Pane. Any change to the session's
 * counts, the conflict flags or the chart height needs LayOut again, because LayOutLevels rebuilds
 * the whole section from them. Nothing is computed until session_.inputs() holds inputs.
 * ShowNarrowing refills seen_, which ShowGrowth and the chart layout read.
 */
#include "window/levels/levels_presenter.h"

#include <algorithm>
#include <utility>

#include "window/levels/level_answers.h"

namespace kelmora {
namespace {

// A table row's five cells: the level as its heading shows it, then each
// stat's shown values; a row whose ranges show nothing at its level says why
// in its first stat's cell.
std::array<std::string, 5> RowCells(const TableRowAnswer& row) {
  // Display wins over the error; a row with neither leaves all four stat cells empty.
  std::array<std::string, 5> cells{row.heading};
  for (std::size_t stat = 0; stat < 4; ++stat) {
    if (row.display)
      cells[stat + 1] = (*row.display)[stat];
    else if (stat == 0 && row.error)
      cells[stat + 1] = row.error->message;
  }
  return cells;
}

// The desktop's chart spans the pane's content; a page says how wide its frame is.
constexpr double kDesktopChartWidth =
    static_cast<double>(kSectionWidth) * kDesignDpi / kTwipsPerInch;

}  // namespace

void ShowFailure(Pane& pane, const Failure& failure) {
  pane.Tell(failure.message, failure.box_to_fix
                                 ? std::optional<ControlId>(ControlOfBox(*failure.box_to_fix))
                                 : std::nullopt);
}

// Front ends other than the desktop start at width 0 until ChartResized reports their frame. The
// first layout runs before any Calculate, with an empty session and no chart.
LevelsPresenter::LevelsPresenter(Pane& pane)
    : pane_(pane), chart_width_(pane.front_end() == FrontEnd::Desktop ? kDesktopChartWidth : 0) {
  LayOut();
}

void LevelsPresenter::LayOut() {
  // The chart is laid out first because its height sizes the chart's place in LayOutLevels; with
  // no growth the height passed is 0, and no chart control is added.
  const std::optional<GrowthChart> chart =
      growth_ ? std::optional(LayOutGrowth(*growth_, seen_, chart_width_)) : std::nullopt;
  PaneLayout layout = LayOutLevels(
      {session_.added_levels(), session_.sightings(), conflicts_, chart ? chart->height : 0});
  for (SectionControl& c : layout.controls) {
    switch (c.id.role) {
      case ControlRole::LevelsTable:
        // The table shows once it has rows: an empty one would have no cell to be in.
        c.shown = session_.inputs().has_value();
        break;
      case ControlRole::NarrowedNote:
        // Shown until the first successful narrowing; nothing in this presenter sets narrowed_
        // back to false.
        c.shown = !narrowed_;
        break;
      case ControlRole::AddLevel:
        c.enabled = !session_.LevelsFull();
        break;
      case ControlRole::AddSighting:
        c.enabled = !session_.SightingsFull();
        break;
      default:
        break;
    }
  }
  pane_.LayOut(Section::Levels, std::move(layout));
}

void LevelsPresenter::Calculated(const MemoryForm& inputs) {
  // ShowNarrowing runs before ShowGrowth because the growth's kept levels and chart marks come
  // from the seen_ it refills.
  session_.Calculated(inputs);
  ShowTable();
  ShowNarrowing();
  ShowGrowth();
}

void LevelsPresenter::Pressed(const ControlId& control) {
  switch (control.role) {
    case ControlRole::AddLevel:
      AddLevel();
      break;
    case ControlRole::RemoveLevel:
      RemoveLevel(control.n);
      break;
    case ControlRole::AddSighting:
      AddSighting();
      break;
    case ControlRole::RemoveSighting:
      RemoveSighting(control.n);
      break;
    default:
      break;
  }
}

void LevelsPresenter::Entered(const ControlId& box) {
  if (box.role == ControlRole::NewLevel)
    AddLevel();
}

void LevelsPresenter::ChartResized(double width) {
  // An unchanged width skips the relayout. Without a chart, only the width is kept for the next
  // one; with a chart, LayOut runs first so the chart's place matches its height at the new width.
  if (width == chart_width_)
    return;
  chart_width_ = width;
  if (growth_) {
    LayOut();
    pane_.ShowGrowth(LayOutGrowth(*growth_, seen_, chart_width_));
  }
}

void LevelsPresenter::ShowTable() {
  const auto& inputs = session_.inputs();
  if (!inputs)
    return;
  Deliver(
      AnswerLevelTable(*inputs, session_.added_levels()),
      [this](const LevelTableAnswer& table) {
        pane_.SetText(Id(ControlRole::LevelsFor), table.caption);
        std::vector<ShownRow> rows;
        for (const TableRowAnswer& row : table.rows) {
          ShownRow& shown = rows.emplace_back();
          shown.cells = RowCells(row);
          shown.own = row.own;
          // A level the player added carries the button that removes it: its own.
          const auto& added = session_.added_levels();
          // The button's number is the level's 1-based position in added_levels, the same number
          // LayOutLevels gives its remove button, so both name one level; rows are matched by
          // their text as the session holds it.
          const auto at = std::find(added.begin(), added.end(), row.level);
          if (row.extra && at != added.end())
            shown.remove = RemoveLevelButton(static_cast<std::size_t>(at - added.begin()) + 1, *at);
        }
        pane_.ShowRows(std::move(rows));
      },
      [this](const Failure& failure) { ShowFailure(pane_, failure); });
}

std::vector<Sighting> LevelsPresenter::TypedSightings() const {
  const std::array<const Field*, 5> fields = SightingFields();
  std::vector<Sighting> typed;
  // Further sightings are numbered from 2; field 0 is the level box and fields 1 to 4 are the
  // stats in HP, MP, PA, MA order, matching Sighting::values.
  for (std::size_t n = 2; n < 2 + session_.sightings(); ++n) {
    Sighting& sighting = typed.emplace_back();
    sighting.level = pane_.Text(OfField(ControlRole::SightingBox, *fields[0], n));
    for (std::size_t i = 0; i < sighting.values.size(); ++i)
      sighting.values[i] = pane_.Text(OfField(ControlRole::SightingBox, *fields[i + 1], n));
  }
  return typed;
}

void LevelsPresenter::SetTyped(std::size_t n, const Sighting& sighting) {
  const std::array<const Field*, 5> fields = SightingFields();
  pane_.SetText(OfField(ControlRole::SightingBox, *fields[0], n), sighting.level);
  for (std::size_t i = 0; i < sighting.values.size(); ++i)
    pane_.SetText(OfField(ControlRole::SightingBox, *fields[i + 1], n), sighting.values[i]);
}

void LevelsPresenter::ClearNarrowing() {
  // Every possible further sighting's range cells are blanked, not only those in use; sighting 1's
  // range cells are not cleared here. Resetting conflicts_ shrinks the narrowed lines at the next
  // LayOut.
  for (std::size_t n = 2; n < 2 + kMaxSightings; ++n) {
    for (const StatKind stat : kStatKinds)
      pane_.SetText(OfStat(ControlRole::SightingRange, stat, n), "");
  }
  for (const StatKind stat : kStatKinds)
    pane_.SetText(OfStat(ControlRole::Narrowed, stat), "");
  conflicts_ = {};
  seen_.clear();
}

void LevelsPresenter::ShowNarrowing() {
  const auto& inputs = session_.inputs();
  if (!inputs)
    return;
  Deliver(
      AnswerNarrow(*inputs, TypedSightings()),
      [this](const NarrowingAnswer& shown) {
        seen_.clear();
        for (std::size_t n = 1; n <= shown.sightings.size(); ++n) {
          const SightingAnswer& sighting = shown.sightings[n - 1];
          for (const StatKind stat : kStatKinds) {
            pane_.SetText(OfStat(ControlRole::SightingRange, stat, n),
                          sighting.display[StatIndex(stat)]);
          }
          // The window's sighting (n = 1) gets range cells but no chart mark.
          if (n > 1)
            seen_.push_back({sighting.level_number, sighting.value_numbers});
        }
        for (const StatKind stat : kStatKinds) {
          const NarrowedAnswer& narrowed = shown.narrowed[StatIndex(stat)];
          // conflicts_ takes effect at the next LayOut, where a conflicting stat's narrowed line
          // grows to hold the message.
          conflicts_[StatIndex(stat)] = narrowed.conflict.has_value();
          pane_.SetText(OfStat(ControlRole::Narrowed, stat),
                        narrowed.display ? *narrowed.display : narrowed.message.value_or(""));
        }
        narrowed_ = true;
      },
      [this](const Failure& failure) {
        // What was shown for the sightings belonged to texts that are no longer there.
        ClearNarrowing();
        ShowFailure(pane_, failure);
      });
}

void LevelsPresenter::ShowGrowth() {
  const auto& inputs = session_.inputs();
  if (!inputs)
    return;
  // The levels added and the sightings' are drawn whatever the span.
  std::vector<Int16> kept;
  // Example: added levels "35" and "72" and a sighting seen at level 12 give kept {35, 72, 12}.
  for (const std::string& level : session_.added_levels())
    kept.push_back(static_cast<Int16>(std::stoi(level)));
  for (const SeenAt& seen : seen_)
    kept.push_back(seen.level);
  Answer<Growth> growth = AnswerGrowth(*inputs, kept);
  if (auto* made = std::get_if<Growth>(&growth))
    growth_ = std::move(*made);
  else
    growth_.reset();  // no chart of an earlier character stays
  // Laid out first: the chart's height is its place's.
  LayOut();
  pane_.ShowGrowth(growth_ ? std::optional(LayOutGrowth(*growth_, seen_, chart_width_))
                           : std::nullopt);
}

void LevelsPresenter::AddLevel() {
  const ControlId entry = Id(ControlRole::NewLevel);
  const auto added = session_.AddLevel(pane_.Text(entry));
  if (const auto* failure = std::get_if<Failure>(&added)) {
    ShowFailure(pane_, *failure);  // what was typed stays, to be fixed
    return;
  }
  pane_.SetText(entry, "");
  // Only a level not already added redraws. With a chart, ShowGrowth recomputes it and lays out;
  // otherwise LayOut alone adds the new remove button.
  if (std::get<LevelsSession::Added>(added) == LevelsSession::Added::New) {
    ShowTable();
    growth_ ? ShowGrowth() : LayOut();
  }
  // The add button is off once the table is full: the keyboard goes to the box.
  pane_.Focus(entry);
}

void LevelsPresenter::RemoveLevel(std::size_t n) {
  if (!session_.RemoveLevel(n))
    return;
  ShowTable();
  growth_ ? ShowGrowth() : LayOut();
  // The layout renumbers the remove buttons, so the keyboard goes to the new-level box rather than
  // to a remove button.
  pane_.Focus(Id(ControlRole::NewLevel));
}

void LevelsPresenter::AddSighting() {
  const auto added = session_.AddSighting();
  if (!added) {
    pane_.Tell(SightingsFullMessage(),
               OfField(ControlRole::SightingBox, LevelField(), 1 + session_.sightings()));
    return;
  }
  // The new sighting shows no ranges until the next narrowing; LayOut comes before SetTyped so
  // that its boxes exist to be emptied.
  for (const StatKind stat : kStatKinds)
    pane_.SetText(OfStat(ControlRole::SightingRange, stat, *added), "");
  LayOut();
  SetTyped(*added, {});
  pane_.Focus(OfField(ControlRole::SightingBox, LevelField(), *added));
}

void LevelsPresenter::RemoveSighting(std::size_t n) {
  // The typed texts are read before the session drops the sighting, because TypedSightings reads
  // as many sightings as the session counts.
  std::vector<Sighting> typed = TypedSightings();
  if (!session_.RemoveSighting(n))
    return;
  typed.erase(typed.begin() + static_cast<std::ptrdiff_t>(n - 2));
  // What was typed, and the ranges it gave, move up with the sightings after it.
  for (std::size_t m = n; m < 2 + session_.sightings(); ++m) {
    SetTyped(m, typed[m - 2]);
    for (const StatKind stat : kStatKinds) {
      pane_.SetText(OfStat(ControlRole::SightingRange, stat, m),
                    pane_.Shown(OfStat(ControlRole::SightingRange, stat, m + 1)));
    }
  }
  for (const StatKind stat : kStatKinds)
    pane_.SetText(OfStat(ControlRole::SightingRange, stat, 2 + session_.sightings()), "");
  if (n - 2 < seen_.size())
    seen_.erase(seen_.begin() + static_cast<std::ptrdiff_t>(n - 2));
  LayOut();
  pane_.Focus(Id(ControlRole::AddSighting));
}

void LevelsPresenter::Fill(const std::vector<std::string>& levels,
                           const std::vector<Sighting>& sightings) {
  // The earlier ranges shown for sightings are cleared, then LayOut creates the boxes that
  // SetTyped fills; only the table is recomputed here.
  session_.Replace(levels, sightings.size());
  ClearNarrowing();
  LayOut();
  // A character that brings levels or sightings shows them.
  if (!levels.empty() || !sightings.empty())
    pane_.Open(Section::Levels, true);
  for (std::size_t n = 2; n < 2 + session_.sightings(); ++n)
    SetTyped(n, sightings[n - 2]);
  ShowTable();
}

}  // namespace kelmora
