// The behavioural tables (tests/behaviour) run on the window's presenter,
// with a front end made of memory, as the desktop and as the page: every
// scenario of every table, step by step. The page and both desktop programs
// run the same tables through their own drivers.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "behaviour_tables.h"
#include "tests/support/recording_view.h"

namespace kelmora {
namespace {

// One table line split at tabs. words[0] is the verb, and line is its one-based line in the table
// text, shown in the failure trace.
struct Step {
  std::vector<std::string> words;
  int line = 0;
};

// Each table scenario is loaded twice, once for each front end, so both runs share the same steps.
struct Scenario {
  std::string table;
  std::string name;
  std::vector<Step> steps;
  FrontEnd front_end;
};

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream split(line);
  for (std::string word; std::getline(split, word, '\t');)
    words.push_back(word);
  if (!line.empty() && line.back() == '\t')
    words.emplace_back();
  return words;
}

// The whole list is built before any test runs, when the suite is instantiated, so a malformed
// table stops the program instead of failing one test.
std::vector<Scenario> LoadScenarios() {
  std::vector<Scenario> scenarios;
  for (const FrontEnd front_end : {FrontEnd::Desktop, FrontEnd::Page}) {
    for (const behaviour::Table& table : behaviour::kTables) {
      std::istringstream lines{std::string(table.text)};
      int number = 0;
      for (std::string line; std::getline(lines, line);) {
        // The count goes up before blank and '#' lines are skipped, so the numbers in the traces
        // match the table's own lines.
        ++number;
        if (line.empty() || line.starts_with('#'))
          continue;
        std::vector<std::string> words = Split(line);
        // words[0] always exists here, because Split of a non-empty line gives at least one word.
        // A scenario line without a name makes at(1) throw.
        if (words[0] == "scenario") {
          scenarios.push_back({std::string(table.name), words.at(1), {}, front_end});
          continue;
        }
        if (scenarios.empty())
          throw std::runtime_error("a step before any scenario in " + std::string(table.name));
        scenarios.back().steps.push_back({std::move(words), number});
      }
    }
  }
  return scenarios;
}

// The window's defaults as a link writes them.
std::string DefaultPairs() {
  std::string pairs;
  for (const Field* field : InputFields())
    pairs += (pairs.empty() ? "" : "&") + std::string(field->name.substr(4)) + "=" +
             std::string(field->default_text);
  return pairs;
}

std::string WithDefaults(std::string text) {
  const auto at = text.find("{defaults}");
  // Only the first "{defaults}" is replaced, and 10 is that marker's length.
  return at == std::string::npos ? text : text.replace(at, 10, DefaultPairs());
}

class BehaviourTest : public testing::TestWithParam<Scenario> {
 protected:
  // What the control shows now: a box's text, a line's words.
  std::string Shows(const SectionControl& c) const {
    // Text the view recorded under the control's name wins over the caption it was laid out with.
    const auto text = view.texts.find(ControlName(c.id));
    return text != view.texts.end() ? text->second : c.caption;
  }
  // Looks in the layout first, then at each shown row's remove control, and gives null if neither
  // has the name.
  const SectionControl* Laid(const std::string& name) const {
    for (const SectionControl& c : view.layout.controls) {
      if (ControlName(c.id) == name)
        return &c;
    }
    for (const ShownRow& row : view.rows) {
      if (row.remove && ControlName(row.remove->id) == name)
        return &*row.remove;
    }
    return nullptr;
  }
  const ShownRow* Row(const std::string& heading) const {
    for (const ShownRow& row : view.rows) {
      if (row.cells[0] == heading)
        return &row;
    }
    return nullptr;
  }
  void Run(const Step& step);

  RecordingView view;
};

void BehaviourTest::Run(const Step& step) {
  const std::vector<std::string>& w = step.words;
  // A missing word reads as an empty string, so a step with fewer words checks against "".
  const auto arg = [&](std::size_t i) { return i < w.size() ? w[i] : std::string(); };
  const std::string& verb = w[0];
  const bool desktop = GetParam().front_end == FrontEnd::Desktop;
  // Opening matters only on the desktop: its toggle is pressed only while the section is closed,
  // since a second press would close it again. No sections yet counts as closed. The page does
  // nothing.
  if (verb == "open") {
    const std::string toggle = arg(1) == "levels" ? "btn_levels" : "btn_character";
    const bool open =
        view.sections && (arg(1) == "levels" ? view.sections->first : view.sections->second);
    if (desktop && !open)
      view.Press(toggle);
  } else if (verb == "type") {
    view.Type(arg(1), arg(2));
  } else if (verb == "press") {
    view.Press(arg(1));
  } else if (verb == "enter") {
    view.Enter(arg(1));
  } else if (verb == "calculate") {
    view.Press("btn_calc");
  } else if (verb == "add-levels") {
    // Adds each level from the first to the second word, both included, as a player would: type
    // it, then press Enter in the new-level box.
    for (int level = std::stoi(arg(1)); level <= std::stoi(arg(2)); ++level) {
      view.Type("txt_newlevel", std::to_string(level));
      view.Enter("txt_newlevel");
    }
  } else if (verb == "close") {
    ASSERT_TRUE(view.message) << "no message to close";
    view.CloseTheMessage();
  } else if (verb == "answer") {
    ASSERT_TRUE(view.message) << "no question to answer";
    view.Answer(arg(1) == "yes");
  } else if (verb == "link") {
    // The same link reaches the desktop through its link box and button, and reaches the page
    // through the presenter directly.
    const std::string link = "https://example.test/elsewhere/#" + WithDefaults(arg(1));
    if (desktop) {
      view.Type("txt_link", link);
      view.Press("btn_openlink");
    } else {
      view.presenter().OpenLink(link);
    }
  } else if (verb == "text") {
    EXPECT_EQ(view.texts[arg(1)], arg(2));
  } else if (verb == "focus") {
    EXPECT_EQ(view.focus, arg(1));
  } else if (verb == "selected") {
    EXPECT_EQ(view.focus, arg(1));
    EXPECT_TRUE(view.selected);
  } else if (verb == "message") {
    ASSERT_TRUE(view.message);
    EXPECT_EQ(*view.message, arg(1));
  } else if (verb == "no-message") {
    // Google Test evaluates the streamed text only when the check fails, that is, only when a
    // message exists.
    EXPECT_FALSE(view.message) << *view.message;
  } else if (verb == "says" || verb == "says-no") {
    // "says" needs a shown, word-showing control whose text equals the word exactly. "says-no"
    // fails as soon as any such control starts with it.
    bool found = false;
    for (const SectionControl& c : view.layout.controls) {
      const std::string shows = Shows(c);
      if (c.shown && ShowsWords(c.kind) &&
          (verb == "says" ? shows == arg(1) : shows.starts_with(arg(1))))
        found = true;
    }
    EXPECT_EQ(found, verb == "says") << arg(1);
  } else if (verb == "row") {
    const ShownRow* row = Row(arg(1));
    ASSERT_NE(row, nullptr) << "no row " << arg(1);
    // The row's four value cells, after the heading cell, joined by '|' as the table writes them.
    EXPECT_EQ(row->cells[1] + "|" + row->cells[2] + "|" + row->cells[3] + "|" + row->cells[4],
              arg(2));
  } else if (verb == "no-row") {
    EXPECT_EQ(Row(arg(1)), nullptr);
  } else if (verb == "rows") {
    EXPECT_EQ(view.rows.size(), std::stoul(arg(1)));
  } else if (verb == "heard") {
    const SectionControl* c = Laid(arg(1));
    ASSERT_NE(c, nullptr) << "no control " << arg(1);
    EXPECT_EQ(c->spoken.empty() ? c->caption : c->spoken, arg(2));
  } else if (verb == "enabled") {
    const SectionControl* c = Laid(arg(1));
    ASSERT_NE(c, nullptr) << "no control " << arg(1);
    EXPECT_EQ(c->enabled, arg(2) == "yes");
  } else if (verb == "shown") {
    const SectionControl* c = Laid(arg(1));
    // A control that cannot be found counts as not shown.
    EXPECT_EQ(c != nullptr && c->shown, arg(2) == "yes");
  } else if (verb == "copied") {
    ASSERT_TRUE(view.clipboard);
    // Compares what follows the first '#'. With no '#', npos + 1 wraps to 0 and the whole
    // clipboard is compared.
    EXPECT_EQ(view.clipboard->substr(view.clipboard->find('#') + 1), arg(1));
  } else {
    FAIL() << "no step " << verb;
  }
}

// Later steps build on earlier ones, so a fatal failure ends the scenario instead of piling up
// follow-on failures.
TEST_P(BehaviourTest, RunsAsTheTableSays) {
  view.Start(GetParam().front_end);
  for (const Step& step : GetParam().steps) {
    SCOPED_TRACE(GetParam().table + ".tsv:" + std::to_string(step.line) + ": " + step.words[0]);
    Run(step);
    if (HasFatalFailure())
      return;
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, BehaviourTest, testing::ValuesIn(LoadScenarios()),
                         [](const testing::TestParamInfo<Scenario>& test) {
                           // Test names keep only letters and digits from the scenario name, so
                           // two scenarios of one table must differ in those, or their names
                           // clash.
                           std::string name =
                               test.param.table + "_" +
                               (test.param.front_end == FrontEnd::Desktop ? "Desktop_" : "Page_");
                           for (const char c : test.param.name) {
                             if (std::isalnum(static_cast<unsigned char>(c)))
                               name += c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace kelmora
