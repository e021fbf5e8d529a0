// What the front ends derive from the design tables: the creation and focus
// orders, captions and access keys, twips at a resolution, the fitting rule.
#include "window/design/design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/golden.h"

namespace kelmora {
namespace {

// Keeps the controls' order, so comparing the name lists checks the order as well as the members,
// and a mismatch prints readable names rather than pointers.
std::vector<std::string> Names(const std::vector<const Control*>& controls) {
  std::vector<std::string> names;
  for (const Control* control : controls)
    names.emplace_back(control->name);
  return names;
}

TEST(DesignTest, FocusOrderIsTheGoldenFocusColumn) {
  // One slot per focus stop. A golden control with focus n fills slot n-1; `at` throws if n
  // exceeds 22, and any slot left empty makes the comparison fail.
  std::vector<std::string> expected(22);
  for (const golden::Control& c : golden::LoadDesign().controls) {
    // A focus of 0 or below marks a control that Tab never visits, such as a label or the frame.
    if (c.focus > 0)
      expected.at(static_cast<std::size_t>(c.focus - 1)) = c.name;
  }
  // FocusOrder must list exactly the 22 stops, in the golden focus column's order.
  EXPECT_EQ(Names(FocusOrder()), expected);
}

TEST(DesignTest, CreationOrderPutsEachCaptionBeforeItsStop) {
  // All 33 controls. Every caption label comes before the boxes it names, and Label9 comes before
  // btn_calc, even though the focus order differs.
  EXPECT_EQ(
      Names(CreationOrder()),
      (std::vector<std::string>{
          "Frame1",   "Label4",    "Label1",    "Label2",   "Label3",   "Label8",    "txt_hpval",
          "txt_hpc",  "txt_hpm",   "txt_mpval", "txt_mpc",  "txt_mpm",  "txt_paval", "txt_pac",
          "txt_pam",  "txt_maval", "txt_mac",   "txt_mam",  "Label5",   "Label10",   "Label6",
          "Label7",   "txt_hplo",  "txt_hphi",  "txt_mplo", "txt_mphi", "txt_malo",  "txt_palo",
          "txt_mahi", "txt_pahi",  "txt_level", "Label9",   "btn_calc"}));
}

TEST(DesignTest, CaptionsAreTheGoldenOnesAndTheCreditsNameTheFrontEnd) {
  // Walks the golden table, so a control that only the program's table has goes unchecked here;
  // the focus and creation-order tests catch it instead.
  for (const golden::Control& c : golden::LoadDesign().controls) {
    const auto it = std::find_if(kControls.begin(), kControls.end(),
                                 [&](const Control& control) { return control.name == c.name; });
    // ASSERT stops this test at the first golden name that kControls lacks, rather than
    // dereferencing end().
    ASSERT_NE(it, kControls.end()) << c.name;
    // The version and the front end's name are passed in, so one table serves every front end and
    // only the credits caption depends on them.
    const std::string caption = CaptionOf(*it, "1.00", "Win32");
    // "*" in the golden table marks the credits caption, whose words are built from the two
    // arguments given to CaptionOf.
    if (c.caption == "*")
      EXPECT_EQ(caption,
                "Kelmora 1.00 \xE2\x80\x94 free software under the MIT License. Built "
                "with Win32.");
    else
      EXPECT_EQ(caption, c.caption) << c.name;
  }
}

// The expected result of one caption: whether a marker is found, the caption as shown with the
// marker removed, the index in that shown text of the underlined character, and the key,
// upper-cased as "&level" giving 'L' shows.
struct AccessKeyCase {
  const char* caption;
  bool found;
  const char* shown;
  std::size_t underlined;
  char key;
};

class AccessKeyTest : public testing::TestWithParam<AccessKeyCase> {};

TEST_P(AccessKeyTest, IsTheCharacterAfterTheMarker) {
  const AccessKeyCase& c = GetParam();
  const auto key = FindAccessKey(c.caption);
  ASSERT_EQ(key.has_value(), c.found);
  if (key) {
    EXPECT_EQ(key->shown, c.shown);
    EXPECT_EQ(key->underlined, c.underlined);
    EXPECT_EQ(key->key, c.key);
  }
}

// "Add &level" shows "Add level", and the 'l' at index 4 is underlined. A trailing "&" with
// nothing after it gives no key, and neither does a caption with no marker.
INSTANTIATE_TEST_SUITE_P(Captions, AccessKeyTest,
                         testing::Values(AccessKeyCase{"&Calculate!", true, "Calculate!", 0, 'C'},
                                         AccessKeyCase{"Add &level", true, "Add level", 4, 'L'},
                                         AccessKeyCase{"Final Stats", false, "", 0, 0},
                                         AccessKeyCase{"Trailing &", false, "", 0, 0}));

struct TypedKeyCase {
  const char* name;
  char32_t typed;  // the character Alt and a key typed (WM_SYSCHAR's UTF-16 unit)
  bool presses;
};

class TypedAccessKeyTest : public testing::TestWithParam<TypedKeyCase> {};

// Only 'C' and 'c' press the button. Every other case has a low byte or an upper case that a loose
// comparison would take for C.
TEST_P(TypedAccessKeyTest, OnlyTheLatinLetterInEitherCasePressesTheButton) {
  EXPECT_EQ(IsAccessKey(GetParam().typed, CalculateAccessKey()), GetParam().presses);
}

// Characters whose low byte, or whose upper case in some other script, is "C"
// or "c" must not press it.
INSTANTIATE_TEST_SUITE_P(
    Characters, TypedAccessKeyTest,
    testing::Values(TypedKeyCase{"UpperC", U'C', true}, TypedKeyCase{"LowerC", U'c', true},
                    TypedKeyCase{"D", U'D', false}, TypedKeyCase{"Digit", U'3', false},
                    TypedKeyCase{"CyrillicEs", U'с', false},
                    TypedKeyCase{"CyrillicCapitalEs", U'С', false},
                    TypedKeyCase{"LowByteIsLowerC", U'ţ', false},
                    TypedKeyCase{"LowByteIsUpperC", U'Ń', false},
                    TypedKeyCase{"CedillaC", U'ç', false}, TypedKeyCase{"FullwidthC", U'ｃ', false},
                    TypedKeyCase{"HighSurrogate", 0xD843, false}),
    [](const testing::TestParamInfo<TypedKeyCase>& test) { return std::string(test.param.name); });

// The key comes from the button's own caption, "&Calculate!", with the marker removed from what is
// shown.
TEST(DesignTest, TheButtonsAccessKeyIsC) {
  const AccessKey key = CalculateAccessKey();
  EXPECT_EQ(key.key, 'C');
  EXPECT_EQ(key.shown, "Calculate!");
}

TEST(DesignTest, FocusStartsInTheGoldenFirstStop) {
  // Checks nothing if no golden control has focus 1; the focus-order test would then fail on an
  // empty slot.
  for (const golden::Control& c : golden::LoadDesign().controls) {
    if (c.focus == 1) {
      EXPECT_EQ(FirstFocus().name, c.name);
    }
  }
}

TEST(DesignTest, LabelsTheFrameAndTheButtonCarryCaptionsBoxesDoNot) {
  for (const golden::Control& c : golden::LoadDesign().controls) {
    const auto it = std::find_if(kControls.begin(), kControls.end(),
                                 [&](const Control& control) { return control.name == c.name; });
    ASSERT_NE(it, kControls.end()) << c.name;
    // A golden caption of "*" counts as a caption, so the credits label must report one.
    EXPECT_EQ(HasCaption(*it), !c.caption.empty()) << c.name;
  }
}

struct PixelCase {
  // Twips are 1440 to the inch, so pixels = twips x dpi / 1440 before rounding.
  int twips, dpi, pixels;
};

class TwipsToPixelsTest : public testing::TestWithParam<PixelCase> {};

// 4815 at 144 dpi is 481.5 and rounds to 482; -4815 rounds to -482, away from zero; 615 at 120 dpi
// is 51.25 and goes down to 51.
TEST_P(TwipsToPixelsTest, RoundsToNearestHalvesAway) {
  const PixelCase& c = GetParam();
  EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
}

INSTANTIATE_TEST_SUITE_P(Resolutions, TwipsToPixelsTest,
                         testing::Values(PixelCase{6060, 96, 404}, PixelCase{4860, 96, 324},
                                         PixelCase{6060, 144, 606}, PixelCase{4860, 144, 486},
                                         PixelCase{4815, 96, 321},
                                         PixelCase{4815, 144, 482},                      // 481.5
                                         PixelCase{375, 144, 38},                        // 37.5
                                         PixelCase{615, 120, 51},                        // 51.25
                                         PixelCase{855, 192, 114}, PixelCase{7, 96, 0},  // 0.47
                                         PixelCase{8, 96, 1},                            // 0.53
                                         PixelCase{-4815, 144, -482}, PixelCase{0, 144, 0}));

// The sizes at which the captions fit, and the size the rule must choose:
// the largest of them, not merely one that fits.
struct FittingCase {
  const char* name;
  // Sizes not in this list are answered "does not fit" by the probe below.
  std::vector<double> fitting;
  double chosen;
};

class FittingRuleTest : public testing::TestWithParam<FittingCase> {};

TEST_P(FittingRuleTest, ChoosesTheLargestQuarterPointThatFits) {
  // The probe records every size it is asked about, so the test checks the order of the search as
  // well as its answer.
  const FittingCase& c = GetParam();
  std::vector<double> tried;
  const double chosen = LargestFittingPointSize([&](double points) {
    tried.push_back(points);
    return std::find(c.fitting.begin(), c.fitting.end(), points) != c.fitting.end();
  });
  // Exact comparison of doubles holds because every quarter point is exact in binary.
  EXPECT_EQ(chosen, c.chosen);
  // From the design's size down by quarter points, never past the one chosen.
  for (std::size_t i = 0; i < tried.size(); ++i)
    EXPECT_EQ(tried[i], 8.25 - 0.25 * static_cast<double>(i));
  // The search stops at the size it returns. For "NothingFitsSoSix" that means 6.0 is still asked,
  // and chosen even though it does not fit.
  EXPECT_EQ(tried.back(), c.chosen);
}

// Every quarter point from `points` down to 6.0 inclusive, for example 6.25 gives {6.25, 6.0}; the
// subtraction stays exact, so 6.0 is always reached.
std::vector<double> AtOrBelow(double points) {
  std::vector<double> sizes;
  for (double size = points; size >= 6.0; size -= 0.25)
    sizes.push_back(size);
  return sizes;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FittingRuleTest,
    testing::Values(FittingCase{"DesignSize", AtOrBelow(8.25), 8.25},
                    FittingCase{"OneQuarterDown", AtOrBelow(8.0), 8.0},
                    FittingCase{"SevenAndAHalf", AtOrBelow(7.5), 7.5},
                    FittingCase{"SevenAndAQuarter", AtOrBelow(7.25), 7.25},
                    FittingCase{"SixAndAQuarter", AtOrBelow(6.25), 6.25},
                    FittingCase{"OnlySix", {6.0}, 6.0}, FittingCase{"NothingFitsSoSix", {}, 6.0},
                    // Text extents round to whole pixels, so fitting need not
                    // hold at every size below one that fits.
                    FittingCase{"LargestOfScatteredSizes", {7.75, 7.0, 6.5}, 7.75},
                    FittingCase{"LargestBelowAGap", {6.75, 6.25}, 6.75}),
    [](const testing::TestParamInfo<FittingCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace kelmora
