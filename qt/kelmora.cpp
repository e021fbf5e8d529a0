#include "qt/kelmora.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstddef>
#include <vector>

#include "qt/caption_fit.h"
#include "qt/kept_file.h"
#include "qt/qt_text.h"
#include "qt/sections_pane.h"
#include "window/design/control_layout.h"
#include "window/design/design.h"
#include "window/design/fields.h"

namespace kelmora {

extern const unsigned char kWindowIconRgba[];
extern const std::size_t kWindowIconRgba_size;

namespace {

QIcon WindowIcon() {
  constexpr int kSide = 48;
  if (kWindowIconRgba_size != std::size_t{kSide} * kSide * 4)
    return {};
  const QImage image(kWindowIconRgba, kSide, kSide, QImage::Format_RGBA8888);
  return QIcon(QPixmap::fromImage(image));  // fromImage copies the pixels
}

// The design's face at `points`; where it is missing, font substitution picks
// the platform's sans serif at the same size.
QFont DesignFont(double points, bool bold) {
  QFont font(ToQString(kDesignFace));
  font.setPointSizeF(points);
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  return font;
}

QString Caption(const Control& control) {
  return QString::fromStdString(CaptionOf(control, KELMORA_VERSION, "Qt " QT_VERSION_STR));
}

QSize PixelSize(const Control& control) {
  return {TwipsToPixels(control.width), TwipsToPixels(control.height)};
}

QRect Pixels(int left, int top, int width, int height) {
  return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

// The window's font size: the design's, made smaller only where a stand-in
// face is too wide for some caption drawn in it.
double WindowPointSize() {
  return LargestFittingPointSize([](double points) {
    return std::ranges::all_of(kControls, [&](const Control& control) {
      return !HasCaption(control) ||
             CaptionFits(DesignFont(points, control.bold), PixelSize(control), Caption(control),
                         control.wraps);
    });
  });
}

QWidget* CreateControl(const Control& control, QWidget* parent) {
  const QString caption = Caption(control);
  switch (control.kind) {
    case ControlKind::GroupBox:
      return new QGroupBox(caption, parent);
    case ControlKind::Label: {
      auto* label = new QLabel(caption, parent);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      label->setWordWrap(control.wraps);
      return label;
    }
    case ControlKind::InputBox:
    case ControlKind::ResultBox: {
      const Field* field = FindField(control.name);
      auto* box = new QLineEdit(ToQString(field->default_text), parent);
      box->setAccessibleName(ToQString(field->label));
      box->setReadOnly(control.kind == ControlKind::ResultBox);
      if (control.max_length != kNoLengthLimit)
        box->setMaxLength(control.max_length);
      return box;
    }
    case ControlKind::Button: {
      auto* button = new QPushButton(caption, parent);
      // Enter and Return press the button while it has focus, as Space does.
      button->setAutoDefault(true);
      return button;
    }
  }
  return nullptr;
}

std::size_t ToggleIndex(ControlRole role) {
  return role == ControlRole::LevelsToggle ? 0 : 1;
}

}  // namespace

Kelmora::Kelmora(QWidget* parent, std::string link, QString kept_file)
    : QWidget(parent),
      kept_(std::make_unique<KeptFile>(kept_file.isEmpty() ? KeptFile::DefaultPath() : kept_file)),
      link_(std::move(link)) {
  setObjectName(QStringLiteral("Kelmora"));
  setWindowTitle(ToQString(kWindowCaption));
  setWindowIcon(WindowIcon());
  createControls();
  presenter_ =
      std::make_unique<WindowPresenter>(FrontEnd::Desktop, static_cast<View&>(*this),
                                        Services{static_cast<Clipboard&>(*this), *kept_, site_});
  presenter_->Start();
  chainFocus();
  ShowSections(false, false);
  connect(btn_calc_, &QPushButton::clicked, this,
          [this] { presenter_->Pressed(Id(ControlRole::Calculate)); });
  boxes_[FieldIndex(*FindField(FirstFocus().name))]->setFocus();
}

Kelmora::~Kelmora() = default;

void Kelmora::createControls() {
  const double points = WindowPointSize();
  setFont(DesignFont(points, false));
  for (const Control& design : kControls) {
    QWidget* widget = CreateControl(design, this);
    widget->setObjectName(ToQString(design.name));
    widget->setGeometry(Pixels(design.left, design.top, design.width, design.height));
    if (design.bold)
      widget->setFont(DesignFont(points, true));
    if (auto* box = qobject_cast<QLineEdit*>(widget))
      boxes_[FieldIndex(*FindField(design.name))] = box;
    if (auto* button = qobject_cast<QPushButton*>(widget))
      btn_calc_ = button;
  }
  for (const SectionControl& toggle : Toggles()) {
    auto* button = new QPushButton(ToQString(toggle.caption), this);
    button->setObjectName(ToQString(ControlName(toggle.id)));
    button->setCheckable(true);
    button->setAutoDefault(true);
    button->setGeometry(Pixels(toggle.left, toggle.top, toggle.width, toggle.height));
    // Toggled: by a click, a key, or a screen reader's toggle action alike.
    connect(button, &QPushButton::toggled, this,
            [this, id = toggle.id] { presenter_->Pressed(id); });
    toggles_[ToggleIndex(toggle.id.role)] = button;
  }
}

QWidget* Kelmora::control(const ControlId& id) const {
  switch (id.role) {
    case ControlRole::Box:
      return boxes_[FieldIndex(*id.field)];
    case ControlRole::Calculate:
      return btn_calc_;
    case ControlRole::LevelsToggle:
    case ControlRole::CharacterToggle:
      return toggles_[ToggleIndex(id.role)];
    default:
      return pane_ != nullptr ? pane_->Find(id) : nullptr;
  }
}

void Kelmora::chainFocus() {
  std::vector<QWidget*> ring;
  for (const Control* stop : FocusOrder()) {
    const Field* field = FindField(stop->name);
    ring.push_back(field != nullptr ? static_cast<QWidget*>(boxes_[FieldIndex(*field)])
                                    : btn_calc_);
  }
  ring.insert(ring.end(), toggles_.begin(), toggles_.end());
  if (pane_ != nullptr) {
    for (QWidget* widget : pane_->FocusChain())
      ring.push_back(widget);
  }
  ring.push_back(ring.front());
  for (std::size_t i = 1; i < ring.size(); ++i)
    QWidget::setTabOrder(ring[i - 1], ring[i]);
}

std::string Kelmora::Text(const ControlId& box) const {
  if (box.role == ControlRole::Box)
    return FromQString(boxes_[FieldIndex(*box.field)]->text());
  return pane_ != nullptr ? pane_->Text(box) : std::string();
}

void Kelmora::SetText(const ControlId& target, std::string_view text) {
  if (target.role == ControlRole::Box)
    boxes_[FieldIndex(*target.field)]->setText(ToQString(text));
  else if (pane_ != nullptr)
    pane_->SetText(target, std::string(text));
}

void Kelmora::LayOut(const PaneLayout& layout) {
  // The pane is made when a section first opens: most starts never open one.
  if (pane_ == nullptr) {
    pane_ = new SectionsPane(
        this, [this](const ControlId& id) { presenter_->Pressed(id); },
        [this](const ControlId& id) { presenter_->Entered(id); }, [this] { chainFocus(); });
    pane_->setGeometry(0, TwipsToPixels(kPaneTop), TwipsToPixels(kClientWidthTwips),
                       TwipsToPixels(kPaneHeight));
  }
  pane_->LayOut(layout);
}

void Kelmora::ShowSections(bool levels, bool character) {
  for (QPushButton* toggle : toggles_)
    toggle->blockSignals(true);
  toggles_[0]->setChecked(levels);
  toggles_[1]->setChecked(character);
  for (QPushButton* toggle : toggles_)
    toggle->blockSignals(false);
  const bool open = levels || character;
  if (pane_ != nullptr)
    pane_->setVisible(open);
  // The design's part stays where it is; the window grows or shrinks below it.
  setFixedSize(TwipsToPixels(kClientWidthTwips), TwipsToPixels(ClientHeightTwips(open)));
}

void Kelmora::ShowRows(const std::vector<ShownRow>& rows) {
  if (pane_ != nullptr)
    pane_->ShowRows(rows);
}

void Kelmora::ShowGrowth(const GrowthChart* chart) {
  if (pane_ != nullptr)
    pane_->ShowGrowth(chart);
}

void Kelmora::Focus(const ControlId& id, bool select_all) {
  QWidget* target = control(id);
  if (target == nullptr)
    return;
  if (pane_ != nullptr && pane_->isAncestorOf(target))
    pane_->ensureWidgetVisible(target);
  target->activateWindow();  // not every window system hands it back by itself
  target->setFocus(Qt::OtherFocusReason);
  if (!select_all)
    return;
  if (auto* box = qobject_cast<QLineEdit*>(target))
    box->selectAll();
  else if (auto* text = qobject_cast<QPlainTextEdit*>(target))
    text->selectAll();
}

QMessageBox* Kelmora::openMessage(std::string_view text) {
  auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), ToQString(text),
                              QMessageBox::NoButton, this);
  box->setObjectName(QStringLiteral("errorMessage"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  message_ = box;
  return box;
}

void Kelmora::ShowMessage(std::string_view message) {
  QMessageBox* box = openMessage(message);
  box->setStandardButtons(QMessageBox::Ok);
  connect(box, &QMessageBox::finished, this, [this] { presenter_->MessageClosed(); });
  box->open();  // window-modal, without a nested event loop
}

void Kelmora::Ask(std::string_view question, std::string_view answer) {
  QMessageBox* box = openMessage(question);
  box->setIcon(QMessageBox::Question);
  QPushButton* yes = box->addButton(ToQString(answer), QMessageBox::AcceptRole);
  QPushButton* cancel = box->addButton(QMessageBox::Cancel);
  // Cancel first: a question never does its deed by a stray Enter.
  box->setDefaultButton(cancel);
  box->setEscapeButton(cancel);
  connect(box, &QMessageBox::finished, this,
          [this, box, yes] { presenter_->Answered(box->clickedButton() == yes); });
  box->open();
}

void Kelmora::CloseMessage() {
  if (message_) {
    message_->disconnect(this);
    message_->close();
  }
}

void Kelmora::Copy(std::string_view text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QString link = ToQString(text);
  clipboard->setText(link);
  // A platform without a clipboard, or one that refused it, has not taken it.
  presenter_->Copied(clipboard->text() == link);
}

bool Kelmora::event(QEvent* event) {
  if (event->type() == QEvent::Show && presenter_ != nullptr && !link_.empty()) {
    // The character a link given to the program carries, once there is a
    // window to show it (and its message) in.
    const std::string link = std::exchange(link_, std::string());
    QTimer::singleShot(0, this, [this, link] { presenter_->OpenLink(link); });
  }
  if (event->type() == QEvent::WindowActivate) {
    if (message_ && message_->isVisible()) {
      // A click on the blocked window (to look at the inputs) would take the
      // keyboard away from the open message, leaving Return and Escape dead.
      // Hand it straight back, once the activation is through.
      QTimer::singleShot(0, message_, [box = message_] {
        if (box && box->isVisible()) {
          box->raise();
          box->activateWindow();
        }
      });
    } else if (presenter_ != nullptr) {
      // Another program may have kept or deleted characters meanwhile.
      presenter_->KeptChanged();
    }
  }
  return QWidget::event(event);
}

}  // namespace kelmora
