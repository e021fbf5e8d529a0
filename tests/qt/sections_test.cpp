// The Qt window's sections as a user meets them: below the untouched design,
// closed until their toggles open them, sharing one pane that fits a
// 1080-pixel screen at 150 %; the table, the narrowing and the growth after
// a Calculate; every word and number the sections show readable in full;
// the Tab ring; what a screen reader hears of every control, a line by its
// words as they change; the chart drawn where its geometry says, in the
// stats' colours; the link through the clipboard and the program's argument.
// Run at 96 dpi and again at 144 (QT_SCALE_FACTOR=1.5).
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTextBlock>
#include <QtTest>
#include <map>

#include "qt/growth_chart.h"
#include "qt/kelmora.h"
#include "tests/qt/window_fixture.h"
#include "tests/support/golden.h"

namespace {

namespace golden = kelmora::golden;

// Loaded once during static initialization, before any test runs; the expected words, geometry and
// level examples below come from these tables rather than being written into the tests.
const golden::Design kDesign = golden::LoadDesign();
const std::vector<golden::Field> kFields = golden::LoadFields();
const std::map<std::string, std::string> kLevels = golden::LoadLevels();
const std::map<std::string, std::string> kWords = golden::LoadCharacter();
const std::vector<golden::LevelExample> kExamples = golden::LoadLevelExamples();

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}
// Looks up key in the levels table and fills its placeholders from values; at() throws on a
// missing key, so a renamed key fails loudly instead of comparing against nothing.
QString Golden(const std::string& key, const std::map<std::string, std::string>& values = {}) {
  return Q(golden::Filled(kLevels.at(key), values));
}
// The same lookup for the character section's words.
QString Words(const std::string& key, const std::map<std::string, std::string>& values = {}) {
  return Q(golden::Filled(kWords.at(key), values));
}
// The object name of the i-th box of sighting n, e.g. SightingBox(2, 0) names the first box of the
// second sighting.
QString SightingBox(std::size_t n, std::size_t i) {
  return Q(golden::Filled(golden::Items(kLevels.at("sighting box names"))[i],
                          {{"n", std::to_string(n)}}));
}
// The object name of sighting n's range box for one stat; stat indexes the same order the
// spoken-name check takes from kStatKinds.
QString SightingRange(std::size_t n, std::size_t stat) {
  return Q(golden::Filled(golden::Items(kLevels.at("sighting range names"))[stat],
                          {{"n", std::to_string(n)}}));
}

}  // namespace

// Each private slot runs as one test function, with WindowFixture::init giving it a fresh window
// and cleanup closing it afterwards.
class SectionsTest : public kelmora::WindowFixture {
  Q_OBJECT

 private slots:
  void sitBelowTheUntouchedDesignAndFitAScreenAt150Percent();
  void theTableAndItsLineFollowEachCalculate();
  void tabWalksTheDesignThenTheSectionsAndWraps();
  void everyControlIsHeardByItsNameALineByItsWordsAsTheyChange();
  void everyWordAndNumberCanBeReadInFull();
  void theChartIsAnImageDrawnWhereItsNumbersSay();
  void copyLinkPutsTheLinkInTheClipboard();
  void aLinkGivenToTheProgramOpensItsCharacter();
  void keptCharactersSurviveTheWindowAndAreHeardByName();

 private:
  // Finds a child of the window by object name; a null result is what the tests use to check that
  // a widget does not exist yet.
  template <typename T = QWidget>
  T* named(const QString& name) const {
    return window_->findChild<T*>(name);
  }
  QLineEdit* box(const QString& name) const { return named<QLineEdit>(name); }
  void press(const QString& name) {
    QPushButton* button = named<QPushButton>(name);
    QVERIFY2(button != nullptr, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Presses the toggle only while it is unchecked, so calling it for a section already open keeps
  // it open.
  void open(const QString& toggle) {
    if (!named<QPushButton>(toggle)->isChecked())
      press(toggle);
    QVERIFY(named("pane_sections")->isVisible());
  }
  void calculate() { press("btn_calc"); }
  // Replaces the text as a user would: focus, select all, delete, then each key typed, so the box
  // reacts as to keyboard entry.
  void type(const QString& name, const QString& text) {
    QLineEdit* target = box(name);
    QVERIFY2(target != nullptr, qPrintable(name));
    target->setFocus();
    target->selectAll();
    QTest::keyClick(target, Qt::Key_Delete);
    QTest::keyClicks(target, text);
  }
  // Yields "(none)" when no accessible interface is found, so a comparison fails showing that
  // rather than dereferencing null.
  QString spoken(const QString& name) const {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(named(name));
    return accessible ? accessible->text(QAccessible::Name) : QString("(none)");
  }
  // Returns the shown message's text after dismissing it with Return and waiting until it is gone;
  // empty when no message is shown.
  QString closeMessage() {
    QMessageBox* shown = message();
    if (shown == nullptr)
      return {};
    const QString text = shown->text();
    QTest::keyClick(shown, Qt::Key_Return);
    // QTRY_VERIFY leaves its function with a bare return on failure, which cannot compile in one
    // returning QString, so it runs inside a void lambda.
    [&] { QTRY_VERIFY(message() == nullptr); }();
    return text;
  }
};

void SectionsTest::sitBelowTheUntouchedDesignAndFitAScreenAt150Percent() {
  // Design sizes are divided by 15 to give window pixels, e.g. a design width of 9000 gives a
  // window 600 wide.
  const int design_height = kDesign.height / 15;
  QCOMPARE(window_->width(), kDesign.width / 15);
  const int collapsed = window_->height();
  // Taller than the design alone because the toggles sit below it.
  QVERIFY(collapsed > design_height);
  QCOMPARE(named<QPushButton>("btn_levels")->text(), Golden("toggle"));
  QCOMPARE(named<QPushButton>("btn_character")->text(), Words("heading"));
  QVERIFY2(named("pane_sections") == nullptr, "no pane until a section opens");
  // Both toggles lie below the design's area and inside the window's width.
  for (const QString toggle : {"btn_levels", "btn_character"}) {
    QVERIFY(named(toggle)->geometry().top() >= design_height);
    QVERIFY(named(toggle)->geometry().right() < window_->width());
  }
  // Space on a toggle opens its section; both open share the one pane.
  named("btn_levels")->setFocus();
  QTest::keyClick(named("btn_levels"), Qt::Key_Space);
  QVERIFY(named("pane_sections")->isVisible());
  const int open = window_->height();
  QVERIFY(open > collapsed);
  press("btn_character");
  // Opening the second section leaves the height unchanged: both share the one pane, which scrolls
  // instead of growing.
  QCOMPARE(window_->height(), open);
  QVERIFY(named("btn_copylink")->isVisibleTo(named("pane_sections")));
  // With both open, the window at 150 % and its title bar (at most 60 pixels)
  // fit a 1080-pixel screen with room for a taskbar of 40.
  QVERIFY2(window_->height() * 1.5 + 60 <= 1080 - 40,
           qPrintable(QString::number(window_->height())));
  // While the sections are open every design control keeps its designed rectangle, scaled by the
  // same 15, so the sections never shift the design.
  for (const golden::Control& c : kDesign.controls) {
    QCOMPARE(named(Q(c.name))->geometry(),
             QRect(c.left / 15, c.top / 15, c.width / 15, c.height / 15));
  }
  // Closing both toggles hides the pane and restores the collapsed height exactly.
  press("btn_levels");
  press("btn_character");
  QVERIFY(!named("pane_sections")->isVisible());
  QCOMPARE(window_->height(), collapsed);
}

void SectionsTest::theTableAndItsLineFollowEachCalculate() {
  open("btn_levels");
  // The table stays hidden until a Calculate fills it.
  QVERIFY(!named("tbl_levels")->isVisible());
  calculate();
  auto* table = named<QTableWidget>("tbl_levels");
  QVERIFY(table->isVisible());
  QStringList headers;
  for (int c = 0; c < table->columnCount(); ++c)
    headers << table->horizontalHeaderItem(c)->text();
  QCOMPARE(headers, Golden("columns").split('|'));
  QCOMPARE(table->rowCount(), static_cast<int>(golden::Items(kLevels.at("table levels")).size()));
  for (int r = 0; r < table->rowCount(); ++r) {
    // The first word of a row's first cell is its level, e.g. "50" from a cell starting "50 ";
    // rows with an example are checked cell by cell, the rest only counted.
    const std::string level = table->item(r, 0)->text().section(' ', 0, 0).toStdString();
    for (const golden::LevelExample& e : kExamples) {
      if (e.level == level) {
        for (int c = 0; c < 4; ++c)
          QCOMPARE(table->item(r, c + 1)->text(), Q(e.shown[static_cast<std::size_t>(c)]));
      }
    }
  }
  // The line names the inputs the table was computed from; 487, 8 and 108 % are those a fresh
  // window starts with.
  const QString line = named<QLabel>("lbl_levelsfor")->text();
  QVERIFY(line.startsWith("Shown values for HP 487, C-value 8, 108 %"));
  type("txt_hpval", "41");
  // Typing alone leaves the line as it was; only the next Calculate rewrites it.
  QCOMPARE(named<QLabel>("lbl_levelsfor")->text(), line);
  calculate();
  QVERIFY(named<QLabel>("lbl_levelsfor")->text().startsWith("Shown values for HP 41,"));
}

void SectionsTest::tabWalksTheDesignThenTheSectionsAndWraps() {
  open("btn_levels");
  calculate();  // the table takes the focus once it has rows
  press("btn_addsighting");
  // Twenty-two slots, one per design focus position counted from 1; a control with focus 0 stays
  // out of the ring, and an unfilled slot stays empty and fails the comparison.
  QStringList expected(22);
  for (const golden::Control& c : kDesign.controls) {
    if (c.focus > 0)
      expected[c.focus - 1] = Q(c.name);
  }
  // After the design come both toggles, the table, the level-to-add box and its button, sighting
  // 1's four ranges, sighting 2's five boxes, remove button and ranges, the add button, then the
  // narrowed boxes.
  expected << "btn_levels"
           << "btn_character"
           << "tbl_levels" << Golden("level to add box") << "btn_addlevel";
  for (std::size_t stat = 0; stat < 4; ++stat)
    expected << SightingRange(1, stat);
  for (std::size_t i = 0; i < 5; ++i)
    expected << SightingBox(2, i);
  expected << "btn_removesighting[2]";
  for (std::size_t stat = 0; stat < 4; ++stat)
    expected << SightingRange(2, stat);
  expected << "btn_addsighting";
  for (const QString& name : Golden("narrowed box names").split('|'))
    expected << name;
  // Repeating the first name at the end checks that Tab from the last control wraps round to the
  // first.
  expected << expected.first();
  named(expected.first())->setFocus();
  // Starts from the focused widget, then one Tab per further expected name, so both lists end the
  // same length.
  QStringList visited = {QApplication::focusWidget()->objectName()};
  for (int i = 1; i < expected.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << QApplication::focusWidget()->objectName();
  }
  QCOMPARE(visited, expected);
}

void SectionsTest::everyControlIsHeardByItsNameALineByItsWordsAsTheyChange() {
  open("btn_levels");
  open("btn_character");
  // Adding level 45 and a second sighting creates btn_removelevel[1] and btn_removesighting[2],
  // whose spoken names are checked below.
  type("txt_newlevel", "45");
  press("btn_addlevel");
  press("btn_addsighting");
  QCOMPARE(spoken("btn_levels"), Golden("toggle"));
  QCOMPARE(spoken("tbl_levels"), Golden("table"));
  QCOMPARE(QAccessible::queryAccessibleInterface(named("tbl_levels"))->role(), QAccessible::Table);
  QCOMPARE(spoken(Golden("level to add box")), Golden("level to add"));
  QCOMPARE(spoken("btn_removelevel[1]"), Golden("remove level", {{"level", "45"}}));
  QCOMPARE(spoken("btn_removesighting[2]"), Golden("remove sighting spoken", {{"n", "2"}}));
  const QStringList boxes = Golden("sighting boxes", {{"n", "2"}}).split('|');
  for (std::size_t i = 0; i < 5; ++i)
    QCOMPARE(spoken(SightingBox(2, i)), boxes[static_cast<int>(i)]);
  for (std::size_t stat = 0; stat < 4; ++stat) {
    // The stat's name fills the spoken text; kStatKinds order matches the index SightingRange
    // takes.
    const std::string name = std::string(kelmora::StatName(kelmora::kStatKinds[stat]));
    QCOMPARE(spoken(SightingRange(2, stat)),
             Golden("sighting range", {{"n", "2"}, {"stat", name}}));
  }
  const QStringList narrowed = Golden("narrowed boxes").split('|');
  const QStringList narrowed_names = Golden("narrowed box names").split('|');
  for (int i = 0; i < 4; ++i)
    QCOMPARE(spoken(narrowed_names[i]), narrowed[i]);
  QCOMPARE(spoken("btn_copylink"), Words("copy link"));
  QCOMPARE(spoken("txt_link"), Words("link box"));
  QCOMPARE(spoken("txt_charname"), Words("character name"));
  // A line is heard by the words it shows, as they change.
  QCOMPARE(spoken("lbl_levelsfor"), named<QLabel>("lbl_levelsfor")->text());
  // Removing the sighting and recalculating rewrites the line, which must still be heard exactly
  // as shown.
  press("btn_removesighting[2]");
  calculate();
  QVERIFY(named<QLabel>("lbl_levelsfor")->text().startsWith("Shown values for "));
  QCOMPARE(spoken("lbl_levelsfor"), named<QLabel>("lbl_levelsfor")->text());
  type("txt_charname", "Ayla");
  press("btn_keep");
  QCOMPARE(spoken("lbl_keepstatus"), Words("kept note", {{"name", "Ayla"}}));
}

void SectionsTest::everyWordAndNumberCanBeReadInFull() {
  open("btn_levels");
  // The longest ranges there are, and sightings that disagree on every stat.
  type("txt_hpval", "-32768");
  type("txt_mpval", "32766");
  press("btn_addsighting");
  for (std::size_t i = 0; i < 5; ++i)
    type(SightingBox(2, i), i == 0 ? "1" : "5");
  calculate();
  // closeMessage returns empty when nothing is shown, so success costs nothing; on failure it
  // dismisses the message and reports its text, leaving cleanup none to find.
  QVERIFY2(message() == nullptr, qPrintable(closeMessage()));
  for (std::size_t n = 1; n <= 2; ++n) {
    for (std::size_t stat = 0; stat < 4; ++stat) {
      QLineEdit* range = box(SightingRange(n, stat));
      QVERIFY(!range->text().isEmpty());
      // Each range's text must fit inside its box's contents with 4 pixels to spare, for both
      // sightings and all four stats.
      QVERIFY2(range->fontMetrics().horizontalAdvance(range->text()) <=
                   range->contentsRect().width() - 4,
               qPrintable(range->text()));
    }
  }
  bool conflict = false;
  for (const QString& name : Golden("narrowed box names").split('|')) {
    auto* text = named<QPlainTextEdit>(name);
    QVERIFY(text != nullptr);
    // At least one narrowed box must report the sightings' conflict, showing the disagreeing
    // entries reached them.
    conflict = conflict || text->toPlainText().startsWith("The sightings");
    // Every line of its words inside the box, with no scrolling.
    const QSizeF document = text->document()->size();
    // A plain text document's layout reports its height in lines, so multiplying by the line
    // spacing gives pixels to compare with the visible viewport.
    QVERIFY2(document.height() * text->fontMetrics().lineSpacing() <= text->viewport()->height(),
             qPrintable(text->toPlainText()));
  }
  QVERIFY(conflict);
}

void SectionsTest::theChartIsAnImageDrawnWhereItsNumbersSay() {
  open("btn_levels");
  calculate();
  auto* chart = named<kelmora::GrowthChartWidget>("img_growth");
  QVERIFY(chart != nullptr);
  // The widget holds a computed chart once Calculate has run.
  QVERIFY(chart->chart());
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(chart);
  QCOMPARE(accessible->role(), QAccessible::Graphic);
  QVERIFY(accessible->text(QAccessible::Name)
              .startsWith("HP, MP, PA and MA shown at each level from 1 to 99"));
  const kelmora::GrowthChart& drawn = *chart->chart();
  // Its numbers are the tests' own table's at every level that has them.
  for (const golden::LevelExample& e : kExamples) {
    for (std::size_t stat = 0; stat < 4; ++stat) {
      const kelmora::ChartPanel& panel = drawn.panels[stat];
      // Each example's level must be one the panel plots; its position i then picks the minimum
      // and maximum compared below.
      const auto at = std::find(panel.levels.begin(), panel.levels.end(), std::stoi(e.level));
      QVERIFY(at != panel.levels.end());
      const auto i = static_cast<std::size_t>(at - panel.levels.begin());
      // A shown cell holds a range's two ends around a separator; the first and last parts must
      // equal the panel's minimum and maximum at that level.
      const QStringList ends = Q(e.shown[stat]).split(QString::fromUtf8(" \xE2\x80\xA6 "));
      QCOMPARE(QString::number(panel.min[i]), ends.first());
      QCOMPARE(QString::number(panel.max[i]), ends.last());
    }
  }
  // And its pixels are where the geometry puts them: the band in the stat's
  // colour at a level, the plot's colour well above it. Tolerance: 48 a
  // channel, for anti-aliasing.
  named<QScrollArea>("pane_sections")->ensureWidgetVisible(chart);
  const QImage image = chart->grab().toImage();
  // The grabbed image is in device pixels while the chart's geometry is logical, so points are
  // scaled by this ratio, e.g. 1.5 under QT_SCALE_FACTOR=1.5.
  const double scale = image.devicePixelRatio();
  const auto near = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) <= 48 && std::abs(a.green() - b.green()) <= 48 &&
           std::abs(a.blue() - b.blue()) <= 48;
  };
  // The plot's background: the band must differ from it, the space above the band match it.
  const QColor plot(0xfb, 0xfa, 0xf4);
  for (std::size_t stat = 0; stat < 4; ++stat) {
    const kelmora::ChartPanel& panel = drawn.panels[stat];
    // The first outline runs along the maxima from level 1 and back along the minima, so i and
    // size−1−i are one level's top and bottom; with 198 points, 49 pairs with 148.
    const std::vector<kelmora::ChartPoint>& outline = panel.outlines.front();
    const std::size_t i = 49;                         // level 50, along the maxima
    const std::size_t back = outline.size() - 1 - i;  // and back along the minima
    const QPointF middle((outline[i].x + outline[back].x) / 2,
                         (outline[i].y + outline[back].y) / 2);
    const QColor band = image.pixelColor((middle * scale).toPoint());
    QVERIFY2(!near(band, plot), qPrintable(band.name()));
    const QColor above =
        image.pixelColor((QPointF(middle.x(), panel.plot.top + 3) * scale).toPoint());
    // Checked only when the band's middle lies more than 12 pixels below the plot's top, so a band
    // reaching the top cannot fail it.
    if (middle.y() > panel.plot.top + 12)
      QVERIFY2(near(above, plot), qPrintable(above.name()));
  }
}

void SectionsTest::copyLinkPutsTheLinkInTheClipboard() {
  open("btn_character");
  // Clearing first means any text found afterwards can only have come from this press.
  QApplication::clipboard()->clear();
  press("btn_copylink");
  const QString copied = QApplication::clipboard()->text();
  // The link starts with the site's address and version 1, followed by the starting HP of 487.
  QVERIFY2(copied.startsWith(QStringLiteral(KELMORA_SITE_URL) + "#v=1&hpval=487&"),
           qPrintable(copied));
  QCOMPARE(box("txt_link")->text(), copied);
  QCOMPARE(named<QLabel>("lbl_linkstatus")->text(), Words("link copied"));
}

void SectionsTest::aLinkGivenToTheProgramOpensItsCharacter() {
  // A link from another address still opens its character; QTRY_COMPARE waits because the link is
  // opened only once the window is shown.
  reopen(
      "https://example.test/elsewhere/kelmora.html#v=1&hpval=41&hpc=8&hpm=108&mpval=37&mpc=30"
      "&mpm=108&paval=22&pac=34&pam=97&maval=74&mac=7&mam=94&level=1&at=45");
  QTRY_COMPARE(box("txt_hplo")->text(), QString("621990"));
  QCOMPARE(box("txt_hpval")->text(), QString("41"));
  // A bad one says why in its line, with the section opened to show it.
  reopen("#v=2");
  QTRY_VERIFY(named("lbl_linkproblem") != nullptr && named("lbl_linkproblem")->isVisible());
  QVERIFY(named<QLabel>("lbl_linkproblem")->text().startsWith(Words("link refused")));
  QCOMPARE(box("txt_hplo")->text(), QString());
}

void SectionsTest::keptCharactersSurviveTheWindowAndAreHeardByName() {
  open("btn_character");
  type("txt_charname", "Ayla");
  // Return in the name box keeps the character just as btn_keep does.
  QTest::keyClick(box("txt_charname"), Qt::Key_Return);
  QCOMPARE(named<QLabel>("lbl_keepstatus")->text(), Words("kept note", {{"name", "Ayla"}}));
  // The kept file lives in the fixture's temporary folder, which survives reopen, so the next
  // window reads it back.
  QVERIFY(QFile::exists(keptFile()));
  reopen();
  open("btn_character");
  QCOMPARE(named<QLabel>("lbl_kept[1]")->text(), QString("Ayla"));
  QCOMPARE(spoken("btn_openkept[1]"), Words("open spoken", {{"name", "Ayla"}}));
  QCOMPARE(spoken("btn_deletekept[1]"), Words("delete spoken", {{"name", "Ayla"}}));
  press("btn_deletekept[1]");
  QTRY_VERIFY(message() != nullptr);
  QCOMPARE(message()->text(), Words("delete question", {{"name", "Ayla"}}));
  QTest::keyClick(message(), Qt::Key_Escape);  // Cancel
  QTRY_VERIFY(message() == nullptr);
  // Cancelling the question leaves the kept character and its buttons in place.
  QVERIFY(named("btn_openkept[1]") != nullptr);
}

QTEST_MAIN(SectionsTest)
#include "sections_test.moc"
