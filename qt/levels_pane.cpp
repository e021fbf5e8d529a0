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
  const PaneLayout layout = session_.Layout();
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
  controls_.at("btn_addlevel")->setEnabled(session_.CanAddLevel());
  controls_.at("btn_addsighting")->setEnabled(session_.CanAddSighting());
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
  session_.Calculated(inputs);
  showTable();
  showSightings();
}

void LevelsPane::showTable() {
  const auto answer = session_.Table();
  if (!answer)
    return;
  if (const auto* failure = std::get_if<Failure>(&*answer)) {
    on_failure_(*failure);
    return;
  }
  const LevelTableAnswer& shown = std::get<LevelTableAnswer>(*answer);
  qobject_cast<QLabel*>(controls_.at("lbl_levelsfor"))->setText(ToQString(shown.caption));
  QTableWidget* grid = table();
  grid->setRowCount(static_cast<int>(shown.rows.size()));
  for (std::size_t r = 0; r < shown.rows.size(); ++r) {
    const std::array<std::string, 5> cells = RowCells(shown.rows[r]);
    for (std::size_t column = 0; column < cells.size(); ++column) {
      auto* item = new QTableWidgetItem(ToQString(cells[column]));
      if (shown.rows[r].own) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
      }
      grid->setItem(static_cast<int>(r), static_cast<int>(column), item);
    }
  }
  if (grid->currentRow() < 0 && grid->rowCount() > 0)
    grid->setCurrentCell(0, 0);
  grid->show();
}

std::vector<Sighting> LevelsPane::typedSightings() const {
  std::vector<Sighting> typed;
  const std::vector<const Field*> fields = SightingFields();
  for (std::size_t n = 2; n < 2 + session_.sightings(); ++n) {
    Sighting& sighting = typed.emplace_back();
    sighting.level = FromQString(box(SightingBox(n, fields[0]->name))->text());
    for (std::size_t i = 0; i < 4; ++i)
      sighting.values[i] = FromQString(box(SightingBox(n, fields[i + 1]->name))->text());
  }
  return typed;
}

void LevelsPane::showSightings() {
  const auto answer = session_.Narrowing(typedSightings());
  if (!answer)
    return;
  if (const auto* failure = std::get_if<Failure>(&*answer)) {
    on_failure_(*failure);
    return;
  }
  const NarrowingAnswer& shown = std::get<NarrowingAnswer>(*answer);
  for (std::size_t n = 1; n <= shown.sightings.size(); ++n) {
    QLineEdit* ranges = box(SightingRangesBox(n));
    ranges->setText(ToQString(shown.sightings[n - 1].summary));
    ranges->setCursorPosition(0);
  }
  for (const StatKind stat : kStatKinds) {
    QLineEdit* target = box(NarrowedBox(stat));
    target->setText(ToQString(NarrowedText(shown.narrowed[StatIndex(stat)])));
    target->setCursorPosition(0);
  }
  narrowed_ = true;
  controls_.at("lbl_narrowednote")->setVisible(false);
}

void LevelsPane::addLevel() {
  QLineEdit* entry = box(std::string(kNewLevelBox));
  if (const auto failure = session_.AddLevel(FromQString(entry->text()))) {
    on_failure_(*failure);
    return;
  }
  entry->clear();
  layOut();
  showTable();
}

void LevelsPane::removeLevel(std::size_t index) {
  session_.RemoveLevel(index);
  layOut();
  showTable();
  box(std::string(kNewLevelBox))->setFocus();
}

void LevelsPane::addSighting() {
  const auto added = session_.AddSighting();
  if (!added)
    return;
  layOut();
  QLineEdit* first = box(SightingBox(*added, SightingFields().front()->name));
  first->setFocus();
  ensureWidgetVisible(first);
}

void LevelsPane::removeSighting(std::size_t sighting) {
  std::vector<QString> ranges;
  for (std::size_t n = 2; n < 2 + session_.sightings(); ++n)
    ranges.push_back(box(SightingRangesBox(n))->text());
  const std::size_t before = session_.sightings();
  const std::vector<Sighting> typed = session_.RemoveSighting(sighting, typedSightings());
  if (session_.sightings() == before)
    return;
  ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(sighting - 2));
  // What was typed moves up with the sightings after it.
  const std::vector<const Field*> fields = SightingFields();
  for (std::size_t n = 2; n < 2 + typed.size(); ++n) {
    const Sighting& row = typed[n - 2];
    box(SightingBox(n, fields[0]->name))->setText(ToQString(row.level));
    for (std::size_t i = 0; i < 4; ++i)
      box(SightingBox(n, fields[i + 1]->name))->setText(ToQString(row.values[i]));
    box(SightingRangesBox(n))->setText(ranges[n - 2]);
  }
  layOut();
  QWidget* add = controls_.at("btn_addsighting");
  add->setFocus();
  ensureWidgetVisible(add);
}

}  // namespace kelmora
