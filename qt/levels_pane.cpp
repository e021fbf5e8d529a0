#include "qt/levels_pane.h"

#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>
#include <variant>

#include "qt/qt_text.h"
#include "window/answers.h"
#include "window/levels_section.h"

namespace kelmora {
namespace {

QRect Pixels(const SectionControl& c) {
  return {TwipsToPixels(c.left), TwipsToPixels(c.top), TwipsToPixels(c.width),
          TwipsToPixels(c.height)};
}

bool TakesFocus(SectionKind kind) {
  return kind == SectionKind::Table || kind == SectionKind::InputBox ||
         kind == SectionKind::ResultBox || kind == SectionKind::Button;
}

// The number in a name such as "btn_removesighting[3]".
std::size_t NumberIn(const std::string& name) {
  const auto open = name.find('[');
  return open == std::string::npos ? 0 : std::stoul(name.substr(open + 1));
}

}  // namespace

LevelsPane::LevelsPane(QWidget* parent, std::function<void(const Failure&)> on_failure,
                       std::function<void()> on_layout)
    : QScrollArea(parent),
      on_failure_(std::move(on_failure)),
      on_layout_(std::move(on_layout)),
      content_(new QWidget) {
  setObjectName(QStringLiteral("pane_levels"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::NoFocus);
  setWidgetResizable(false);
  setWidget(content_);
  layOut();
}

std::vector<QWidget*> LevelsPane::focusChain() const {
  std::vector<QWidget*> chain;
  for (const std::string& name : order_) {
    QWidget* control = controls_.at(name);
    if (control->focusPolicy() != Qt::NoFocus)
      chain.push_back(control);
  }
  return chain;
}

QWidget* LevelsPane::create(const SectionControl& c) {
  QWidget* control = nullptr;
  switch (c.kind) {
    case SectionKind::Toggle:
    case SectionKind::Button: {
      auto* button = new QPushButton(content_);
      button->setAutoDefault(true);  // Enter presses it while it has the focus, as Space does
      if (c.name == "btn_addlevel") {
        connect(button, &QPushButton::clicked, this, [this] { addLevel(); });
      } else if (c.name == "btn_addsighting") {
        connect(button, &QPushButton::clicked, this, [this] { addSighting(); });
      } else if (c.name.starts_with("btn_removelevel")) {
        const std::size_t index = NumberIn(c.name) - 1;
        connect(button, &QPushButton::clicked, this, [this, index] { removeLevel(index); });
      } else if (c.name.starts_with("btn_removesighting")) {
        const std::size_t sighting = NumberIn(c.name);
        connect(button, &QPushButton::clicked, this,
                [this, sighting] { removeSighting(sighting); });
      }
      control = button;
      break;
    }
    case SectionKind::Heading:
    case SectionKind::Note:
    case SectionKind::Label: {
      auto* label = new QLabel(content_);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      label->setWordWrap(c.kind == SectionKind::Note);
      if (c.kind == SectionKind::Heading) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
      }
      control = label;
      break;
    }
    case SectionKind::Table: {
      auto* grid = new QTableWidget(0, 5, content_);
      QStringList headers = {ToQString(kLevelsWording.level_column)};
      for (const StatKind stat : kStatKinds)
        headers << ToQString(StatName(stat));
      grid->setHorizontalHeaderLabels(headers);
      // Row headers would be more accessible children, and Tab belongs to the window.
      grid->verticalHeader()->hide();
      grid->setTabKeyNavigation(false);
      grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
      grid->setSelectionBehavior(QAbstractItemView::SelectRows);
      grid->setSelectionMode(QAbstractItemView::SingleSelection);
      grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
      grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
      control = grid;
      break;
    }
    case SectionKind::InputBox:
    case SectionKind::ResultBox: {
      auto* box = new QLineEdit(content_);
      box->setReadOnly(c.kind == SectionKind::ResultBox);
      if (c.name == kNewLevelBox)
        connect(box, &QLineEdit::returnPressed, this, [this] { addLevel(); });
      control = box;
      break;
    }
  }
  control->setObjectName(ToQString(c.name));
  if (auto* label = qobject_cast<QLabel*>(control))
    label->setText(ToQString(c.caption));
  if (auto* box = qobject_cast<QLineEdit*>(control);
      box != nullptr && c.max_length != kNoLengthLimit)
    box->setMaxLength(c.max_length);
  if (!TakesFocus(c.kind))
    control->setFocusPolicy(Qt::NoFocus);
  return control;
}

void LevelsPane::layOut() {
  const PaneLayout layout = LayOutLevelsPane(added_levels_, sightings_);
  std::map<std::string, QWidget*> kept;
  order_.clear();
  for (const SectionControl& c : layout.controls) {
    const auto found = controls_.find(c.name);
    QWidget* control = found != controls_.end() ? found->second : create(c);
    if (found != controls_.end())
      controls_.erase(found);
    control->setGeometry(Pixels(c));
    control->setAccessibleName(ToQString(c.spoken));
    // A remove button's level follows its place among the added levels.
    if (auto* button = qobject_cast<QPushButton*>(control))
      button->setText(ToQString(c.caption));
    // The table shows once it has rows, as the page's does: an empty one
    // would have no cell to be in.
    const auto* grid = qobject_cast<QTableWidget*>(control);
    control->setVisible(!(narrowed_ && c.name == "lbl_narrowednote") &&
                        (grid == nullptr || grid->rowCount() > 0));
    kept.emplace(c.name, control);
    order_.push_back(c.name);
  }
  // A control no longer laid out may be the one whose click is being handled.
  for (auto& [name, control] : controls_)
    control->deleteLater();
  controls_ = std::move(kept);
  content_->resize(TwipsToPixels(kPaneContentWidth), TwipsToPixels(layout.content_height));
  controls_.at("btn_addlevel")->setEnabled(added_levels_.size() < kMaxAddedLevels);
  controls_.at("btn_addsighting")->setEnabled(sightings_ < kMaxSightings);
  on_layout_();
}

QLineEdit* LevelsPane::box(const std::string& name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : qobject_cast<QLineEdit*>(found->second);
}

QTableWidget* LevelsPane::table() const {
  return qobject_cast<QTableWidget*>(controls_.at("tbl_levels"));
}

void LevelsPane::calculated(const MemoryForm& inputs) {
  inputs_ = inputs;
  showTable();
  showSightings();
}

void LevelsPane::showTable() {
  if (!inputs_)
    return;
  const auto answer = AnswerLevelTable(*inputs_, added_levels_);
  if (const auto* failure = std::get_if<Failure>(&answer)) {
    on_failure_(*failure);
    return;
  }
  const LevelTableAnswer& shown = std::get<LevelTableAnswer>(answer);
  qobject_cast<QLabel*>(controls_.at("lbl_levelsfor"))->setText(ToQString(shown.caption));
  QTableWidget* grid = table();
  grid->setRowCount(static_cast<int>(shown.rows.size()));
  for (std::size_t r = 0; r < shown.rows.size(); ++r) {
    const TableRowAnswer& row = shown.rows[r];
    const auto cell = [&](int column, const std::string& text) {
      auto* item = new QTableWidgetItem(ToQString(text));
      if (row.own) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
      }
      grid->setItem(static_cast<int>(r), column, item);
    };
    cell(0, row.heading);
    for (std::size_t stat = 0; stat < 4; ++stat) {
      // A row whose ranges show nothing at its level says why, in its first stat's cell.
      const std::string text =
          row.display ? (*row.display)[stat] : (stat == 0 ? row.error->message : std::string());
      cell(static_cast<int>(stat) + 1, text);
    }
  }
  if (grid->currentRow() < 0 && grid->rowCount() > 0)
    grid->setCurrentCell(0, 0);
  grid->show();
}

void LevelsPane::showSightings() {
  if (!inputs_)
    return;
  std::vector<Sighting> typed;
  const std::vector<const Field*> fields = SightingFields();
  for (std::size_t n = 2; n < 2 + sightings_; ++n) {
    Sighting& sighting = typed.emplace_back();
    sighting.level = FromQString(box(SightingBox(n, fields[0]->name))->text());
    for (std::size_t i = 0; i < 4; ++i)
      sighting.values[i] = FromQString(box(SightingBox(n, fields[i + 1]->name))->text());
  }
  const auto answer = AnswerNarrow(*inputs_, typed);
  if (const auto* failure = std::get_if<Failure>(&answer)) {
    on_failure_(*failure);
    return;
  }
  const NarrowingAnswer& shown = std::get<NarrowingAnswer>(answer);
  for (std::size_t n = 1; n <= shown.sightings.size(); ++n) {
    QLineEdit* ranges = box(SightingRangesBox(n));
    ranges->setText(ToQString(shown.sightings[n - 1].summary));
    ranges->setCursorPosition(0);
  }
  for (const StatKind stat : kStatKinds) {
    const NarrowedAnswer& narrowed = shown.narrowed[StatIndex(stat)];
    QLineEdit* target = box(NarrowedBox(stat));
    target->setText(ToQString(narrowed.display ? *narrowed.display : *narrowed.message));
    target->setCursorPosition(0);
  }
  narrowed_ = true;
  controls_.at("lbl_narrowednote")->setVisible(false);
}

void LevelsPane::addLevel() {
  QLineEdit* entry = box(std::string(kNewLevelBox));
  const auto read = AnswerReadLevel(FromQString(entry->text()));
  if (const auto* failure = std::get_if<Failure>(&read)) {
    on_failure_(*failure);
    return;
  }
  const std::string& level = std::get<LevelAnswer>(read).level;
  if (std::find(added_levels_.begin(), added_levels_.end(), level) == added_levels_.end() &&
      added_levels_.size() < kMaxAddedLevels)
    added_levels_.push_back(level);
  entry->clear();
  layOut();
  showTable();
}

void LevelsPane::removeLevel(std::size_t index) {
  if (index >= added_levels_.size())
    return;
  added_levels_.erase(added_levels_.begin() + static_cast<std::ptrdiff_t>(index));
  layOut();
  showTable();
  box(std::string(kNewLevelBox))->setFocus();
}

void LevelsPane::addSighting() {
  if (sightings_ >= kMaxSightings)
    return;
  ++sightings_;
  layOut();
  QLineEdit* first = box(SightingBox(sightings_ + 1, SightingFields().front()->name));
  first->setFocus();
  ensureWidgetVisible(first);
}

void LevelsPane::removeSighting(std::size_t sighting) {
  if (sighting < 2 || sighting > sightings_ + 1)
    return;
  // The sightings after it move up one, with what was typed in them.
  const std::vector<const Field*> fields = SightingFields();
  for (std::size_t n = sighting; n <= sightings_; ++n) {
    for (const Field* field : fields)
      box(SightingBox(n, field->name))->setText(box(SightingBox(n + 1, field->name))->text());
    box(SightingRangesBox(n))->setText(box(SightingRangesBox(n + 1))->text());
  }
  --sightings_;
  layOut();
  QWidget* add = controls_.at("btn_addsighting");
  add->setFocus();
  ensureWidgetVisible(add);
}

}  // namespace kelmora
