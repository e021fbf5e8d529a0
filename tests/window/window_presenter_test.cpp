// The window's behaviour as every front end runs it, seen from a front end
// made of memory (recording_view.h): Calculate and its message, the focus
// after it; the Levels section's table, levels and sightings, their limits
// and where the keyboard goes; the growth; on the desktop, the sections
// under toggles and the pane made only once one opens. Expectations come
// from the tests' own tables.
#include "window/view/window_presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/support/golden.h"
#include "tests/support/recording_view.h"

namespace kelmora {
namespace {

// Drives the window presenter through a RecordingView, which tests press, type into and enter by
// control name, then read back texts, table rows, focus, messages, section state, chart and layout
// counts. Expected strings come from golden tables loaded once at namespace scope, with
// placeholders filled by golden::Filled and lists split by golden::Items. PagePresenterTest starts
// the page front end in SetUp, so each of its tests begins from the default inputs with nothing
// calculated. The desktop tests build their own view. Focus is checked only after CloseTheMessage,
// because it moves only once the message is closed.
const std::map<std::string, std::string> kLevels = golden::LoadLevels();
const std::vector<golden::LevelExample> kExamples = golden::LoadLevelExamples();
const std::vector<golden::Field> kGoldenFields = golden::LoadFields();
// Read in pairs: entry 2*stat is the low end and 2*stat+1 the high end of one stat's range (see
// the sighting test), as a fresh Calculate gives them.
const std::vector<std::string> kDefaultResults = {"621423", "622700", "134912", "138538",
                                                  "97790",  "102234", "97344",  "98663"};
// A control name, used with Type, Enter and focus checks, looked up in the golden table.
const std::string kNewLevel = kLevels.at("level to add box");
// The separator between the error kind and the field's spoken name in every error message checked
// below.
const std::string kDash = " \xE2\x80\x94 ";

// map::at throws on a missing key, so a renamed golden key fails the test instead of comparing
// against an empty string.
std::string Golden(const std::string& key, const std::map<std::string, std::string>& values = {}) {
  return golden::Filled(kLevels.at(key), values);
}

// The i-th of the five sighting box names, with {n} filled by the sighting's number. Sighting 1
// exists from the start, and the first one added is 2.
std::string SightingBox(std::size_t n, std::size_t i) {
  return golden::Filled(golden::Items(kLevels.at("sighting box names")).at(i),
                        {{"n", std::to_string(n)}});
}

// Name of the range box for one stat (0 to 3) of sighting n.
std::string SightingRange(std::size_t n, std::size_t stat) {
  return golden::Filled(golden::Items(kLevels.at("sighting range names")).at(stat),
                        {{"n", std::to_string(n)}});
}

// Throws instead of returning a default, so a table level with no example fails the test loudly.
const golden::LevelExample& Example(const std::string& level) {
  const auto found = std::find_if(kExamples.begin(), kExamples.end(),
                                  [&](const golden::LevelExample& e) { return e.level == level; });
  if (found == kExamples.end())
    throw std::out_of_range("no example at level " + level);
  return *found;
}

// Keeps the first cell up to its first space, so the own level's suffixed cell compares as the
// bare level. When there is no space, find gives npos and the whole cell is kept.
std::vector<std::string> Levels(const std::vector<ShownRow>& rows) {
  std::vector<std::string> levels;
  for (const ShownRow& row : rows)
    levels.push_back(row.cells[0].substr(0, row.cells[0].find(' ')));
  return levels;
}

class PagePresenterTest : public testing::Test {
 protected:
  void SetUp() override { view.Start(FrontEnd::Page); }
  // A level typed in its box and added with Enter.
  void AddLevel(const std::string& level) {
    // Enter is the keyboard path. The full-table test uses btn_addlevel instead, which behaves
    // differently once the table is full.
    view.Type(kNewLevel, level);
    view.Enter(kNewLevel);
  }
  // Five texts, one per sighting box, in box order.
  void TypeSighting(std::size_t n, const std::array<std::string, 5>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i)
      view.Type(SightingBox(n, i), texts[i]);
  }

  RecordingView view;
};

// --- Calculate ------------------------------------------------------------------

TEST_F(PagePresenterTest, CalculateWritesTheResultsAndShowsTheSection) {
  EXPECT_FALSE(view.Control("tbl_levels").shown);
  view.Press("btn_calc");
  EXPECT_EQ(view.Results(), kDefaultResults);
  EXPECT_TRUE(view.Control("tbl_levels").shown);
  EXPECT_FALSE(view.message);
}

TEST_F(PagePresenterTest, AFailedCalculateSaysWhyThenSelectsTheBoxToFixAndChangesNoResult) {
  view.Press("btn_calc");
  // A non-number typed after a successful Calculate, so the first results are the ones that must
  // survive the failure.
  view.Type("txt_hpc", "x");
  view.Press("btn_calc");
  const golden::Field& field = golden::FieldNamed(kGoldenFields, "txt_hpc");
  ASSERT_TRUE(view.message);
  EXPECT_EQ(*view.message, "Type mismatch" + kDash + field.spoken + ": \"x\" is not a number");
  EXPECT_EQ(view.Results(), kDefaultResults);
  // Nothing else is taken while the message is open.
  view.Press("btn_calc");
  EXPECT_EQ(view.messages.size(), 1u);
  view.CloseTheMessage();
  // fix_reading names the box the golden field says to fix, and selected means its text is
  // selected for retyping.
  EXPECT_EQ(view.focus, field.fix_reading);
  EXPECT_TRUE(view.selected);
}

// --- The Levels table -------------------------------------------------------------

TEST_F(PagePresenterTest, TheTableShowsTheExamplesAndKeepsThemUntilTheNextCalculate) {
  view.Press("btn_calc");
  const std::vector<std::string> levels = golden::Items(kLevels.at("table levels"));
  // Asserted first, so the loop below only meets levels that have examples.
  ASSERT_EQ(Levels(view.rows), levels);
  for (const ShownRow& row : view.rows) {
    const std::string level = row.cells[0].substr(0, row.cells[0].find(' '));
    const golden::LevelExample& e = Example(level);
    // The row for level 99 is the one expected to be marked own, with its first cell filled from
    // the "own level" pattern.
    const bool own = level == "99";
    EXPECT_EQ(row.cells,
              (std::array<std::string, 5>{own ? Golden("own level", {{"level", level}}) : level,
                                          e.shown[0], e.shown[1], e.shown[2], e.shown[3]}));
    EXPECT_EQ(row.own, own);
  }
  EXPECT_TRUE(view.texts.at("lbl_levelsfor").starts_with("Shown values for HP 487, C-value 8"));
  const auto rows = view.rows;
  view.Type("txt_hpval", "41");
  // hpval changed without a Calculate: the new row appears, but the label still names HP 487, so
  // rows keep the last Calculate's inputs.
  AddLevel("45");  // the table follows the Calculate's inputs, with the level added
  EXPECT_EQ(view.rows.size(), rows.size() + 1);
  EXPECT_TRUE(view.texts.at("lbl_levelsfor").starts_with("Shown values for HP 487,"));
}

TEST_F(PagePresenterTest, ALevelOfOnesOwnJoinsTheTableWithItsOwnRemoveButton) {
  view.Press("btn_calc");
  // Surrounding spaces and the exponent form both read as 45. The box is emptied and keeps the
  // keyboard for the next level.
  AddLevel(" 4.5e1 ");
  EXPECT_EQ(view.texts.at(kNewLevel), "");
  EXPECT_EQ(view.focus, kNewLevel);
  const auto row = std::find_if(view.rows.begin(), view.rows.end(),
                                [](const ShownRow& r) { return r.cells[0] == "45"; });
  ASSERT_NE(row, view.rows.end());
  ASSERT_TRUE(row->remove);
  EXPECT_EQ(row->remove->caption, Golden("remove level", {{"level", "45"}}));
  // 045 is the same number as 45, so the row count for that exact ShownRow stays at one.
  AddLevel("045");  // there already: no second row
  EXPECT_EQ(std::count(view.rows.begin(), view.rows.end(), *row), 1);
  // ControlName turns the remove button's id into the name Press takes. Removing restores the
  // default level list.
  view.Press(ControlName(row->remove->id));
  EXPECT_EQ(Levels(view.rows), golden::Items(kLevels.at("table levels")));
  EXPECT_EQ(view.focus, kNewLevel);
}

TEST_F(PagePresenterTest, ABadLevelIsNamedAndKeptInItsBoxForFixing) {
  view.Press("btn_calc");
  // The bad text stays in the box, and the message names the box by its golden "level to show"
  // label.
  AddLevel("4x");
  ASSERT_TRUE(view.message);
  EXPECT_EQ(*view.message,
            "Type mismatch" + kDash + Golden("level to show") + ": \"4x\" is not a number");
  EXPECT_EQ(view.texts.at(kNewLevel), "4x");
  view.CloseTheMessage();
  EXPECT_EQ(view.focus, kNewLevel);
  EXPECT_TRUE(view.selected);
}

// Enter on a full table keeps what was typed and says why; the 16th level
// added with the button leaves the keyboard in the box, the button being off.
TEST_F(PagePresenterTest, AFullTableKeepsWhatWasTypedAndSaysSo) {
  // Adds `most` levels by pressing the button. After the last one the button is off, but focus is
  // still expected in the box.
  const std::size_t most = std::stoul(Golden("most added levels"));
  view.Press("btn_calc");
  for (std::size_t i = 0; i < most; ++i) {
    EXPECT_TRUE(view.Control("btn_addlevel").enabled) << i;
    view.Type(kNewLevel, std::to_string(100 + i));
    view.Press("btn_addlevel");
  }
  EXPECT_FALSE(view.Control("btn_addlevel").enabled);
  EXPECT_EQ(view.focus, kNewLevel) << "the keyboard on a button that is off";
  EXPECT_FALSE(view.message);
  // Enter still reaches the presenter with the button off, and gets the full-table message instead
  // of a row.
  AddLevel("7");
  ASSERT_TRUE(view.message);
  EXPECT_EQ(*view.message, Golden("levels full", {{"most", std::to_string(most)}}));
  EXPECT_EQ(view.texts.at(kNewLevel), "7");
  view.CloseTheMessage();
  EXPECT_EQ(view.focus, kNewLevel);
  EXPECT_EQ(view.rows.size(), golden::Items(kLevels.at("table levels")).size() + most);
}

// A character opened from a link brings its own levels; if its Calculate then
// fails, the table still holds one set of inputs' rows (the last Calculate's)
// with the levels the section now has, and each remove button its own level.
TEST_F(PagePresenterTest, AfterAFailedCalculateEachRemoveButtonRemovesItsOwnLevel) {
  view.Press("btn_calc");
  AddLevel("45");
  // hpval=abc makes the link's Calculate fail. The link's own levels 120 and 130 replace the 45
  // added earlier.
  view.presenter().OpenLink(
      "#v=1&hpval=abc&hpc=8&hpm=108&mpval=37&mpc=30&mpm=108&paval=22&pac=34&pam=97&maval=74"
      "&mac=7&mam=94&level=99&at=120&at=130");
  ASSERT_TRUE(view.message) << "the link's Calculate fails";
  view.CloseTheMessage();
  std::vector<std::string> removable;
  for (const ShownRow& row : view.rows) {
    if (row.remove)
      removable.push_back(row.cells[0] + " " + ControlName(row.remove->id));
  }
  // Remove buttons are numbered from 1 in the link's level order, matching each row's own level.
  EXPECT_EQ(removable,
            (std::vector<std::string>{"120 btn_removelevel[1]", "130 btn_removelevel[2]"}));
  view.Press("btn_removelevel[1]");
  const std::vector<std::string> levels = Levels(view.rows);
  EXPECT_EQ(std::count(levels.begin(), levels.end(), "120"), 0);
  EXPECT_EQ(std::count(levels.begin(), levels.end(), "130"), 1);
}

// --- Sightings ---------------------------------------------------------------------

TEST_F(PagePresenterTest, ASightingNarrowsTheRangesAStatToALine) {
  view.Press("btn_addsighting");
  // Adding a sighting moves the keyboard to the new sighting's first box.
  EXPECT_EQ(view.focus, SightingBox(2, 0));
  TypeSighting(2, {"99", "487", "37", "22", "74"});
  view.Press("btn_calc");
  for (std::size_t stat = 0; stat < 4; ++stat) {
    // A range is the stat's low and high default results joined by the separator. Both sightings
    // and the narrowed box must show the same range.
    const std::string range =
        kDefaultResults[2 * stat] + " \xE2\x80\xA6 " + kDefaultResults[2 * stat + 1];
    EXPECT_EQ(view.texts.at(SightingRange(1, stat)), range);
    EXPECT_EQ(view.texts.at(SightingRange(2, stat)), range);
    EXPECT_EQ(view.texts.at(golden::Items(kLevels.at("narrowed box names"))[stat]), range);
  }
  EXPECT_FALSE(view.Control("lbl_narrowednote").shown);
}

TEST_F(PagePresenterTest, SightingsThatDisagreeAreNamedAndTheirWordsGetTheirLines) {
  view.Press("btn_addsighting");
  TypeSighting(2, {"50", "264", "60", "13", "39"});
  view.Press("btn_calc");
  const std::string mp = view.texts.at(golden::Items(kLevels.at("narrowed box names"))[1]);
  // When sightings conflict, the narrowed box carries the reason as text instead of a range.
  EXPECT_TRUE(mp.starts_with("The sightings 1 and 2 disagree on MP")) << mp;
  EXPECT_GT(view.Control("txt_narrowedmp").height, 4 * view.Control("txt_narrowedhp").height)
      << "the words why are read in full, over several lines";
}

TEST_F(PagePresenterTest, RemovingASightingMovesTheLaterOnesUpWithTheirTextsAndRanges) {
  // Adds sightings 2 to 4, whose second texts are 262, 263 and 264.
  for (std::size_t n = 2; n <= 4; ++n) {
    view.Press("btn_addsighting");
    TypeSighting(n, {"50", std::to_string(260 + n), "22", "13", "39"});
  }
  view.Press("btn_calc");
  const std::string range4 = view.texts.at(SightingRange(4, 0));
  // Sighting 3 (263) goes, and 4 moves up to 3 with its text 264 and its computed range. The
  // keyboard lands on the add button.
  view.Press("btn_removesighting[3]");
  EXPECT_FALSE(view.Has(SightingBox(4, 0)));
  EXPECT_EQ(view.texts.at(SightingBox(2, 1)), "262");
  EXPECT_EQ(view.texts.at(SightingBox(3, 1)), "264");
  EXPECT_EQ(view.texts.at(SightingRange(3, 0)), range4);
  EXPECT_EQ(view.focus, "btn_addsighting");
}

TEST_F(PagePresenterTest, TheSectionTakesItsMostSightingsAndSaysSoAtOneMore) {
  const std::size_t most = std::stoul(Golden("most sightings"));
  // Presses add `most` times, creating sightings 2 to most+1, with the button checked as on before
  // each press.
  for (std::size_t n = 2; n <= most + 1; ++n) {
    EXPECT_TRUE(view.Control("btn_addsighting").enabled);
    view.Press("btn_addsighting");
  }
  EXPECT_FALSE(view.Control("btn_addsighting").enabled);
  // A press with the button off still reaches the presenter here and produces the message.
  view.Press("btn_addsighting");
  ASSERT_TRUE(view.message);
  EXPECT_EQ(*view.message, Golden("sightings full", {{"most", std::to_string(most)}}));
  view.CloseTheMessage();
  EXPECT_EQ(view.focus, SightingBox(most + 1, 0));
}

TEST_F(PagePresenterTest, ABadSightingBoxIsNamedAndWhatItShowedGoes) {
  view.Press("btn_addsighting");
  TypeSighting(2, {"99", "487", "37", "22", "74"});
  view.Press("btn_calc");
  // Asserted non-empty first, so the empty check after the failed Calculate shows the range was
  // cleared.
  ASSERT_FALSE(view.texts.at(SightingRange(2, 0)).empty());
  view.Type(SightingBox(2, 1), "abc");
  view.Press("btn_calc");
  ASSERT_TRUE(view.message);
  // The message names the box by its spoken "sighting boxes" name, not its control name.
  EXPECT_EQ(*view.message,
            "Type mismatch" + kDash +
                golden::Filled(golden::Items(kLevels.at("sighting boxes"))[1], {{"n", "2"}}) +
                ": \"abc\" is not a number");
  EXPECT_EQ(view.texts.at(SightingRange(2, 0)), "") << "ranges of texts no longer there";
  view.CloseTheMessage();
  EXPECT_EQ(view.focus, SightingBox(2, 1));
}

// --- The growth ---------------------------------------------------------------------

TEST_F(PagePresenterTest, TheChartFollowsTheTablesCalculateAndItsWidth) {
  EXPECT_FALSE(view.chart);
  // A width given before any chart exists is kept and used when the first Calculate makes the
  // chart.
  view.presenter().ChartResized(600);
  view.Press("btn_calc");
  ASSERT_TRUE(view.chart);
  EXPECT_EQ(view.chart->width, 600);
  const ChartPanel hp = view.chart->panels[0];
  EXPECT_EQ(hp.levels.size(), 99u);
  view.presenter().ChartResized(320);
  EXPECT_EQ(view.chart->width, 320);
  // Resizing changes only the width. The levels come from the Calculate, not from the width.
  EXPECT_EQ(view.chart->panels[0].levels, hp.levels);
}

TEST_F(PagePresenterTest, TheLevelBoxsHighestLevelGrowsAtLevelsSpreadAcrossIt) {
  // "3e4" reads as level 30000. Together with the added 1234, these must be among the growth
  // levels, which stay within kMostGrowthLevels.
  view.Type("txt_level", "3e4");
  AddLevel("1234");
  view.Press("btn_calc");
  ASSERT_TRUE(view.chart);
  const std::vector<int>& levels = view.chart->panels[0].levels;
  EXPECT_LE(levels.size(), kMostGrowthLevels);
  for (const int level : {1, 50, 99, 1234, 30000})
    EXPECT_TRUE(std::binary_search(levels.begin(), levels.end(), level)) << level;
}

// --- The desktop: sections under toggles ------------------------------------------------

TEST(DesktopPresenterTest, ThePaneIsMadeWhenASectionFirstOpensAndShownAllAtOnce) {
  RecordingView view;
  view.Start(FrontEnd::Desktop);
  view.Press("btn_calc");
  // layouts counts pane layouts. A Calculate with every section closed must lay out nothing.
  EXPECT_EQ(view.layouts, 0) << "no pane for a start that never opens a section";
  view.Press("btn_levels");
  // sections holds (levels open, character open).
  EXPECT_EQ(view.sections, (std::pair<bool, bool>{true, false}));
  EXPECT_GT(view.layouts, 0);
  EXPECT_TRUE(view.Control("tbl_levels").shown);
  EXPECT_EQ(view.rows.size(), golden::Items(kLevels.at("table levels")).size());
  EXPECT_FALSE(view.Control("btn_copylink").shown) << "the character's section is closed";
  view.Press("btn_character");
  EXPECT_TRUE(view.Control("btn_copylink").shown);
  // The button's top is recorded with levels open, so closing levels must move the character
  // section up.
  const int below_levels = view.Control("btn_copylink").top;
  view.Press("btn_levels");
  EXPECT_EQ(view.sections, (std::pair<bool, bool>{false, true}));
  EXPECT_FALSE(view.Control("tbl_levels").shown);
  EXPECT_LT(view.Control("btn_copylink").top, below_levels) << "moved up to the pane's top";
}

TEST(DesktopPresenterTest, ABoxToFixInAClosedSectionOpensIt) {
  RecordingView view;
  view.Start(FrontEnd::Desktop);
  view.Press("btn_levels");
  view.Press("btn_addsighting");
  view.Type(SightingBox(2, 0), "x");
  view.Press("btn_levels");  // closed again
  // The Calculate fails on the sighting text "x" while its section is closed. Closing the message
  // must reopen that section before focusing the box.
  view.Press("btn_calc");
  ASSERT_TRUE(view.message);
  view.CloseTheMessage();
  EXPECT_EQ(view.sections, (std::pair<bool, bool>{true, false}));
  EXPECT_EQ(view.focus, SightingBox(2, 0));
}

}  // namespace
}  // namespace kelmora
