/*
 * Holds the open sections' controls in a fixed-width scroll area, built from each PaneLayout and
 * keyed by the numeric code of each ControlId. Presses and Return go out through the `pressed` and
 * `entered` callbacks, not to a presenter of the pane's own. `laid_out` is called after each
 * layout so the owner can rebuild its Tab ring from FocusChain. Lookups go through Find, which
 * gives null for a control not laid out. Because of that, Text, SetText, ShowRows and ShowGrowth
 * do nothing for a section that is closed.
 */
#include "qt/sections_pane.h"

#include <QAccessible>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "qt/growth_chart.h"
#include "qt/qt_text.h"
#include "window/levels/levels_section.h"

namespace kelmora {
namespace {

// Converts the layout's twips to pixels, one edge at a time, for absolute placement.
QRect Pixels(const SectionControl& c) {
  return {TwipsToPixels(c.left), TwipsToPixels(c.top), TwipsToPixels(c.width),
          TwipsToPixels(c.height)};
}

// Unlike the Levels pane's rule, read-only result text takes the focus. Toggles, words, statuses,
// alerts and the chart do not.
bool TakesFocus(SectionKind kind) {
  return kind == SectionKind::Table || kind == SectionKind::InputBox ||
         kind == SectionKind::ResultBox || kind == SectionKind::ResultText ||
         kind == SectionKind::Button;
}

// Plain text format shows any markup literally. Labels and headings stay on one line, while notes,
// statuses and alerts wrap within their width.
QLabel* Words(QWidget* parent, SectionKind kind) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(kind != SectionKind::Label && kind != SectionKind::Heading);
  if (kind == SectionKind::Heading) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  return label;
}

// Word wrap lets a row that explains itself across the stats' columns wrap once ShowRows resizes
// it.
QTableWidget* Table(QWidget* parent) {
  auto* grid = new QTableWidget(0, 5, parent);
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
  grid->setWordWrap(true);
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  return grid;
}

}  // namespace

// The pane has no presenter of its own: every press, Return and finished layout is passed on
// through these three callbacks.
SectionsPane::SectionsPane(QWidget* parent, std::function<void(const ControlId&)> pressed,
                           std::function<void(const ControlId&)> entered,
                           std::function<void()> laid_out)
    : QScrollArea(parent),
      pressed_(std::move(pressed)),
      entered_(std::move(entered)),
      laid_out_(std::move(laid_out)),
      content_(new QWidget) {
  setObjectName(QStringLiteral("pane_sections"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::NoFocus);
  setWidgetResizable(false);
  setWidget(content_);
}

// Each lambda holds its own copy of the id, so the callback gets it after the layout is gone.
QWidget* SectionsPane::Create(const SectionControl& c) {
  QWidget* control = nullptr;
  const ControlId id = c.id;
  switch (c.kind) {
    case SectionKind::Toggle:
    case SectionKind::Button: {
      auto* button = new QPushButton(content_);
      button->setAutoDefault(true);  // Enter presses it while it has the focus, as Space does
      connect(button, &QPushButton::clicked, this, [this, id] { pressed_(id); });
      control = button;
      break;
    }
    case SectionKind::Heading:
    case SectionKind::Note:
    case SectionKind::Label:
    case SectionKind::Status:
    case SectionKind::Alert:
      control = Words(content_, c.kind);
      break;
    case SectionKind::Table:
      control = Table(content_);
      break;
    case SectionKind::Chart:
      control = new GrowthChartWidget(content_);
      break;
    case SectionKind::InputBox:
    case SectionKind::ResultBox: {
      auto* box = new QLineEdit(content_);
      box->setReadOnly(c.kind == SectionKind::ResultBox);
      if (c.max_length != kNoLengthLimit)
        box->setMaxLength(c.max_length);
      connect(box, &QLineEdit::returnPressed, this, [this, id] { entered_(id); });
      control = box;
      break;
    }
    // Tab moves the focus on instead of being typed, which keeps the window's Tab ring whole.
    case SectionKind::ResultText: {
      auto* text = new QPlainTextEdit(content_);
      text->setReadOnly(true);
      text->setTabChangesFocus(true);
      text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
      control = text;
      break;
    }
  }
  // The object name comes from ControlName, and the screenshot program finds controls by these
  // names, such as "sightings[2]/txt_level".
  control->setObjectName(ToQString(ControlName(c.id)));
  if (!TakesFocus(c.kind))
    control->setFocusPolicy(Qt::NoFocus);
  return control;
}

// Works like the Levels pane's LayOut but is keyed by ControlCode. A control's widget is reused
// whenever its code recurs, and those no longer laid out are deleted later.
void SectionsPane::LayOut(const PaneLayout& layout) {
  std::map<std::uint32_t, QWidget*> kept;
  order_.clear();
  for (const SectionControl& c : layout.controls) {
    const std::uint32_t code = ControlCode(c.id);
    const auto found = controls_.find(code);
    QWidget* control = found != controls_.end() ? found->second : Create(c);
    if (found != controls_.end())
      controls_.erase(found);
    control->setGeometry(Pixels(c));
    // A control heard by what it shows keeps no name of its own: a label's
    // words change, and a name set once would be heard instead.
    if (!c.spoken.empty())
      control->setAccessibleName(ToQString(c.spoken));
    // A button's caption is applied on every layout. A label's caption is applied only when it is
    // non-empty, so words put there by SetText stay through later layouts.
    if (auto* button = qobject_cast<QPushButton*>(control))
      button->setText(ToQString(c.caption));
    else if (auto* label = qobject_cast<QLabel*>(control); label != nullptr && !c.caption.empty())
      label->setText(ToQString(c.caption));
    control->setVisible(c.shown);
    control->setEnabled(c.enabled);
    kept.emplace(code, control);
    order_.push_back(code);
  }
  // A control no longer laid out may be the one whose click is being handled.
  for (auto& [code, control] : controls_)
    control->deleteLater();
  controls_ = std::move(kept);
  content_->resize(TwipsToPixels(kPaneContentWidth), TwipsToPixels(layout.content_height));
  laid_out_();
}

QWidget* SectionsPane::Find(const ControlId& id) const {
  const auto found = controls_.find(ControlCode(id));
  return found == controls_.end() ? nullptr : found->second;
}

// isHidden reflects the control's own setVisible from the layout, so controls laid out as not
// shown are left out of the ring.
std::vector<QWidget*> SectionsPane::FocusChain() const {
  std::vector<QWidget*> chain;
  for (const std::uint32_t code : order_) {
    QWidget* control = controls_.at(code);
    if (control->focusPolicy() != Qt::NoFocus && !control->isHidden())
      chain.push_back(control);
  }
  return chain;
}

// Missing controls and controls other than line edits give an empty text.
std::string SectionsPane::Text(const ControlId& box) const {
  if (const auto* edit = qobject_cast<const QLineEdit*>(Find(box)))
    return FromQString(edit->text());
  return {};
}

// Line edits, plain text and labels each take the text their own way, and any other control is
// left as it is. Only a label announces its change: the link-problem line is raised as an alert
// and every other label as a name change.
void SectionsPane::SetText(const ControlId& control, const std::string& text) {
  QWidget* target = Find(control);
  if (auto* edit = qobject_cast<QLineEdit*>(target)) {
    edit->setText(ToQString(text));
    edit->setCursorPosition(0);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(target)) {
    plain->setPlainText(ToQString(text));
  } else if (auto* label = qobject_cast<QLabel*>(target)) {
    label->setText(ToQString(text));
    // A line that says what just happened, or what went wrong, is read out as it changes.
    QAccessibleEvent event(label, control.role == ControlRole::LinkProblem
                                      ? QAccessible::Alert
                                      : QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
}

// With no Levels table laid out, nothing happens. Spans are cleared first, because a span left
// from an earlier refresh would otherwise cover cells on a reused row. When a row has text in its
// second cell and none in its third, that second cell spans the four stats' columns and the row
// grows to fit its wrapped text.
void SectionsPane::ShowRows(const std::vector<ShownRow>& rows) {
  auto* grid = qobject_cast<QTableWidget*>(Find(Id(ControlRole::LevelsTable)));
  if (grid == nullptr)
    return;
  grid->clearSpans();
  grid->setRowCount(static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int row = static_cast<int>(r);
    for (std::size_t column = 0; column < rows[r].cells.size(); ++column) {
      auto* item = new QTableWidgetItem(ToQString(rows[r].cells[column]));
      if (rows[r].own) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
      }
      grid->setItem(row, static_cast<int>(column), item);
    }
    // A row that shows nothing says why across the stats' columns, wrapped.
    if (rows[r].cells[2].empty() && !rows[r].cells[1].empty()) {
      grid->setSpan(row, 1, 1, 4);
      grid->resizeRowToContents(row);
    }
  }
  if (grid->currentRow() < 0 && grid->rowCount() > 0)
    grid->setCurrentCell(0, 0);
}

// Find gives null when no chart is laid out, and the dynamic_cast then gives null too, so nothing
// is shown. Otherwise `chart` is passed on as it is.
void SectionsPane::ShowGrowth(const GrowthChart* chart) {
  if (auto* widget = dynamic_cast<GrowthChartWidget*>(Find(Id(ControlRole::Growth))))
    widget->Show(chart);
}

}  // namespace kelmora
