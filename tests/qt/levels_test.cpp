// The Levels section of the Qt window, as a user meets it: below the design,
// collapsed until its toggle opens it; the table of shown values after each
// Calculate (the tests' own examples, checked against the exact reference),
// unchanged by later edits; levels and sightings added and removed, up to
// their limits; the narrowing and a disagreement; every kind of bad text in
// its boxes, with the message and the box to fix; the Tab ring and every
// control's spoken name.
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QtTest>
#include <map>
#include <memory>

#include "qt/kelmora.h"
#include "tests/qt/window_fixture.h"
#include "tests/support/golden.h"

using kelmora::Kelmora;

namespace {

namespace golden = kelmora::golden;

// Loaded once at static initialisation and shared by every test: the design, the field table, the
// section's strings keyed by name, and the worked examples for each level.
const golden::Design kDesign = golden::LoadDesign();
const std::vector<golden::Field> kFields = golden::LoadFields();
const std::map<std::string, std::string> kLevels = golden::LoadLevels();
const std::vector<golden::LevelExample> kExamples = golden::LoadLevelExamples();

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}
// std::map::at throws std::out_of_range for a key not in the table. Otherwise, golden::Filled
// fills the string's named placeholders from `values`.
QString Golden(const std::string& key, const std::map<std::string, std::string>& values = {}) {
  return Q(golden::Filled(kLevels.at(key), values));
}
// Counts here are std::size_t; this turns them into text for typed values and object names such as
// btn_removelevel[3].
QString Number(std::size_t n) {
  return QString::number(n);
}
const QString kDash = QString::fromUtf8("\xE2\x80\x94");
const QString kEllipsis = QString::fromUtf8("\xE2\x80\xA6");

}  // namespace

// Each slot is one QtTest case on the fixture's window_. Most first open the section, whose
// controls are hidden while it is closed.
class LevelsTest : public kelmora::WindowFixture {
  Q_OBJECT

 private slots:

  void sitsBelowTheUntouchedDesignAndOpensWithItsToggle();
  void theTableShowsTheExamplesAfterACalculateAndKeepsThemUntilTheNext();
  void aLevelOfOnesOwnJoinsTheTableAndLeavesIt();
  void theAddButtonsStopAtTheLimits();
  void aSightingNarrowsTheRangesOrIsNamedWhereItDisagrees();
  void removingASightingMovesTheOnesAfterItUp();
  void aBadTextIsNamedAndTheBoxToFixSelected_data();
  void aBadTextIsNamedAndTheBoxToFixSelected();
  void tabWalksTheDesignThenTheSectionAndWraps();
  void everyControlHasItsSpokenName();

 private:
  // findChild gives nullptr when no child of that class has the name, and several tests check for
  // exactly that.
  template <typename T = QWidget>
  T* named(const QString& name) const {
    return window_->findChild<T*>(name);
  }
  QPushButton* toggle() const { return named<QPushButton>("btn_levels"); }
  QTableWidget* table() const { return named<QTableWidget>("tbl_levels"); }
  QLineEdit* box(const QString& name) const { return named<QLineEdit>(name); }
  // The toggle is clicked only when it is not yet checked, so calling open() twice never closes
  // the section. A failed check here returns from open() alone, and the test goes on.
  void open() {
    if (!toggle()->isChecked())
      QTest::mouseClick(toggle(), Qt::LeftButton);
    QVERIFY(named("pane_levels")->isVisible());
  }
  void calculate() { QTest::mouseClick(named<QPushButton>("btn_calc"), Qt::LeftButton); }
  void click(const QString& name) { QTest::mouseClick(named<QPushButton>(name), Qt::LeftButton); }
  // The box is focused and emptied, then the text arrives key by key, so the box's own key
  // handling applies as it would for a user.
  void type(const QString& name, const QString& text) {
    QLineEdit* target = box(name);
    QVERIFY2(target != nullptr, qPrintable(name));
    target->setFocus();
    target->selectAll();
    QTest::keyClick(target, Qt::Key_Delete);
    QTest::keyClicks(target, text);
  }
  // The table's rows: the level's cell, then the four stats'.
  QList<QStringList> rows() const {
    QList<QStringList> out;
    // An empty cell reads as an empty string, so every row has one entry per column and compares
    // whole.
    for (int r = 0; r < table()->rowCount(); ++r) {
      QStringList row;
      for (int c = 0; c < table()->columnCount(); ++c)
        row << (table()->item(r, c) ? table()->item(r, c)->text() : QString());
      out << row;
    }
    return out;
  }
  // Builds the expected row for a level from the examples: the level's cell, then its four shown
  // values. With `own`, the level cell uses the "own level" wording. A level absent from the
  // examples gives an empty list.
  QStringList exampleRow(const std::string& level, bool own = false) const {
    for (const golden::LevelExample& e : kExamples) {
      if (e.level == level) {
        return {own ? Golden("own level", {{"level", level}}) : Q(level), Q(e.shown[0]),
                Q(e.shown[1]), Q(e.shown[2]), Q(e.shown[3])};
      }
    }
    return {};
  }
  // Gives the object name of box i of sighting n: the i-th template name, with n filled in. The
  // tests use box 0 for the sighting's level and boxes 1 to 4 for its values.
  QString sightingBox(std::size_t n, std::size_t i) const {
    return Q(golden::Filled(golden::Items(kLevels.at("sighting box names"))[i],
                            {{"n", std::to_string(n)}}));
  }
  // Closes the open message with Return; its text.
  QString closeMessage() {
    // With no message open, the result is an empty string, which fails any comparison with an
    // expected message.
    QMessageBox* shown = message();
    if (shown == nullptr)
      return {};
    const QString text = shown->text();
    QTest::keyClick(shown, Qt::Key_Return);
    // QTRY_VERIFY returns from the enclosing function on failure, which cannot compile in a
    // function returning QString. It therefore runs inside a void lambda that is called at once.
    [&] { QTRY_VERIFY(message() == nullptr); }();
    return text;
  }
};

void LevelsTest::sitsBelowTheUntouchedDesignAndOpensWithItsToggle() {
  // The design's height in pixels, twips divided by 15. The toggle and the collapsed window must
  // both reach beyond it.
  const int design_height = kDesign.height / 15;
  QCOMPARE(window_->width(), kDesign.width / 15);
  QVERIFY(toggle() != nullptr);
  QVERIFY(toggle()->isVisible());
  QVERIFY(toggle()->geometry().top() >= design_height);
  QCOMPARE(toggle()->text(), Golden("toggle"));
  // At start the pane may not exist yet, or may exist hidden.
  QVERIFY(named("pane_levels") == nullptr || !named("pane_levels")->isVisible());
  const int collapsed = window_->height();
  QVERIFY(collapsed > design_height);
  // Every control of the design where it was.
  for (const golden::Control& c : kDesign.controls) {
    // With the section closed, every design control keeps its exact pixel geometry.
    QCOMPARE(named(Q(c.name))->geometry(),
             QRect(c.left / 15, c.top / 15, c.width / 15, c.height / 15));
  }
  // Space on the toggle opens the section below, and closes it again.
  toggle()->setFocus();
  QTest::keyClick(toggle(), Qt::Key_Space);
  QVERIFY(named("pane_levels")->isVisible());
  // Opening grows the window downward only. The width stays the design's, and every design control
  // keeps its top-left.
  QVERIFY(window_->height() > collapsed);
  QCOMPARE(window_->width(), kDesign.width / 15);
  QVERIFY(named("pane_levels")->geometry().top() >= toggle()->geometry().bottom());
  for (const golden::Control& c : kDesign.controls)
    QCOMPARE(named(Q(c.name))->geometry().topLeft(), QPoint(c.left / 15, c.top / 15));
  QTest::keyClick(toggle(), Qt::Key_Space);
  QVERIFY(!named("pane_levels")->isVisible());
  // Closing restores exactly the collapsed height.
  QCOMPARE(window_->height(), collapsed);
}

void LevelsTest::theTableShowsTheExamplesAfterACalculateAndKeepsThemUntilTheNext() {
  open();
  // The table has no rows until the first Calculate.
  QCOMPARE(table()->rowCount(), 0);
  QStringList headers;
  for (int c = 0; c < table()->columnCount(); ++c)
    headers << table()->horizontalHeaderItem(c)->text();
  // The headers come from one table string, split into columns at |.
  QCOMPARE(headers, Q(kLevels.at("columns")).split('|'));
  QVERIFY(table()->verticalHeader()->isHidden());
  // Tab key navigation is off, so Tab leaves the table instead of moving between its cells.
  QVERIFY(!table()->tabKeyNavigation());

  calculate();
  QList<QStringList> expected;
  // Rows follow the listed table levels, and the row for level 99 uses the own-level wording.
  for (const std::string& level : golden::Items(kLevels.at("table levels")))
    expected << exampleRow(level, level == "99");
  QCOMPARE(rows(), expected);
  std::map<std::string, std::string> inputs;
  for (const golden::Field& f : kFields)
    inputs[f.name] = f.default_text;
  // The caption fills each of its 13 placeholders with the default text of the matching input box.
  QCOMPARE(named<QLabel>("lbl_levelsfor")->text(),
           Golden("table for", {{"hp", inputs["txt_hpval"]},
                                {"hpc", inputs["txt_hpc"]},
                                {"hpm", inputs["txt_hpm"]},
                                {"mp", inputs["txt_mpval"]},
                                {"mpc", inputs["txt_mpc"]},
                                {"mpm", inputs["txt_mpm"]},
                                {"pa", inputs["txt_paval"]},
                                {"pac", inputs["txt_pac"]},
                                {"pam", inputs["txt_pam"]},
                                {"ma", inputs["txt_maval"]},
                                {"mac", inputs["txt_mac"]},
                                {"mam", inputs["txt_mam"]},
                                {"level", inputs["txt_level"]}}));
  const QString caption = named<QLabel>("lbl_levelsfor")->text();

  // Later edits change nothing until the next Calculate.
  type("txt_hpval", "41");
  type("txt_level", "1");
  QCOMPARE(rows(), expected);
  QCOMPARE(named<QLabel>("lbl_levelsfor")->text(), caption);
  // Once the next Calculate runs, the edits reach the table and the caption.
  calculate();
  QVERIFY(rows() != expected);
  QVERIFY(named<QLabel>("lbl_levelsfor")->text() != caption);
  // With level 1 typed, the first row is the own level 1.
  QCOMPARE(rows().first().first(), Golden("own level", {{"level", "1"}}));
}

void LevelsTest::aLevelOfOnesOwnJoinsTheTableAndLeavesIt() {
  open();
  calculate();
  // Level 45, added with Return after a Calculate, becomes its own row: 12 rows in all, sixth from
  // the top.
  type("txt_newlevel", "45");
  QTest::keyClick(box("txt_newlevel"), Qt::Key_Return);
  const QList<QStringList> with = rows();
  QCOMPARE(with.size(), 12);
  QCOMPARE(with[5], exampleRow("45"));
  // The box empties once the level is added.
  QCOMPARE(box("txt_newlevel")->text(), QString());
  // Added levels are numbered from 1 in their remove buttons' object names.
  QPushButton* remove = named<QPushButton>("btn_removelevel[1]");
  QVERIFY(remove != nullptr);
  QCOMPARE(remove->text(), Golden("remove level", {{"level", "45"}}));
  // A level already there is not added twice; another one is, before a calculation too.
  type("txt_newlevel", "045");
  // "045" reads as the same number as 45, so the table stays at 12 rows.
  QTest::keyClick(box("txt_newlevel"), Qt::Key_Return);
  QCOMPARE(rows().size(), 12);
  click("btn_removelevel[1]");
  // The button's removal is waited for with the event loop running.
  QTRY_VERIFY(named("btn_removelevel[1]") == nullptr);
  QCOMPARE(rows().size(), 11);
  // After a removal, focus returns to the level box.
  QCOMPARE(QApplication::focusWidget(), box("txt_newlevel"));
}

void LevelsTest::theAddButtonsStopAtTheLimits() {
  open();
  // Levels 100, 101 and so on are added up to the limit from the table, and the add button must be
  // enabled before each one.
  const std::size_t most_levels = std::stoul(kLevels.at("most added levels"));
  for (std::size_t i = 0; i < most_levels; ++i) {
    QVERIFY(named<QPushButton>("btn_addlevel")->isEnabled());
    type("txt_newlevel", Number(100 + i));
    click("btn_addlevel");
  }
  // At the limit, the button is disabled, and the last remove button carries the limit as its
  // number.
  QVERIFY(!named<QPushButton>("btn_addlevel")->isEnabled());
  QVERIFY(named("btn_removelevel[" + Number(most_levels) + "]") != nullptr);
  const std::size_t most_sightings = std::stoul(kLevels.at("most sightings"));
  for (std::size_t i = 0; i < most_sightings; ++i) {
    QVERIFY(named<QPushButton>("btn_addsighting")->isEnabled());
    click("btn_addsighting");
  }
  QVERIFY(!named<QPushButton>("btn_addsighting")->isEnabled());
  // Sighting 1 exists from the start, so after the most sightings are added, numbers reach that
  // count plus 1 and no higher.
  QVERIFY(box(sightingBox(most_sightings + 1, 0)) != nullptr);
  QVERIFY(box(sightingBox(most_sightings + 2, 0)) == nullptr);
  click("btn_removelevel[1]");
  // Removing one level enables adding again, once events have run.
  QTRY_VERIFY(named<QPushButton>("btn_addlevel")->isEnabled());
}

void LevelsTest::aSightingNarrowsTheRangesOrIsNamedWhereItDisagrees() {
  open();
  calculate();
  click("btn_addsighting");
  // The new sighting is number 2, and its first box takes focus.
  QCOMPARE(QApplication::focusWidget(), box(sightingBox(2, 0)));
  // The character as the table says it shows at its own level, 99.
  const QStringList at99 = exampleRow("99");
  // Sighting 2 copies what the table shows at level 99: the level, then values at99[1] to at99[4].
  type(sightingBox(2, 0), "99");
  for (std::size_t i = 0; i < 4; ++i)
    type(sightingBox(2, i + 1), at99[static_cast<int>(i) + 1]);
  calculate();
  // Seen twice alike, it narrows to its own ranges: the spec's default results.
  const QStringList results = {"621423", "622700", "134912", "138538",
                               "97790",  "102234", "97344",  "98663"};
  const QStringList stats = {"hp", "mp", "pa", "ma"};
  // Each narrowed box shows one stat's low and high from the results list, joined by a space, the
  // ellipsis and a space. HP shows 621423, then the ellipsis, then 622700.
  for (int i = 0; i < 4; ++i) {
    QCOMPARE(box("txt_narrowed" + stats[i])->text(),
             results[2 * i] + " " + kEllipsis + " " + results[2 * i + 1]);
  }
  // Both sightings' range boxes agree, and sighting 1's starts with the HP range.
  QCOMPARE(box("sightings[2]/ranges")->text(), box("sightings[1]/ranges")->text());
  QVERIFY(box("sightings[1]/ranges")->text().startsWith("HP 621423 " + kEllipsis + " 622700; MP "));

  // Changing box 2 to 60 makes the sightings disagree on MP only, while HP stays narrowed.
  type(sightingBox(2, 2), "60");
  calculate();
  QVERIFY2(box("txt_narrowedmp")->text().startsWith("The sightings 1 and 2 disagree on MP"),
           qPrintable(box("txt_narrowedmp")->text()));
  QCOMPARE(box("txt_narrowedhp")->text(), results[0] + " " + kEllipsis + " " + results[1]);
}

void LevelsTest::removingASightingMovesTheOnesAfterItUp() {
  open();
  // Two sightings are added, numbered 2 and 3.
  click("btn_addsighting");
  click("btn_addsighting");
  type(sightingBox(3, 0), "50");
  type(sightingBox(3, 1), "264");
  // Removing sighting 2 moves sighting 3's texts into sighting 2's boxes and leaves no sighting 3.
  click("btn_removesighting[2]");
  QTRY_VERIFY(box(sightingBox(3, 0)) == nullptr);
  QCOMPARE(box(sightingBox(2, 0))->text(), QString("50"));
  QCOMPARE(box(sightingBox(2, 1))->text(), QString("264"));
  // After the removal, focus lands on the add-sighting button.
  QCOMPARE(QApplication::focusWidget(), named("btn_addsighting"));
}

void LevelsTest::aBadTextIsNamedAndTheBoxToFixSelected_data() {
  QTest::addColumn<QString>("where");  // a level to add, or a sighting's box (its index)
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("focus");
  // Both the level box's object name and the words messages use for it come from the table.
  const QString level_box = Golden("level to add box");
  const QString shown = Golden("level to show");
  QTest::newRow("level not a number")
      << "level"
      << "4x"
      << "Type mismatch " + kDash + " " + shown + ": \"4x\" is not a number" << level_box;
  QTest::newRow("level out of range")
      << "level"
      << "1e9"
      << "Overflow " + kDash + " " + shown + ": \"1e9\" is outside -32768" + kEllipsis + "32767"
      << level_box;
  // The five spoken names of sighting 2's boxes, split at |. Index 0 is the level and index 4 the
  // last value.
  const QStringList spoken = Golden("sighting boxes", {{"n", "2"}}).split('|');
  QTest::newRow("sighting level not a number")
      << "0"
      << "x"
      << "Type mismatch " + kDash + " " + spoken[0] + ": \"x\" is not a number"
      << sightingBox(2, 0);
  QTest::newRow("sighting value out of range")
      << "4"
      << "40000"
      << "Overflow " + kDash + " " + spoken[4] + ": \"40000\" is outside -32768" + kEllipsis +
             "32767"
      << sightingBox(2, 4);
  // A range step of the sighting: its box, or the window's where the step calls for it.
  QTest::newRow("sighting level makes C-value plus level 0")
      << "0"
      << "-8"
      << "Division by zero " + kDash + " Sighting 2 HP minimum: C-value 8 plus level -8 is 0"
      << "txt_hpc";
}

void LevelsTest::aBadTextIsNamedAndTheBoxToFixSelected() {
  QFETCH(QString, where);
  QFETCH(QString, text);
  QFETCH(QString, message);
  QFETCH(QString, focus);
  open();
  calculate();
  const QList<QStringList> before = rows();
  // A bad level goes through the add button. For a sighting, all five boxes first get valid text
  // (level 99, values 1) so that only the chosen box is wrong, and then Calculate reports it.
  if (where == "level") {
    type("txt_newlevel", text);
    click("btn_addlevel");
  } else {
    click("btn_addsighting");
    for (std::size_t i = 0; i < 5; ++i)
      type(sightingBox(2, i), i == 0 ? "99" : QString("1"));
    type(sightingBox(2, where.toULong()), text);
    calculate();
  }
  QCOMPARE(closeMessage(), message);
  // The focused box may belong to the sighting or be a window box such as txt_hpc, and its whole
  // text must be selected.
  QTRY_COMPARE(QApplication::focusWidget(), named(focus));
  QCOMPARE(box(focus)->selectedText(), box(focus)->text());
  // The table keeps the rows from the first Calculate.
  QCOMPARE(rows(), before);
  if (where != "level")
    QCOMPARE(box(sightingBox(2, where.toULong()))->text(), text);  // nothing typed is lost
}

void LevelsTest::tabWalksTheDesignThenTheSectionAndWraps() {
  open();
  calculate();  // the table takes the focus once it has rows
  click("btn_addsighting");
  // The design's 22 Tab stops come first, in focus-number order. Then come the section's controls
  // in order, the four narrowed boxes, and the first stop again to show that the ring wraps.
  QStringList expected(22);
  for (const golden::Control& c : kDesign.controls) {
    if (c.focus > 0)
      expected[c.focus - 1] = Q(c.name);
  }
  expected << "btn_levels"
           << "tbl_levels" << Golden("level to add box") << "btn_addlevel"
           << "sightings[1]/ranges";
  for (std::size_t i = 0; i < 5; ++i)
    expected << sightingBox(2, i);
  expected << "btn_removesighting[2]"
           << "sightings[2]/ranges"
           << "btn_addsighting";
  for (const QString stat : {"hp", "mp", "pa", "ma"})
    expected << "txt_narrowed" + stat;
  expected << expected.first();
  // The walk starts at the first stop, so expected.size() - 1 presses visit every later entry.
  named(expected.first())->setFocus();
  QStringList visited = {QApplication::focusWidget()->objectName()};
  for (int i = 1; i < expected.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << QApplication::focusWidget()->objectName();
  }
  QCOMPARE(visited, expected);
}

void LevelsTest::everyControlHasItsSpokenName() {
  open();
  type("txt_newlevel", "45");
  click("btn_addlevel");
  click("btn_addsighting");
  // When no accessibility interface comes back, the lambda yields "(none)", so the failing
  // comparison names the problem.
  const auto spoken = [&](const QString& name) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(named(name));
    return accessible ? accessible->text(QAccessible::Name) : QString("(none)");
  };
  QCOMPARE(spoken("btn_levels"), Golden("toggle"));
  QCOMPARE(spoken("tbl_levels"), Golden("table"));
  // Besides its name, the table must be announced with the table role.
  QCOMPARE(QAccessible::queryAccessibleInterface(table())->role(), QAccessible::Table);
  QCOMPARE(spoken(Golden("level to add box")), Golden("level to add"));
  QCOMPARE(spoken("btn_addlevel"), Golden("add level"));
  QCOMPARE(spoken("btn_removelevel[1]"), Golden("remove level", {{"level", "45"}}));
  QCOMPARE(spoken("btn_addsighting"), Golden("add sighting"));
  QCOMPARE(spoken("btn_removesighting[2]"), Golden("remove sighting spoken", {{"n", "2"}}));
  const QStringList boxes = Golden("sighting boxes", {{"n", "2"}}).split('|');
  for (std::size_t i = 0; i < 5; ++i)
    QCOMPARE(spoken(sightingBox(2, i)), boxes[static_cast<int>(i)]);
  QCOMPARE(spoken("sightings[1]/ranges"), Golden("sighting ranges", {{"n", "1"}}));
  QCOMPARE(spoken("sightings[2]/ranges"), Golden("sighting ranges", {{"n", "2"}}));
  const QStringList narrowed = Golden("narrowed boxes").split('|');
  const QStringList stats = {"hp", "mp", "pa", "ma"};
  for (int i = 0; i < 4; ++i) {
    QCOMPARE(spoken("txt_narrowed" + stats[i]), narrowed[i]);
    // The narrowed boxes and, below, the sighting's range box must be read-only.
    QVERIFY(box("txt_narrowed" + stats[i])->isReadOnly());
  }
  QVERIFY(box("sightings[2]/ranges")->isReadOnly());
}

QTEST_MAIN(LevelsTest)
#include "levels_test.moc"
