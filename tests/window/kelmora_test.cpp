// The window as a user meets it: start-up state, layout and fonts, typing
// limits, the focus order, every way to press Calculate, and how an error is
// shown without losing anything.
#include "window/kelmora.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <cstdlib>
#include <memory>

#include "window/application.h"

using kelmora::Kelmora;

namespace {

// The 13 inputs, in the order of the default texts in the start-up test and of the data rows
// below.
const QStringList kInputs = {"txt_hpval", "txt_hpc",   "txt_hpm",  "txt_mpval", "txt_mpc",
                             "txt_mpm",   "txt_paval", "txt_pac",  "txt_pam",   "txt_maval",
                             "txt_mac",   "txt_mam",   "txt_level"};
// Results in stat order HP, MP, PA, MA, minimum before maximum. Tab visits MA before PA, so this
// is not the focus order.
const QStringList kResults = {"txt_hplo", "txt_hphi", "txt_mplo", "txt_mphi",
                              "txt_palo", "txt_pahi", "txt_malo", "txt_mahi"};
// The results of Calculate on the default inputs, in kResults order.
const QStringList kDefaultResults = {"621423", "622700", "134912", "138538",
                                     "97790",  "102234", "97344",  "98663"};

// Whether two icons show the same picture: same size, the same alpha
// everywhere, and premultiplied colour channels within 1 of each other where
// a pixel is translucent (exactly equal where it is opaque).
bool IconPixelsAgree(const QImage& shown, const QImage& artwork) {
  // A size mismatch fails without a warning, before any pixel is read.
  if (shown.size() != artwork.size())
    return false;
  // Both images are brought to one format so that their 32-bit pixels can be compared directly,
  // whatever format each was loaded in.
  const QImage a = shown.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage b = artwork.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      // In this format each scan line is one 32-bit QRgb per pixel, so indexing by x reaches the
      // pixel.
      const QRgb p = reinterpret_cast<const QRgb*>(a.constScanLine(y))[x];
      const QRgb q = reinterpret_cast<const QRgb*>(b.constScanLine(y))[x];
      // The artwork's alpha decides the tolerance: opaque pixels must match exactly, and
      // translucent ones may differ by 1 in each colour channel.
      const int tolerance = qAlpha(q) == 255 ? 0 : 1;
      if (qAlpha(p) != qAlpha(q) || std::abs(qRed(p) - qRed(q)) > tolerance ||
          std::abs(qGreen(p) - qGreen(q)) > tolerance ||
          std::abs(qBlue(p) - qBlue(q)) > tolerance) {
        // Reports only the first differing pixel and stops there.
        qWarning("icon pixel (%d, %d): shown %08x, artwork %08x", x, y, p, q);
        return false;
      }
    }
  }
  return true;
}

}  // namespace

// QtTest runs each private slot as a test in declaration order, calls init before each test and
// cleanup after it, and feeds every foo_data slot's rows to foo.
class KelmoraTest : public QObject {
  Q_OBJECT

 private slots:
  void applicationIsNamedKelmoraVersion100();
  void init();
  void cleanup();

  void startsWithDefaultInputsEmptyResultsAndFocusInHpValue();
  void controlsSitWhereTheDesignPutsThem_data();
  void controlsSitWhereTheDesignPutsThem();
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

 private:
  // Returns null if the window has no such box; callers dereference it, so every name passed must
  // exist.
  QLineEdit* box(const QString& name) const { return window_->findChild<QLineEdit*>(name); }
  QStringList texts(const QStringList& names) const {
    QStringList out;
    for (const QString& name : names)
      out << box(name)->text();
    return out;
  }
  // Any message box that is a child of the window, or null once it has been deleted.
  QMessageBox* message() const { return window_->findChild<QMessageBox*>(); }
  void clickCalculate() {
    QTest::mouseClick(window_->findChild<QPushButton*>("btn_calc"), Qt::LeftButton);
  }

  // Made in init and released in cleanup, so no text, focus or message carries from one test to
  // the next.
  std::unique_ptr<Kelmora> window_;
};

void KelmoraTest::applicationIsNamedKelmoraVersion100() {
  // The identity is set by this call, not by constructing the window, so the test calls it before
  // checking.
  kelmora::SetApplicationIdentity();
  QCOMPARE(QApplication::applicationName(), QString("kelmora"));
  QCOMPARE(QApplication::applicationVersion(), QString("1.00"));
  QCOMPARE(QApplication::desktopFileName(), QString("org.kelmora.Kelmora"));
}

void KelmoraTest::init() {
  // Shown and made active, and then awaited, so that focus and simulated keys reach the widgets.
  window_ = std::make_unique<Kelmora>();
  window_->show();
  QApplication::setActiveWindow(window_.get());
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void KelmoraTest::cleanup() {
  // A message nobody expected fails the test rather than lingering.
  if (QMessageBox* box = message(); box != nullptr && box->isVisible()) {
    const QString text = box->text();
    box->close();
    // QFAIL returns from cleanup, so the window is released first.
    window_.reset();
    QFAIL(qPrintable("unexpected message: " + text));
  }
  window_.reset();
}

void KelmoraTest::startsWithDefaultInputsEmptyResultsAndFocusInHpValue() {
  // The title is the window's own, not the application name checked above.
  QCOMPARE(window_->windowTitle(), QString("Zelquor Kelmoranth v0.10"));
  QCOMPARE(texts(kInputs), QStringList({"487", "8", "108", "37", "30", "108", "22", "34", "97",
                                        "74", "7", "94", "99"}));
  QCOMPARE(texts(kResults), QStringList(8, QString()));
  QCOMPARE(QApplication::focusWidget(), box("txt_hpval"));
  // 6060 x 4860 twips at 15 twips per pixel, and fixed because the minimum and maximum sizes are
  // equal.
  QCOMPARE(window_->size(), QSize(404, 324));
  QCOMPARE(window_->minimumSize(), window_->maximumSize());  // fixed size
  QCOMPARE(window_->windowIcon().availableSizes(), QList<QSize>{QSize(48, 48)});
  // The window shows the 48 x 48 artwork. Both sides are compared premultiplied,
  // the form a pixmap keeps: going there and back rounds a translucent pixel's
  // colour in whichever direction the machine's code path takes, by at most 1.
  const QImage png(QStringLiteral(KELMORA_SOURCE_DIR "/packaging/icons/org.kelmora.Kelmora.png"));
  const QImage shown = window_->windowIcon().pixmap(48, 48).toImage();
  QVERIFY2(IconPixelsAgree(shown, png), "the window's icon is not the artwork");
}

void KelmoraTest::controlsSitWhereTheDesignPutsThem_data() {
  // Twips, as designed; the window shows them at 15 twips per pixel.
  QTest::addColumn<int>("left");
  QTest::addColumn<int>("top");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::addColumn<bool>("bold");
  // Each row's tag is the control's object name, which the test uses to find it.
  const auto row = [](const char* name, int left, int top, int width, int height, bool bold) {
    QTest::newRow(name) << left << top << width << height << bold;
  };
  // For example, Frame1 is at 120/15 = 8, 360/15 = 24, and 321 x 145 pixels.
  row("Frame1", 120, 360, 4815, 2175, false);
  row("Label4", 1200, 600, 2775, 255, false);
  row("Label1", 360, 960, 855, 375, false);
  row("Label2", 360, 1320, 855, 255, false);
  row("Label3", 360, 1680, 855, 255, false);
  row("Label8", 360, 2040, 735, 255, false);
  row("txt_hpval", 1200, 960, 615, 285, true);
  row("txt_hpc", 1200, 1320, 615, 285, false);
  row("txt_hpm", 1200, 1680, 615, 285, false);
  row("txt_mpval", 1920, 960, 615, 285, true);
  row("txt_mpc", 1920, 1320, 615, 285, false);
  row("txt_mpm", 1920, 1680, 615, 285, false);
  row("txt_paval", 2640, 960, 615, 285, true);
  row("txt_pac", 2640, 1320, 615, 285, false);
  row("txt_pam", 2640, 1680, 615, 285, false);
  row("txt_maval", 3360, 960, 615, 285, true);
  row("txt_mac", 3360, 1320, 615, 285, false);
  row("txt_mam", 3360, 1680, 615, 285, false);
  row("txt_level", 1200, 2040, 615, 285, false);
  row("Label5", 1800, 2880, 4095, 255, false);
  row("Label10", 120, 3120, 1095, 615, true);
  row("Label6", 1320, 3120, 495, 255, false);
  row("Label7", 1320, 3480, 375, 255, false);
  row("txt_hplo", 1800, 3120, 855, 285, false);
  row("txt_hphi", 1800, 3480, 855, 285, false);
  row("txt_mplo", 2880, 3120, 855, 285, false);
  row("txt_mphi", 2880, 3480, 855, 285, false);
  row("txt_malo", 5040, 3120, 855, 285, false);
  row("txt_palo", 3960, 3120, 855, 285, false);
  row("txt_mahi", 5040, 3480, 855, 285, false);
  row("txt_pahi", 3960, 3480, 855, 285, false);
  row("Label9", 120, 3960, 3375, 855, false);
  row("btn_calc", 3720, 4080, 2175, 495, false);
}

void KelmoraTest::controlsSitWhereTheDesignPutsThem() {
  QFETCH(int, left);
  QFETCH(int, top);
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(bool, bold);
  // findChild searches the whole tree, so the parent check then makes sure the control sits
  // directly on the window, not inside Frame1.
  const QWidget* control = window_->findChild<QWidget*>(QTest::currentDataTag());
  QVERIFY(control != nullptr);
  QCOMPARE(control->parentWidget(), window_.get());
  // Every value in the data is a multiple of 15, so the integer division is exact; txt_hpval's
  // 1200, 960, 615, 285 becomes 80, 64, 41, 19.
  QCOMPARE(control->geometry(), QRect(left / 15, top / 15, width / 15, height / 15));
  QVERIFY(control->isVisible());
  QCOMPARE(control->font().bold(), bold);
  // The face is checked only for bold controls: the four stat value boxes and Label10.
  if (bold) {
    // Tahoma 8.25 pt, or the face that stands in for it at the same size.
    QCOMPARE(control->font().family(), QString("Tahoma"));
    QCOMPARE(control->font().pointSizeF(), 8.25);
    QCOMPARE(control->font().weight(), QFont::Bold);
  }
}

void KelmoraTest::everyCaptionFitsItsBox() {
  // Measured with the fonts this machine has, through Qt's own size hints,
  // which round text extents differently from the window's fitting rule: a
  // pixel over is not a caption cut off, so one pixel is allowed.
  constexpr int kSlack = 1;
  // Each label is checked by size hints, as Qt would size it.
  for (const QLabel* label : window_->findChildren<QLabel*>()) {
    const QString what = label->objectName() + ": " + label->text();
    // A wrapped label is checked by the height it needs at its own width, and by its narrowest
    // layout.
    if (label->wordWrap()) {
      QVERIFY2(label->heightForWidth(label->width()) <= label->height() + kSlack, qPrintable(what));
      QVERIFY2(label->minimumSizeHint().width() <= label->width() + kSlack, qPrintable(what));
    } else {
      QVERIFY2(label->sizeHint().width() <= label->width() + kSlack, qPrintable(what));
      QVERIFY2(label->sizeHint().height() <= label->height() + kSlack, qPrintable(what));
    }
  }
  const auto* frame = window_->findChild<QGroupBox*>("Frame1");
  // A strict comparison: the title's advance must be less than the frame's width.
  QVERIFY(frame->fontMetrics().horizontalAdvance(frame->title()) < frame->width());
  const auto* button = window_->findChild<QPushButton*>("btn_calc");
  QVERIFY(button->sizeHint().width() <= button->width() + kSlack);
  QVERIFY(button->sizeHint().height() <= button->height() + kSlack);
  for (const QLineEdit* edit : window_->findChildren<QLineEdit*>()) {
    // The text line fits the box's height, so nothing is cut off at the top or bottom.
    QVERIFY2(edit->fontMetrics().height() <= edit->height() - 4, qPrintable(edit->objectName()));
  }
}

void KelmoraTest::boxesHaveAccessibleNames_data() {
  QTest::addColumn<QString>("name");
  // The row's tag is the box's name, and its data is the name a screen reader should announce.
  const auto row = [](const char* box, const char* spoken) { QTest::newRow(box) << spoken; };
  row("txt_hpval", "HP stat value");
  row("txt_mpc", "MP C-value");
  row("txt_pam", "PA multiplier (%)");
  row("txt_level", "Level");
  row("txt_malo", "MA minimum");
  row("txt_hphi", "HP maximum");
}

void KelmoraTest::boxesHaveAccessibleNames() {
  QFETCH(QString, name);
  QAccessibleInterface* accessible =
      QAccessible::queryAccessibleInterface(box(QTest::currentDataTag()));
  QVERIFY(accessible != nullptr);
  QCOMPARE(accessible->text(QAccessible::Name), name);
  // And every one of the 21 boxes has some name.
  for (const QLineEdit* edit : window_->findChildren<QLineEdit*>()) {
    QVERIFY2(!edit->accessibleName().isEmpty(), qPrintable(edit->objectName()));
  }
}

void KelmoraTest::boxRefusesCharactersPastItsLimit_data() {
  QTest::addColumn<QString>("kept");
  // Every input keeps at most 3 typed characters, except txt_maval and txt_mac, which keep all 8.
  for (const QString& name : kInputs) {
    const bool unlimited = name == "txt_maval" || name == "txt_mac";
    QTest::newRow(qPrintable(name)) << QString(unlimited ? "12345678" : "123");
  }
}

void KelmoraTest::boxRefusesCharactersPastItsLimit() {
  QFETCH(QString, kept);
  QLineEdit* edit = box(QTest::currentDataTag());
  // The default text is cleared first, so the limit applies to the typed characters alone.
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, "12345678");
  QCOMPARE(edit->text(), kept);
}

void KelmoraTest::resultBoxesTakeFocusAndCopyButRefuseTypingAndPasting() {
  // Calculate first, so each result box holds its kDefaultResults value.
  clickCalculate();
  // "999" in the clipboard lets a paste show up as changed text.
  QApplication::clipboard()->setText("999");
  for (int i = 0; i < kResults.size(); ++i) {
    QLineEdit* edit = box(kResults[i]);
    edit->setFocus();
    QVERIFY(edit->hasFocus());
    // Typing, Backspace and Ctrl+V must each leave the result unchanged.
    QTest::keyClicks(edit, "12");
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), kDefaultResults[i]);

    // Ctrl+A then Ctrl+C must copy the whole result. The clipboard is then reset so the next box
    // cannot pass on a stale copy.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), kDefaultResults[i]);
    QApplication::clipboard()->setText("999");
  }
}

void KelmoraTest::tabVisitsTheStopsInDesignOrder() {
  // 22 stops. Tab takes MA's results before PA's, and reaches txt_level only after the results.
  const QStringList stops = {"txt_hpval", "txt_hpc",   "txt_hpm",  "txt_mpval", "txt_mpc",
                             "txt_mpm",   "txt_paval", "txt_pac",  "txt_pam",   "txt_maval",
                             "txt_mac",   "txt_mam",   "txt_hplo", "txt_hphi",  "txt_mplo",
                             "txt_mphi",  "txt_malo",  "txt_palo", "txt_mahi",  "txt_pahi",
                             "txt_level", "btn_calc"};
  // Starts at txt_hpval, where focus lies at start-up.
  QStringList visited = {QApplication::focusWidget()->objectName()};
  // 22 presses give 23 entries, the last back at txt_hpval.
  for (int i = 0; i < stops.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << QApplication::focusWidget()->objectName();
  }
  QCOMPARE(visited, stops + QStringList{"txt_hpval"});  // and round again
}

void KelmoraTest::everyActivationCalculates_data() {
  QTest::addColumn<QString>("how");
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
    QTRY_COMPARE(texts(kResults), kDefaultResults);
  } else {
    button->setFocus();
    // Enter is the keypad key, and Return the main one.
    const auto key = how == "space"   ? Qt::Key_Space
                     : how == "enter" ? Qt::Key_Enter
                                      : Qt::Key_Return;
    QTest::keyClick(button, key);
  }
  QCOMPARE(texts(kResults), kDefaultResults);
}

void KelmoraTest::errorIsShownAndChangesNothing_data() {
  QTest::addColumn<bool>("after_success");
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("expected_message");
  QTest::addColumn<QString>("focus");
  const QString dash = QString::fromUtf8("\xE2\x80\x94");
  const QString ellipsis = QString::fromUtf8("\xE2\x80\xA6");
  // Every error is tried with empty results and with filled ones, so both must survive the error
  // unchanged.
  for (const bool after_success : {false, true}) {
    const QString tag = after_success ? "/after a success" : "/from blank";
    // txt_maval has no 3-character limit, so setText keeps all of "40000" and the overflow is
    // reached.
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
    // The error is placed at the PA minimum, but focus goes to txt_pam, the box holding the
    // multiplier of 0.
    QTest::newRow(qPrintable("calculation" + tag))
        << after_success << "txt_pam"
        << "0"
        << "Division by zero " + dash + " PA minimum: the multiplier is 0 %"
        << "txt_pam";
  }
}

void KelmoraTest::errorIsShownAndChangesNothing() {
  QFETCH(bool, after_success);
  QFETCH(QString, field);
  QFETCH(QString, text);
  QFETCH(QString, expected_message);
  QFETCH(QString, focus);
  if (after_success)
    clickCalculate();
  box(field)->setText(text);
  // Taken after the bad text is set, so the comparisons below check only what Calculate changes.
  const QStringList inputs_before = texts(kInputs);
  const QStringList results_before = texts(kResults);

  clickCalculate();
  QMessageBox* box_shown = message();
  QVERIFY(box_shown != nullptr);
  QVERIFY(box_shown->isVisible());
  QCOMPARE(box_shown->text(), expected_message);
  QCOMPARE(texts(kInputs), inputs_before);
  QCOMPARE(texts(kResults), results_before);

  QTest::keyClick(box_shown, Qt::Key_Return);  // the user dismisses it
  // A null result means the box was deleted, not merely hidden.
  QTRY_VERIFY(message() == nullptr);           // closed and deleted
  QTRY_COMPARE(QApplication::focusWidget(), box(focus));
  // The box is handed back with its whole text selected, ready to be typed over.
  QCOMPARE(box(focus)->selectedText(), box(focus)->text());

  // Still running: fixing the box and pressing Calculate works.
  box(field)->setText(field == "txt_maval" ? "74" : field == "txt_hpc" ? "8" : "97");
  clickCalculate();
  QCOMPARE(texts(kResults), kDefaultResults);
}

void KelmoraTest::typingNeverCalculatesNorClearsResults() {
  // txt_hpval already holds 3 characters, its limit, so the 9 is refused and the Calculate below
  // still gives the default results.
  QTest::keyClicks(box("txt_hpval"), "9");
  QCOMPARE(texts(kResults), QStringList(8, QString()));
  clickCalculate();
  QLineEdit* edit = box("txt_mpval");
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Backspace);
  // Return in an input box does not calculate, so the results stay those of the click even though
  // txt_mpval has changed.
  QTest::keyClick(edit, Qt::Key_Return);
  QCOMPARE(texts(kResults), kDefaultResults);
}

// Creates the QApplication and runs the slots; the moc include is needed because Q_OBJECT is
// declared in this .cpp file.
QTEST_MAIN(KelmoraTest)
#include "kelmora_test.moc"
