// What the Levels pane does on each event, seen from a view that records it:
// the table hidden until a Calculate, then its rows; a bad level named and
// left in its box for fixing; the add buttons off at their limits; a removed
// sighting's followers moving up with what was typed in them and the ranges
// they gave; where the focus goes after each click; the note before the first
// narrowing gone after it.
#include "window/levels/levels_presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/golden.h"

namespace kelmora {
namespace {

// Loaded once during static initialization and shared by every test in this file. Lookups use at,
// which throws std::out_of_range on a missing key instead of comparing against a default.
const std::map<std::string, std::string> kLevels = golden::LoadLevels();
const std::vector<golden::LevelExample> kExamples = golden::LoadLevelExamples();

// Takes the i-th item of the golden "sighting box names" list and fills its "n" placeholder. For
// example, n 2 and i 0 name the first box of sighting 2, which is the box an add-sighting click is
// expected to focus.
std::string SightingBoxName(std::size_t n, std::size_t i) {
  return golden::Filled(golden::Items(kLevels.at("sighting box names"))[i],
                        {{"n", std::to_string(n)}});
}

// Linear search in which the first example whose level text matches exactly wins, so "45" and
// "045" would be different keys. It throws when nothing matches, so a missing golden row fails the
// test.
const golden::LevelExample& Example(const std::string& level) {
  for (const golden::LevelExample& e : kExamples) {
    if (e.level == level)
      return e;
  }
  throw std::out_of_range("no example at level " + level);
}

// Each override only records what the presenter sent. Tests then read back the texts, the latest
// layout, the latest rows, the last focused control and every failure, in order.
class RecordingView : public LevelsView {
 public:
  // A box that was never written reads as empty text, as on a fresh form.
  std::string Text(const std::string& box) const override {
    const auto found = texts.find(box);
    return found == texts.end() ? std::string() : found->second;
  }
  // Overwrites, so only the last text sent to a control is kept.
  void SetText(const std::string& control, const std::string& text) override {
    texts[control] = text;
  }
  // Only the latest layout is kept, and control() and has() search it. They therefore describe the
  // pane as it was last laid out.
  void LayOut(const PaneLayout& layout) override { laid_out = layout; }
  void ShowRows(const std::vector<ShownRow>& shown) override { rows = shown; }
  void Focus(const std::string& control) override { focus = control; }
  // Appended rather than replaced, so a test can count the failures a whole sequence of events
  // produced.
  void ShowFailure(const Failure& failure) override { failures.push_back(failure); }

  // Looks the name up in the last layout and throws when the presenter laid out no such control. A
  // missing control therefore fails the test instead of returning a dangling reference.
  const SectionControl& control(const std::string& name) const {
    for (const SectionControl& c : laid_out.controls) {
      if (c.name == name)
        return c;
    }
    throw std::out_of_range("not laid out: " + name);
  }
  bool has(const std::string& name) const {
    for (const SectionControl& c : laid_out.controls) {
      if (c.name == name)
        return true;
    }
    return false;
  }

  std::map<std::string, std::string> texts;
  PaneLayout laid_out;
  std::vector<ShownRow> rows;
  std::string focus;
  std::vector<Failure> failures;
};

class LevelsPresenterTest : public ::testing::Test {
 protected:
  // Start has to lay out the pane before any test body runs, because control() is queried before
  // any event, for example to find the table hidden.
  void SetUp() override { presenter.Start(); }
  // Passes a default in-memory form, so the rows come from the window's default values.
  void Calculate() { presenter.Calculated(MemoryForm()); }

  RecordingView view;
  // Declared after view, so view is constructed first; members initialize in declaration order and
  // the presenter is built from view.
  LevelsPresenter presenter{view};
};

TEST_F(LevelsPresenterTest, TheTableStaysHiddenUntilACalculateThenShowsItsRows) {
  EXPECT_FALSE(view.control("tbl_levels").shown);
  EXPECT_TRUE(view.rows.empty());
  Calculate();
  EXPECT_TRUE(view.control("tbl_levels").shown);
  // The golden "table levels" list fixes both how many rows there are and their order; the rows
  // are compared one to one.
  const std::vector<std::string> levels = golden::Items(kLevels.at("table levels"));
  ASSERT_EQ(view.rows.size(), levels.size());
  for (std::size_t r = 0; r < levels.size(); ++r) {
    const golden::LevelExample& e = Example(levels[r]);
    // Level "99" is the default form's own level. Its heading is the golden "own level" template
    // filled with the level, not the bare number.
    const bool own = e.level == "99";
    const std::string heading =
        own ? golden::Filled(kLevels.at("own level"), {{"level", e.level}}) : e.level;
    EXPECT_EQ(view.rows[r].cells,
              (std::array<std::string, 5>{heading, e.shown[0], e.shown[1], e.shown[2], e.shown[3]}))
        << "level " << e.level;
    EXPECT_EQ(view.rows[r].own, own) << "level " << e.level;
  }
  // Only the prefix is pinned; the HP value after it may change without failing the test.
  EXPECT_TRUE(view.texts.at("lbl_levelsfor").starts_with("Shown values for HP "));
}

TEST_F(LevelsPresenterTest, ALevelTypedIsAddedAndItsBoxEmptiedOrNamedAndKeptForFixing) {
  Calculate();
  const std::string entry = kLevels.at("level to add box");
  view.texts[entry] = "4x";
  // Enter in the add box tries to add the level. "4x" is not a number, so exactly one failure
  // names that box.
  presenter.Entered(entry);
  ASSERT_EQ(view.failures.size(), 1U);
  EXPECT_EQ(view.failures[0].box_to_fix, entry);
  EXPECT_EQ(view.texts.at(entry), "4x");  // what was typed stays to be fixed

  // With a valid level, the add button adds without a new failure, empties the box, lays out the
  // remove button for added level 1, and adds one table row.
  view.texts[entry] = "45";
  presenter.Clicked("btn_addlevel");
  EXPECT_EQ(view.failures.size(), 1U);
  EXPECT_EQ(view.texts.at(entry), "");
  EXPECT_TRUE(view.has("btn_removelevel[1]"));
  const std::size_t table_levels = golden::Items(kLevels.at("table levels")).size();
  ASSERT_EQ(view.rows.size(), table_levels + 1);
  // The added row is found by its heading because this test does not fix where 45 sorts among the
  // table levels.
  const auto added = std::find_if(view.rows.begin(), view.rows.end(),
                                  [](const ShownRow& row) { return row.cells[0] == "45"; });
  ASSERT_NE(added, view.rows.end());
  const golden::LevelExample& e = Example("45");
  EXPECT_EQ(added->cells,
            (std::array<std::string, 5>{"45", e.shown[0], e.shown[1], e.shown[2], e.shown[3]}));

  // Enter anywhere else adds nothing.
  view.texts[entry] = "46";
  // Enter in a sighting box must not take the level waiting in the add box.
  presenter.Entered(SightingBoxName(2, 0));
  EXPECT_EQ(view.texts.at(entry), "46");

  // Removing the only added level drops its button and its row. Focus returns to the add box so
  // the next level can be typed.
  presenter.Clicked("btn_removelevel[1]");
  EXPECT_FALSE(view.has("btn_removelevel[1]"));
  EXPECT_EQ(view.rows.size(), table_levels);
  EXPECT_EQ(view.focus, entry);
}

TEST_F(LevelsPresenterTest, TheAddButtonsGoOffAtTheirLimits) {
  const std::string entry = kLevels.at("level to add box");
  // stoul throws if the golden text is not a number.
  const std::size_t most_levels = std::stoul(kLevels.at("most added levels"));
  // Adds the distinct levels 100, 101 and so on without any Calculate. The button must stay
  // enabled before every click and be disabled after the last one.
  for (std::size_t i = 0; i < most_levels; ++i) {
    EXPECT_TRUE(view.control("btn_addlevel").enabled) << i;
    view.texts[entry] = std::to_string(100 + i);
    presenter.Clicked("btn_addlevel");
  }
  EXPECT_FALSE(view.control("btn_addlevel").enabled);

  const std::size_t most_sightings = std::stoul(kLevels.at("most sightings"));
  // Numbering starts at 2 because sighting 1 is the window's own, so the clicks create sightings 2
  // through most_sightings + 1. Each click focuses the first box of the new sighting.
  for (std::size_t n = 2; n <= most_sightings + 1; ++n) {
    EXPECT_TRUE(view.control("btn_addsighting").enabled) << n;
    presenter.Clicked("btn_addsighting");
    EXPECT_EQ(view.focus, SightingBoxName(n, 0));
  }
  EXPECT_FALSE(view.control("btn_addsighting").enabled);
  // Hitting either limit only disables the button; no failure is shown.
  EXPECT_TRUE(view.failures.empty());
}

TEST_F(LevelsPresenterTest, RemovingASightingMovesTheLaterOnesUpWithTheirTextsAndRanges) {
  // The three clicks create sightings 2, 3 and 4.
  for (int i = 0; i < 3; ++i)
    presenter.Clicked("btn_addsighting");
  // Each box gets a text naming its sighting and box, such as "3/1", and each sighting gets a
  // ranges text such as "ranges of 3". After the removal, the test can then tell whose values
  // landed where.
  for (std::size_t n = 2; n <= 4; ++n) {
    for (std::size_t i = 0; i < 5; ++i)
      view.texts[SightingBoxName(n, i)] = std::to_string(n) + "/" + std::to_string(i);
    view.texts["sightings[" + std::to_string(n) + "]/ranges"] = "ranges of " + std::to_string(n);
  }
  // Removing sighting 3 leaves sighting 2 unchanged and moves sighting 4's texts and ranges into
  // sighting 3's boxes. The boxes of the old last sighting are no longer laid out.
  presenter.Clicked("btn_removesighting[3]");
  EXPECT_FALSE(view.has(SightingBoxName(4, 0)));
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(view.texts.at(SightingBoxName(2, i)), "2/" + std::to_string(i));
    EXPECT_EQ(view.texts.at(SightingBoxName(3, i)), "4/" + std::to_string(i));
  }
  EXPECT_EQ(view.texts.at("sightings[3]/ranges"), "ranges of 4");
  EXPECT_EQ(view.focus, "btn_addsighting");
}

TEST_F(LevelsPresenterTest, TheNoteBeforeTheFirstNarrowingGoesWithIt) {
  EXPECT_TRUE(view.control("lbl_narrowednote").shown);
  Calculate();
  EXPECT_FALSE(view.control("lbl_narrowednote").shown);
  // The Calculate also fills the narrowed HP result.
  EXPECT_FALSE(view.texts.at("txt_narrowedhp").empty());
  presenter.Clicked("btn_addsighting");  // a later layout keeps it gone
  EXPECT_FALSE(view.control("lbl_narrowednote").shown);
}

TEST_F(LevelsPresenterTest, ANameThatIsNoButtonOfThePaneDoesNothing) {
  // Snapshot taken before feeding names that are malformed, non-numeric, sighting 1 (which cannot
  // be removed), a sighting that does not exist, another pane's button, or empty.
  const PaneLayout before = view.laid_out;
  for (const char* name : {"btn_removelevel[", "btn_removelevel[x]", "btn_removesighting[1]",
                           "btn_removesighting[99]", "btn_calc", ""})
    presenter.Clicked(name);
  // Only the control count is compared, so a relayout that keeps the same number of controls would
  // still pass.
  EXPECT_EQ(view.laid_out.controls.size(), before.controls.size());
  EXPECT_TRUE(view.failures.empty());
}

}  // namespace
}  // namespace kelmora
