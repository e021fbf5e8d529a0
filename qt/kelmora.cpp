#include "qt/kelmora.h"

#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstddef>
#include <variant>
#include <vector>

#include "qt/caption_fit.h"
#include "qt/levels_pane.h"
#include "qt/qt_text.h"
#include "qt/widget_form.h"
#include "window/command/answers.h"
#include "window/design/control_layout.h"
#include "window/design/design.h"
#include "window/design/fields.h"
#include "window/levels/levels_section.h"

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

}  // namespace

Kelmora::Kelmora(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Kelmora"));
  setWindowTitle(ToQString(kWindowCaption));
  setWindowIcon(WindowIcon());

  createControls();
  createLevels();
  chainFocus();
  connect(btn_calc_, &QPushButton::clicked, this, &Kelmora::calculate);
  findChild<QWidget*>(ToQString(FirstFocus().name))->setFocus();
}

void Kelmora::createLevels() {
  const SectionControl toggle = LevelsToggle();
  levels_toggle_ = new QPushButton(ToQString(toggle.caption), this);
  levels_toggle_->setObjectName(ToQString(toggle.name));
  levels_toggle_->setCheckable(true);
  levels_toggle_->setAutoDefault(true);
  levels_toggle_->setGeometry(TwipsToPixels(toggle.left), TwipsToPixels(toggle.top),
                              TwipsToPixels(toggle.width), TwipsToPixels(toggle.height));
  connect(levels_toggle_, &QPushButton::toggled, this, &Kelmora::openLevels);
  openLevels(false);
}

void Kelmora::openLevels(bool open) {
  // The pane is made when the section first opens: most starts never open it.
  if (open && levels_ == nullptr) {
    levels_ = new LevelsPane(
        this, [this](const Failure& failure) { showFailure(failure); }, [this] { chainFocus(); });
    levels_->setGeometry(0, TwipsToPixels(kPaneTop), TwipsToPixels(kClientWidthTwips),
                         TwipsToPixels(kPaneHeight));
    if (calculated_)
      levels_->calculated(*calculated_);
    chainFocus();
  }
  // The design's part stays where it is; the window grows or shrinks below it.
  if (levels_ != nullptr)
    levels_->setVisible(open);
  setFixedSize(TwipsToPixels(kClientWidthTwips), TwipsToPixels(ClientHeightTwips(open)));
}

void Kelmora::chainFocus() {
  if (levels_toggle_ == nullptr)
    return;  // still being built
  std::vector<QWidget*> ring;
  for (const Control* stop : FocusOrder())
    ring.push_back(findChild<QWidget*>(ToQString(stop->name)));
  ring.push_back(levels_toggle_);
  if (levels_ != nullptr) {
    for (QWidget* control : levels_->focusChain())
      ring.push_back(control);
  }
  ring.push_back(ring.front());
  for (std::size_t i = 1; i < ring.size(); ++i)
    QWidget::setTabOrder(ring[i - 1], ring[i]);
}

Kelmora::~Kelmora() = default;

void Kelmora::createControls() {
  const double points = WindowPointSize();
  setFont(DesignFont(points, false));
  QList<QLineEdit*> boxes;
  for (const Control& control : kControls) {
    QWidget* widget = CreateControl(control, this);
    widget->setObjectName(ToQString(control.name));
    widget->setGeometry(TwipsToPixels(control.left), TwipsToPixels(control.top),
                        TwipsToPixels(control.width), TwipsToPixels(control.height));
    if (control.bold)
      widget->setFont(DesignFont(points, true));
    if (auto* box = qobject_cast<QLineEdit*>(widget))
      boxes.append(box);
    if (auto* button = qobject_cast<QPushButton*>(widget))
      btn_calc_ = button;
  }
  form_ = std::make_unique<WidgetForm>(boxes);
}

void Kelmora::calculate() {
  const Answer<RangeTexts> answer = AnswerCalculate(*form_);
  if (const auto* failure = std::get_if<Failure>(&answer)) {
    showFailure(*failure);
    return;
  }
  // The Levels section follows the inputs of this Calculate until the next.
  const MemoryForm inputs = InputsOf(*form_);
  calculated_ = inputs;
  if (levels_ != nullptr)
    levels_->calculated(inputs);
}

void Kelmora::showFailure(const Failure& failure) {
  auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), ToQString(failure.message),
                              QMessageBox::Ok, this);
  box->setObjectName(QStringLiteral("errorMessage"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  // Once the message is read, the box to fix has the focus, its text
  // selected: in the design, or in the Levels section (opened for it).
  const QPointer<QLineEdit> target =
      failure.box_to_fix.empty() ? nullptr : findChild<QLineEdit*>(ToQString(failure.box_to_fix));
  connect(box, &QMessageBox::finished, this, [this, target] {
    if (target) {
      if (levels_ != nullptr && levels_->isAncestorOf(target)) {
        levels_toggle_->setChecked(true);
        levels_->ensureWidgetVisible(target);
      }
      target->activateWindow();  // not every window system hands it back by itself
      target->setFocus(Qt::OtherFocusReason);
      target->selectAll();
    }
  });
  error_box_ = box;
  box->open();  // window-modal, without a nested event loop
}

bool Kelmora::event(QEvent* event) {
  // A click on the blocked window (to look at the inputs) would take the
  // keyboard away from the open message, leaving Return and Escape dead.
  // Hand it straight back, once the activation is through.
  if (event->type() == QEvent::WindowActivate && error_box_ && error_box_->isVisible()) {
    QTimer::singleShot(0, error_box_, [box = error_box_] {
      if (box && box->isVisible()) {
        box->raise();
        box->activateWindow();
      }
    });
  }
  return QWidget::event(event);
}

}  // namespace kelmora
