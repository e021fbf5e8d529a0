// The window as a user meets it: start-up state, layout and fonts, typing
// limits, the focus order, every way to press Calculate, and how an error is
// shown without losing anything.
#include "qt/kelmora.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <cstdlib>
#include <memory>

#include "qt/application.h"
#include "tests/qt/window_fixture.h"
#include "tests/support/golden.h"

using kelmora::Kelmora;

namespace {

namespace golden = kelmora::golden;

// Loaded once during static initialisation, before QTEST_MAIN runs, and shared by every test
// below. The design gives the window's caption and size and each control's name, kind, rectangle
// in twips, font, focus number and length limit, as the tests read them.
const golden::Design kDesign = golden::LoadDesign();
const std::vector<golden::Field> kFields = golden::LoadFields();

// QString::fromStdString reads the bytes as UTF-8, so any non-ASCII text in the tables reaches the
// comparisons intact.
QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The fields' names, or their default texts, in the table's order.
QStringList FieldTexts(bool inputs, std::string golden::Field::*text) {
  // Walks kFields once and keeps the table's order. `inputs` picks input fields or result fields,
  // and the member pointer picks which string to read. For example, FieldTexts(true,
  // &golden::Field::name) lists the input boxes' object names, and FieldTexts(true,
  // &golden::Field::default_text) lists their starting texts.
  QStringList out;
  for (const golden::Field& field : kFields) {
    if (field.input() == inputs)
      out << Q(field.*text);
  }
  return out;
}

// kFields is defined earlier in this file, so it is already loaded when these lists are built. The
// names are the boxes' object names, which box() looks up.
const QStringList kInputs = FieldTexts(true, &golden::Field::name);
const QStringList kResults = FieldTexts(false, &golden::Field::name);
// The eight texts the window must show after Calculate with the default inputs. Entry i is the
// expected text of box kResults[i], so both lists must keep the same order.
const QStringList kDefaultResults = {"621423", "622700", "134912", "138538",
                                     "97790",  "102234", "97344",  "98663"};

// Whether two icons show the same picture: same size, the same alpha
// everywhere, and premultiplied colour channels within 1 of each other where
// a pixel is translucent (exactly equal where it is opaque).
bool IconPixelsAgree(const QImage& shown, const QImage& artwork) {
  if (shown.size() != artwork.size())
    return false;
  // Both images are converted to one 32-bit premultiplied format. Each scan line can then be read
  // as an array of QRgb, and the two images compare value for value, whatever format the file or
  // the pixmap had.
  const QImage a = shown.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage b = artwork.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = reinterpret_cast<const QRgb*>(a.constScanLine(y))[x];
      const QRgb q = reinterpret_cast<const QRgb*>(b.constScanLine(y))[x];
      // The artwork's alpha sets the tolerance. For example, with artwork alpha 128 and red 100, a
      // shown red of 99 or 101 passes but 102 fails. Alpha itself must be equal in every pixel.
      const int tolerance = qAlpha(q) == 255 ? 0 : 1;
      if (qAlpha(p) != qAlpha(q) || std::abs(qRed(p) - qRed(q)) > tolerance ||
          std::abs(qGreen(p) - qGreen(q)) > tolerance ||
          std::abs(qBlue(p) - qBlue(q)) > tolerance) {
        // Only the first differing pixel is reported, with both values in hex, and the comparison
        // stops there.
        qWarning("icon pixel (%d, %d): shown %08x, artwork %08x", x, y, p, q);
        return false;
      }
    }
  }
  return true;
}

}  // namespace

// Each private slot is one QtTest case run against the fixture's window_. A slot ending in _data
// supplies the rows for the slot of the same name, and each row's tag is read back through
// QTest::currentDataTag().
class KelmoraTest : public kelmora::WindowFixture {
  Q_OBJECT

 private slots:
  void applicationIsNamedKelmoraVersion100();

  void startsWithDefaultInputsEmptyResultsAndFocusInHpValue();
  void controlsSitWhereTheDesignPutsThem_data();
  void controlsSitWhereTheDesignPutsThem();
  void theWindowsFontIsTheLargestAtWhichEveryCaptionFits();
  void everyCaptionFitsItsBox();
  void boxesHaveAccessibleNames_data();
  void boxesHaveAccessibleNames();
  void boxRefusesCharactersPastItsLimit_data();
  void boxRefusesCharactersPastItsLimit();
  void resultBoxesTakeFocusAndCopyButRefuseTypingAndPasting();
  void tabVisitsTheStopsInDesignOrder();
  void everyActivationCalculates_data();
  void everyActivationCalculates();
  void errorIsShownAndChangesNothing_data();
  void errorIsShownAndChangesNothing();
  void typingNeverCalculatesNorClearsResults();
  void aLoneSurrogateReadsAsTheReplacementCharacter_data();
  void aLoneSurrogateReadsAsTheReplacementCharacter();

 private:
  // findChild returns nullptr when no QLineEdit has that object name.
  QLineEdit* box(const QString& name) const { return window_->findChild<QLineEdit*>(name); }
  // Keeps the order of `names`, so the result compares directly with a list built in field order.
  QStringList texts(const QStringList& names) const {
    QStringList out;
    for (const QString& name : names)
      out << box(name)->text();
    return out;
  }
  // QTest::mouseClick sends real press and release events to the button, so the click goes through
  // the button's own event handling.
  void clickCalculate() {
    QTest::mouseClick(window_->findChild<QPushButton*>("btn_calc"), Qt::LeftButton);
  }
};

void KelmoraTest::applicationIsNamedKelmoraVersion100() {
  // The identity must be set before it is read back through QApplication's static accessors.
  kelmora::SetApplicationIdentity();
  QCOMPARE(QApplication::applicationName(), QString("kelmora"));
  QCOMPARE(QApplication::applicationVersion(), QString("1.00"));
  QCOMPARE(QApplication::desktopFileName(), QString("org.kelmora.Kelmora"));
}

void KelmoraTest::startsWithDefaultInputsEmptyResultsAndFocusInHpValue() {
  // Each input box must hold its default from the field table, compared position by position with
  // kInputs.
  QCOMPARE(window_->windowTitle(), Q(kDesign.caption));
  QCOMPARE(texts(kInputs), FieldTexts(true, &golden::Field::default_text));
  // Before any Calculate, all eight result boxes are empty.
  QCOMPARE(texts(kResults), QStringList(8, QString()));
  QCOMPARE(QApplication::focusWidget(), box("txt_hpval"));
  // The design's width; below its height, the Levels section's strip.
  QCOMPARE(window_->width(), kDesign.width / 15);
  QVERIFY(window_->height() > kDesign.height / 15);
  QCOMPARE(window_->minimumSize(), window_->maximumSize());  // fixed size
  // The icon offers exactly one size, 48 x 48, so the pixmap requested below comes from that
  // single image.
  QCOMPARE(window_->windowIcon().availableSizes(), QList<QSize>{QSize(48, 48)});
  // The window shows the 48 x 48 artwork. Both sides are compared premultiplied,
  // the form a pixmap keeps: going there and back rounds a translucent pixel's
  // colour in whichever direction the machine's code path takes, by at most 1.
  const QImage png(QStringLiteral(KELMORA_SOURCE_DIR "/packaging/icons/org.kelmora.Kelmora.png"));
  // Requested at the one size the icon holds, so the comparison is pixel for pixel against the 48
  // x 48 file.
  const QImage shown = window_->windowIcon().pixmap(48, 48).toImage();
  QVERIFY2(IconPixelsAgree(shown, png), "the window's icon is not the artwork");
}

void KelmoraTest::controlsSitWhereTheDesignPutsThem_data() {
  // Twips, as designed; the window shows them at 15 twips per pixel.
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QRect>("twips");
  QTest::addColumn<bool>("bold");
  QTest::addColumn<bool>("wraps");
  QTest::addColumn<QString>("caption");
  // One row per design control, tagged with its object name. The rectangle stays in twips here,
  // and the test divides it by 15.
  for (const golden::Control& c : kDesign.controls) {
    QTest::newRow(c.name.c_str()) << Q(c.kind) << QRect(c.left, c.top, c.width, c.height) << c.bold
                                  << c.wraps << Q(c.caption);
  }
}

void KelmoraTest::controlsSitWhereTheDesignPutsThem() {
  QFETCH(QString, kind);
  QFETCH(QRect, twips);
  QFETCH(bool, bold);
  QFETCH(bool, wraps);
  QFETCH(QString, caption);
  // The row's tag is the control's object name. A null result fails the next check.
  const QWidget* control = window_->findChild<QWidget*>(QTest::currentDataTag());
  QVERIFY(control != nullptr);
  // The control must be a direct child of the window, so its geometry is in window coordinates,
  // like the design's.
  QCOMPARE(control->parentWidget(), window_.get());
  // Left, top, width and height each divide by 15 with integer truncation. A control designed at
  // 1215, 615, 1500, 300 twips sits at 81, 41, 100, 20 pixels.
  QCOMPARE(control->geometry(),
           QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
  QVERIFY(control->isVisible());
  QCOMPARE(control->font().bold(), bold);
  // Tahoma, or the face that stands in for it, at the window's one size.
  QCOMPARE(control->font().family(), QString("Tahoma"));
  QCOMPARE(control->font().pointSizeF(), window_->font().pointSizeF());
  // bold() alone holds for any weight above Medium, so the exact weight is checked as well.
  QCOMPARE(control->font().weight(), bold ? QFont::Bold : QFont::Normal);
  QString shown;
  // The design's kind picks the class to cast to. A failed cast means the design and the window
  // disagree on what the control is.
  if (kind == "label") {
    const auto* label = qobject_cast<const QLabel*>(control);
    QVERIFY(label != nullptr);
    QCOMPARE(label->wordWrap(), wraps);
    shown = label->text();
  } else if (kind == "group") {
    const auto* group = qobject_cast<const QGroupBox*>(control);
    QVERIFY(group != nullptr);
    shown = group->title();
  } else if (kind == "button") {
    const auto* button = qobject_cast<const QPushButton*>(control);
    QVERIFY(button != nullptr);
    shown = button->text();
  } else {
    // Any other kind is a line edit, and only results are read-only. A line edit has no caption,
    // so `shown` stays empty and the design's caption must be empty too.
    const auto* edit = qobject_cast<const QLineEdit*>(control);
    QVERIFY(edit != nullptr);
    QCOMPARE(edit->isReadOnly(), kind == "result");
  }
  // A design caption of "*" means the text is checked only by its prefix.
  if (caption == "*")
    QVERIFY(shown.startsWith("Kelmora 1.00 "));  // the credits notice
  else
    QCOMPARE(shown, caption);
}

// Whether every caption would fit its box with the window's fonts at `points`,
// measured as a person sees it drawn: by the text's bounding box.
bool CaptionsFitAt(const QWidget& window, double points) {
  // findChildren searches recursively, so controls inside the frame are measured too. Widgets
  // other than labels, group boxes and buttons have no caption and are skipped.
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    QString text;
    bool wraps = false;
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
      text = label->text();
      wraps = label->wordWrap();
    } else if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
      text = group->title();
    } else if (const auto* button = qobject_cast<const QPushButton*>(control)) {
      text = button->text();
    } else {
      continue;
    }
    // Only the size changes; the control's own family and weight are kept, so a bold caption is
    // measured bold.
    QFont font = control->font();
    font.setPointSizeF(points);
    const int flags = Qt::AlignLeft | Qt::AlignTop | (wraps ? Qt::TextWordWrap : 0);
    // The control's own rectangle bounds the layout. With word wrap, the text breaks at that width
    // and the needed height grows; without it, one long line grows the width. Overflow in either
    // direction, on any control, fails the whole window.
    const QRect needed = QFontMetrics(font).boundingRect(control->rect(), flags, text);
    if (needed.width() > control->width() || needed.height() > control->height())
      return false;
  }
  return true;
}

void KelmoraTest::theWindowsFontIsTheLargestAtWhichEveryCaptionFits() {
  // The window's font must lie between 6 and 8.25 points, and every caption must fit at that size.
  // Unless the font is already at the 8.25 cap, a quarter point more must no longer fit. For
  // example, at 7.75 points, 7.75 must fit and 8.0 must not.
  const double points = window_->font().pointSizeF();
  QVERIFY(points <= 8.25);
  QVERIFY(points >= 6.0);
  QVERIFY2(CaptionsFitAt(*window_, points), qPrintable(QString::number(points)));
  if (points < 8.25)
    QVERIFY2(!CaptionsFitAt(*window_, points + 0.25), "a quarter point larger fits too");
}

void KelmoraTest::everyCaptionFitsItsBox() {
  // Measured with the fonts this machine has, through Qt's own size hints,
  // which round text extents differently from the window's fitting rule: a
  // pixel over is not a caption cut off, so one pixel is allowed.
  constexpr int kSlack = 1;
  // Word-wrapped labels are checked by the height they need at their own width and by their
  // narrowest layout. One-line labels are checked by their preferred size in both directions.
  for (const QLabel* label : window_->findChildren<QLabel*>()) {
    const QString what = label->objectName() + ": " + label->text();
    if (label->wordWrap()) {
      QVERIFY2(label->heightForWidth(label->width()) <= label->height() + kSlack, qPrintable(what));
      QVERIFY2(label->minimumSizeHint().width() <= label->width() + kSlack, qPrintable(what));
    } else {
      QVERIFY2(label->sizeHint().width() <= label->width() + kSlack, qPrintable(what));
      QVERIFY2(label->sizeHint().height() <= label->height() + kSlack, qPrintable(what));
    }
  }
  const auto* frame = window_->findChild<QGroupBox*>("Frame1");
  // The frame's title is checked by its advance alone. It must be strictly narrower than the
  // frame, with no slack.
  QVERIFY(frame->fontMetrics().horizontalAdvance(frame->title()) < frame->width());
  const auto* button = window_->findChild<QPushButton*>("btn_calc");
  QVERIFY(button->sizeHint().width() <= button->width() + kSlack);
  QVERIFY(button->sizeHint().height() <= button->height() + kSlack);
  // Every line edit, input or result, must have at least 4 pixels of height beyond one line of its
  // font.
  for (const QLineEdit* edit : window_->findChildren<QLineEdit*>()) {
    // The text line fits the box's height, so nothing is cut off at the top or bottom.
    QVERIFY2(edit->fontMetrics().height() <= edit->height() - 4, qPrintable(edit->objectName()));
  }
}

void KelmoraTest::boxesHaveAccessibleNames_data() {
  // One row per field, expecting the spoken name from the table, plus one row for the Calculate
  // button. Each row is tagged with the widget's object name.
  QTest::addColumn<QString>("name");
  for (const golden::Field& field : kFields)
    QTest::newRow(field.name.c_str()) << Q(field.spoken);
  QTest::newRow("btn_calc") << QString("Calculate!");
}

void KelmoraTest::boxesHaveAccessibleNames() {
  QFETCH(QString, name);
  // The tag finds the widget, and its accessibility interface gives the name a screen reader
  // announces.
  QAccessibleInterface* accessible =
      QAccessible::queryAccessibleInterface(window_->findChild<QWidget*>(QTest::currentDataTag()));
  QVERIFY(accessible != nullptr);
  QCOMPARE(accessible->text(QAccessible::Name), name);
  // And every one of the 21 boxes has some name.
  for (const QLineEdit* edit : window_->findChildren<QLineEdit*>()) {
    QVERIFY2(!edit->accessibleName().isEmpty(), qPrintable(edit->objectName()));
  }
}

void KelmoraTest::boxRefusesCharactersPastItsLimit_data() {
  // Rows exist only for input boxes. The kept text is the first `limit` characters of 12345678, or
  // all eight when the design gives no limit (0 or less). A limit of 5 keeps "12345".
  QTest::addColumn<QString>("kept");
  for (const golden::Control& c : kDesign.controls) {
    if (c.kind == "input")
      QTest::newRow(c.name.c_str()) << QString("12345678").left(c.limit > 0 ? c.limit : 8);
  }
}

void KelmoraTest::boxRefusesCharactersPastItsLimit() {
  QFETCH(QString, kept);
  QLineEdit* edit = box(QTest::currentDataTag());
  // The box is emptied with Select All and Delete, as a user would. The eight characters then
  // arrive as key presses, which the box's length limit acts on.
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, "12345678");
  QCOMPARE(edit->text(), kept);
}

void KelmoraTest::resultBoxesTakeFocusAndCopyButRefuseTypingAndPasting() {
  // Calculate runs first, so every result box holds a known value that must survive the keys
  // below.
  clickCalculate();
  // The clipboard holds a different text, so a paste that got through would change the box.
  QApplication::clipboard()->setText("999");
  for (int i = 0; i < kResults.size(); ++i) {
    QLineEdit* edit = box(kResults[i]);
    edit->setFocus();
    QVERIFY(edit->hasFocus());
    // Typing, Backspace and Ctrl+V must all leave the result as Calculate made it, even while the
    // box has focus.
    QTest::keyClicks(edit, "12");
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), kDefaultResults[i]);

    // Select All then Copy must still work: the clipboard ends up holding the result, so read-only
    // boxes stay selectable.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), kDefaultResults[i]);
    // The clipboard is reset before the next box, so each copy is shown to write it afresh.
    QApplication::clipboard()->setText("999");
  }
}

void KelmoraTest::tabVisitsTheStopsInDesignOrder() {
  // Slots are indexed by the design's 1-based focus number: a control with focus 1 goes in slot 0.
  // Controls with focus 0 take no slot.
  QStringList stops(22);
  for (const golden::Control& c : kDesign.controls) {
    if (c.focus > 0)
      stops[c.focus - 1] = Q(c.name);
  }
  // All 22 slots must be filled, so the design numbers its stops 1 to 22 with no gap.
  QVERIFY(!stops.contains(QString()));
  // The walk starts from the focus the window opened with. After 22 presses, the list holds 23
  // names: stops 1 to 22, then the first control past them.
  QStringList visited = {QApplication::focusWidget()->objectName()};
  for (int i = 0; i < stops.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << QApplication::focusWidget()->objectName();
  }
  // Then the sections' toggles (their pane closed), and round again.
  QCOMPARE(visited.mid(0, 22), stops);
  // After two more presses, visited holds 25 names, and entries 22 to 24 are what the design's
  // stops lead into.
  for (int i = 0; i < 2; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << QApplication::focusWidget()->objectName();
  }
  QCOMPARE(visited.mid(22), (QStringList{"btn_levels", "btn_character", "txt_hpval"}));
}

void KelmoraTest::everyActivationCalculates_data() {
  QTest::addColumn<QString>("how");
  // Five rows, each tagged with one way of activating the button.
  for (const char* how : {"click", "space", "enter", "return", "alt+c"})
    QTest::newRow(how) << how;
}

void KelmoraTest::everyActivationCalculates() {
  QFETCH(QString, how);
  auto* button = window_->findChild<QPushButton*>("btn_calc");
  if (how == "click") {
    clickCalculate();
  } else if (how == "alt+c") {
    // From anywhere in the window; the button shows itself pressed, then clicks.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    // QTRY_COMPARE keeps the event loop running while it polls, because the click follows the
    // pressed look and is not done when keyClick returns. The final comparison below then repeats
    // one that has already passed.
    QTRY_COMPARE(texts(kResults), kDefaultResults);
  } else {
    // Space, keypad Enter and Return are each sent to the focused button itself.
    button->setFocus();
    // Every tag other than space and enter maps to Return here, and only the return row reaches
    // this branch that way.
    const auto key = how == "space"   ? Qt::Key_Space
                     : how == "enter" ? Qt::Key_Enter
                                      : Qt::Key_Return;
    QTest::keyClick(button, key);
  }
  QCOMPARE(texts(kResults), kDefaultResults);
}

void KelmoraTest::errorIsShownAndChangesNothing_data() {
  // Each row gives whether a Calculate succeeded first, which box to change, the text to put
  // there, the exact message, and which box must hold focus once the message closes.
  QTest::addColumn<bool>("after_success");
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("expected_message");
  QTest::addColumn<QString>("focus");
  const QString dash = QString::fromUtf8("\xE2\x80\x94");
  const QString ellipsis = QString::fromUtf8("\xE2\x80\xA6");
  // The three fixed cases run twice, once from blank results and once after a success, with tags
  // such as "overflow/after a success".
  for (const bool after_success : {false, true}) {
    const QString tag = after_success ? "/after a success" : "/from blank";
    QTest::newRow(qPrintable("overflow" + tag))
        << after_success << "txt_maval"
        << "40000"
        << "Overflow " + dash + " MA stat value: \"40000\" is outside -32768" + ellipsis + "32767"
        << "txt_maval";
    QTest::newRow(qPrintable("empty" + tag))
        << after_success << "txt_hpc"
        << ""
        << "Type mismatch " + dash + " HP C-value: \"\" is not a number"
        << "txt_hpc";
    QTest::newRow(qPrintable("calculation" + tag))
        << after_success << "txt_pam"
        << "0"
        << "Division by zero " + dash + " PA minimum: the multiplier is 0 %"
        << "txt_pam";
  }
  // Every box's words and box to fix, from the tests' own field table.
  for (const golden::Field& f : kFields) {
    // Input boxes get "x" and a not-a-number message, starting from blank. Results in the minimum
    // role get 0 in their multiplier box, after a success. txt_mahi gets 32767, and its message
    // names that value plus 1.
    if (f.input()) {
      QTest::newRow(("not a number/" + f.name).c_str())
          << false << Q(f.name) << "x"
          << "Type mismatch " + dash + " " + Q(f.spoken) + ": \"x\" is not a number"
          << Q(f.fix_reading);
    } else if (f.role == "minimum") {
      // Here the box typed into and the box to fix are the same multiplier box, while the message
      // uses the result's spoken name.
      QTest::newRow(("no multiplier/" + f.name).c_str())
          << true << Q(f.fix_multiplier) << "0"
          << "Division by zero " + dash + " " + Q(f.spoken) + ": the multiplier is 0 %"
          << Q(f.fix_multiplier);
    } else if (f.name == "txt_mahi") {  // the one stat value box without a length limit
      // 32767 is the top of the range the message names, so adding 1 to it leaves the range.
      QTest::newRow(("top stat value/" + f.name).c_str())
          << true << Q(f.fix_value) << "32767"
          << "Overflow " + dash + " " + Q(f.spoken) + ": stat value 32767 plus 1 is outside " +
                 "-32768" + ellipsis + "32767"
          << Q(f.fix_value);
    }
  }
}

void KelmoraTest::errorIsShownAndChangesNothing() {
  QFETCH(bool, after_success);
  QFETCH(QString, field);
  QFETCH(QString, text);
  QFETCH(QString, expected_message);
  QFETCH(QString, focus);
  // A prior success fills the results, so the checks below prove an error leaves them in place.
  // From blank, they prove the results stay empty.
  if (after_success)
    clickCalculate();
  box(field)->setText(text);
  // Both snapshots are taken after the bad text is in place, so they cover every box, the changed
  // one included.
  const QStringList inputs_before = texts(kInputs);
  const QStringList results_before = texts(kResults);

  clickCalculate();
  QMessageBox* box_shown = message();
  QVERIFY(box_shown != nullptr);
  QVERIFY(box_shown->isVisible());
  // The whole message must match: the error kind, the dash, the field's spoken name and the
  // reason.
  QCOMPARE(box_shown->text(), expected_message);
  QCOMPARE(texts(kInputs), inputs_before);
  QCOMPARE(texts(kResults), results_before);

  QTest::keyClick(box_shown, Qt::Key_Return);  // the user dismisses it
  QTRY_VERIFY(message() == nullptr);           // closed and deleted
  // Focus goes to the box to fix, which need not be the box that was changed. Its whole text is
  // selected, so typing replaces it.
  QTRY_COMPARE(QApplication::focusWidget(), box(focus));
  QCOMPARE(box(focus)->selectedText(), box(focus)->text());

  // Still running: fixing the box and pressing Calculate works.
  box(field)->setText(Q(golden::FieldNamed(kFields, field.toStdString()).default_text));
  // The changed box has just been given its default text back. Default results from this Calculate
  // show the window kept working after the error.
  clickCalculate();
  QCOMPARE(texts(kResults), kDefaultResults);
}

void KelmoraTest::typingNeverCalculatesNorClearsResults() {
  // keyClicks goes straight to txt_hpval. Typing alone, without Calculate, must leave every result
  // empty.
  QTest::keyClicks(box("txt_hpval"), "9");
  QCOMPARE(texts(kResults), QStringList(8, QString()));
  clickCalculate();
  QLineEdit* edit = box("txt_mpval");
  edit->setFocus();
  // Backspace and Return in an input box must not recalculate: the results stay those of the click
  // above.
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClick(edit, Qt::Key_Return);
  QCOMPARE(texts(kResults), kDefaultResults);
}

void KelmoraTest::aLoneSurrogateReadsAsTheReplacementCharacter_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("quoted");
  // The two lone surrogates and the replacement character are built from their code units.
  const QChar high(char16_t{0xD800});
  const QChar low(char16_t{0xDC00});
  const QString replacement(QChar(char16_t{0xFFFD}));
  QTest::newRow("lone high") << QString(high) << replacement;
  QTest::newRow("lone low inside") << QString("4") + low + "8"
                                   << "4" + replacement + "8";
  // A lone high surrogate followed by a valid pair: only the lone unit is replaced, and the pair's
  // character follows it in the quote.
  QTest::newRow("high before a pair")
      << QString(high) + QChar(char16_t{0xD83D}) + QChar(char16_t{0xDE00})
      << replacement + QString::fromUtf8("\xF0\x9F\x98\x80");
}

void KelmoraTest::aLoneSurrogateReadsAsTheReplacementCharacter() {
  QFETCH(QString, text);
  QFETCH(QString, quoted);
  // The bad text makes Calculate fail with a type mismatch that quotes the text back.
  box("txt_hpval")->setText(text);
  clickCalculate();
  QMessageBox* shown = message();
  QVERIFY(shown != nullptr);
  // The quote must show the replacement in place of each lone surrogate, inside the usual message
  // form.
  QCOMPARE(shown->text(), QString::fromUtf8("Type mismatch \xE2\x80\x94 ") +
                              Q(golden::FieldNamed(kFields, "txt_hpval").spoken) + ": \"" + quoted +
                              "\" is not a number");
  QTest::keyClick(shown, Qt::Key_Return);
  QTRY_VERIFY(message() == nullptr);
  // A plain number is put back once the message has closed.
  box("txt_hpval")->setText("487");
}

QTEST_MAIN(KelmoraTest)
#include "kelmora_test.moc"
