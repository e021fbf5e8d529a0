/*
 * Builds the Levels section's controls inside a fixed-width scroll area from each PaneLayout its
 * LevelsPresenter sends, keyed by control name. The presenter drives the pane through the
 * LevelsView overrides and hears clicks and Return by name. Controls survive from one layout to
 * the next when their name recurs. Those left out are deleted later, and `on_layout_` then lets
 * the window rebuild its Tab ring from focusChain.
 */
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
#include "window/command/answers.h"
#include "window/levels/levels_section.h"

namespace kelmora {
namespace {

// Each edge is converted from twips separately, and the pane places every control at absolute
// positions with no Qt layout.
QRect Pixels(const SectionControl& c) {
  return {TwipsToPixels(c.left), TwipsToPixels(c.top), TwipsToPixels(c.width),
          TwipsToPixels(c.height)};
}

// Toggles, headings, notes and labels are left out, so create gives them NoFocus and focusChain
// skips them.
bool TakesFocus(SectionKind kind) {
  return kind == SectionKind::Table || kind == SectionKind::InputBox ||
         kind == SectionKind::ResultBox || kind == SectionKind::Button;
}

}  // namespace

// The content widget keeps exactly the size LayOut gives it, since the scroll area does not resize
// it. The presenter is started last, once the scroll area is set up.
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
  presenter_.Start();
}

// Follows the last layout's order. Hidden controls that take the focus are still included. Every
// name in order_ is also in controls_, because LayOut fills both together.
std::vector<QWidget*> LevelsPane::focusChain() const {
  std::vector<QWidget*> chain;
  for (const std::string& name : order_) {
    QWidget* control = controls_.at(name);
    if (control->focusPolicy() != Qt::NoFocus)
      chain.push_back(control);
  }
  return chain;
}

// The name is copied into each lambda, so a click or Return reports it after `c` is gone. Toggles
// and buttons are both push buttons and both report through Clicked.
QWidget* LevelsPane::create(const SectionControl& c) {
  QWidget* control = nullptr;
  switch (c.kind) {
    case SectionKind::Toggle:
    case SectionKind::Button: {
      auto* button = new QPushButton(content_);
      button->setAutoDefault(true);  // Enter presses it while it has the focus, as Space does
      connect(button, &QPushButton::clicked, this,
              [this, name = c.name] { presenter_.Clicked(name); });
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
      // The first column holds the level, and the rest hold one stat kind each, in kStatKinds
      // order.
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
      // Each row is the font's height plus 4 pixels.
      grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
      grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
      control = grid;
      break;
    }
    case SectionKind::InputBox:
    case SectionKind::ResultBox: {
      auto* box = new QLineEdit(content_);
      box->setReadOnly(c.kind == SectionKind::ResultBox);
      connect(box, &QLineEdit::returnPressed, this,
              [this, name = c.name] { presenter_.Entered(name); });
      control = box;
      break;
    }
  }
  // The object name is the layout's name, which lets findChild look a control up by it. A label's
  // caption is set only here, when the label is made.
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

// Each laid-out name is moved from controls_ to `kept`, reusing its widget or creating one.
// Whatever is left in controls_ was not in this layout. For example, with [a, b] shown and then
// [b, c], b is reused, c is made and a is deleted later. Geometry, spoken name, visibility and
// enabling are applied on every layout.
void LevelsPane::LayOut(const PaneLayout& layout) {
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
    control->setVisible(c.shown);
    control->setEnabled(c.enabled);
    kept.emplace(c.name, control);
    order_.push_back(c.name);
  }
  // A control no longer laid out may be the one whose click is being handled.
  for (auto& [name, control] : controls_)
    control->deleteLater();
  controls_ = std::move(kept);
  // The width is fixed and the layout sets the height, which is what the vertical scroll bar
  // covers.
  content_->resize(TwipsToPixels(kPaneContentWidth), TwipsToPixels(layout.content_height));
  on_layout_();
}

// Any control other than a line edit gives an empty text. controls_.at throws for a name not laid
// out.
std::string LevelsPane::Text(const std::string& box) const {
  const auto* edit = qobject_cast<const QLineEdit*>(controls_.at(box));
  return edit == nullptr ? std::string() : FromQString(edit->text());
}

// Setting the cursor to 0 shows the start of a text longer than the box. Controls other than line
// edits and labels are left unchanged.
void LevelsPane::SetText(const std::string& control, const std::string& text) {
  QWidget* target = controls_.at(control);
  if (auto* edit = qobject_cast<QLineEdit*>(target)) {
    edit->setText(ToQString(text));
    edit->setCursorPosition(0);
  } else if (auto* label = qobject_cast<QLabel*>(target)) {
    label->setText(ToQString(text));
  }
}

// The table must be laid out under the name "tbl_levels". setRowCount drops rows beyond the new
// count, and setItem replaces any earlier item in a cell. A current cell is set only when there is
// none, so an existing selection survives a refresh.
void LevelsPane::ShowRows(const std::vector<ShownRow>& rows) {
  auto* grid = qobject_cast<QTableWidget*>(controls_.at("tbl_levels"));
  grid->setRowCount(static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t column = 0; column < rows[r].cells.size(); ++column) {
      auto* item = new QTableWidgetItem(ToQString(rows[r].cells[column]));
      if (rows[r].own) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
      }
      grid->setItem(static_cast<int>(r), static_cast<int>(column), item);
    }
  }
  if (grid->currentRow() < 0 && grid->rowCount() > 0)
    grid->setCurrentCell(0, 0);
}

// After the focus moves, the pane scrolls so the control is in view.
void LevelsPane::Focus(const std::string& control) {
  QWidget* target = controls_.at(control);
  target->setFocus();
  ensureWidgetVisible(target);
}

}  // namespace kelmora
