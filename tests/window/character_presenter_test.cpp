// The character beyond one visit, as every front end runs it, from a front end
// made of memory: the link copied (or shown to copy by hand), opened, or
// refused in one line; characters kept, replaced, opened and deleted with
// their questions; a store that refuses, holds something it cannot read, or
// is written by another program meanwhile. What is kept and what the link
// carries is what the window shows, whatever it is.
#include "window/character/character_presenter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/golden.h"
#include "tests/support/recording_view.h"
#include "window/character/kept.h"

namespace kelmora {
namespace {

// The messages and control names are loaded once from the tests' own golden tables, so each
// expectation below is compared with the table's text and not with a copy typed here.
const std::map<std::string, std::string> kWords = golden::LoadCharacter();
const std::map<std::string, std::string> kLevels = golden::LoadLevels();
const std::vector<golden::Field> kGoldenFields = golden::LoadFields();

// Looks up a message by key (at() throws on an unknown key, which fails the test) and fills its
// placeholders from `values` through golden::Filled.
std::string Words(const std::string& key, const std::map<std::string, std::string>& values = {}) {
  return golden::Filled(kWords.at(key), values);
}

// The window's defaults as a link writes them, from the tests' own table.
std::string DefaultsFragment() {
  // Starts with the format pair, then adds one pair per input field in table order, dropping the
  // name's first four characters: "txt_hpval" with default 487 becomes "&hpval=487".
  std::string fragment = "v=1";
  for (const golden::Field& field : kGoldenFields) {
    if (field.input())
      fragment += "&" + field.name.substr(4) + "=" + field.default_text;
  }
  return fragment;
}

// Drives the presenter through a RecordingView; each test starts the view, either with Start or
// with view.Start and a link, before typing or pressing.
class CharacterTest : public testing::Test {
 protected:
  void Start() { view.Start(FrontEnd::Page); }
  void Keep(const std::string& name) {
    view.Type("txt_charname", name);
    view.Press("btn_keep");
  }
  // An empty store reads as no characters; value() is taken unchecked, so only tests whose store
  // holds a readable list call this.
  std::vector<KeptCharacter> Stored() const {
    return view.stored ? ReadKept(*view.stored).value() : std::vector<KeptCharacter>();
  }
  // Reads captions lbl_kept[1], lbl_kept[2], and so on, stopping at the first number the view
  // lacks, so the list comes back in the order shown.
  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    for (std::size_t n = 1; view.Has("lbl_kept[" + std::to_string(n) + "]"); ++n)
      names.push_back(view.Control("lbl_kept[" + std::to_string(n) + "]").caption);
    return names;
  }

  RecordingView view;
};

// --- The link ---------------------------------------------------------------------

TEST_F(CharacterTest, CopyLinkCopiesWhatTheWindowShowsAndSaysSo) {
  Start();
  view.Type("txt_hpval", "41");  // typed, not calculated
  view.Press("btn_copylink");
  const std::string expected = "https://example.test/kelmora/#" + DefaultsFragment();
  ASSERT_TRUE(view.clipboard);
  // The defaults' leading "v=1&hpval=487" is cut off and "v=1&hpval=41" put in its place, so the
  // link must carry the typed text without a calculation, and every other pair must match the
  // defaults exactly.
  EXPECT_EQ(*view.clipboard, "https://example.test/kelmora/#v=1&hpval=41" +
                                 DefaultsFragment().substr(std::string("v=1&hpval=487").size()));
  EXPECT_EQ(view.texts.at("lbl_linkstatus"), Words("link copied"));
  // When the clipboard takes the link, the box for copying by hand stays hidden.
  EXPECT_FALSE(view.Control("txt_link").shown);
}

TEST_F(CharacterTest, ARefusedClipboardShowsTheLinkSelectedToCopyByHand) {
  Start();
  // The view now refuses the copy; the presenter then shows the link in txt_link, focuses and
  // selects it, and leaves the status line empty.
  view.clipboard_takes = false;
  view.Press("btn_copylink");
  EXPECT_TRUE(view.Control("txt_link").shown);
  EXPECT_TRUE(view.Control("lbl_linknote").shown);
  EXPECT_EQ(view.Control("lbl_linknote").caption, Words("link box note"));
  EXPECT_EQ(view.texts.at("txt_link"), "https://example.test/kelmora/#" + DefaultsFragment());
  EXPECT_EQ(view.focus, "txt_link");
  EXPECT_TRUE(view.selected);
  EXPECT_EQ(view.texts.at("lbl_linkstatus"), "");
  // Copying again with a clipboard that takes it must hide the note that a refusal showed.
  view.clipboard_takes = true;
  view.Press("btn_copylink");
  EXPECT_FALSE(view.Control("lbl_linknote").shown);
}

// A box that takes any length can hold more than a link can carry: neither
// the link nor Keep takes it, and each says why.
TEST_F(CharacterTest, WhatNoLinkCanCarryIsNeitherCopiedNorKept) {
  Start();
  // 6000 spaces before "74" still calculate, but the fragment would pass the longest a link may
  // be.
  view.Type("txt_maval", std::string(6000, ' ') + "74");
  view.Press("btn_calc");
  EXPECT_FALSE(view.message) << "it calculates";
  view.Press("btn_copylink");
  EXPECT_FALSE(view.clipboard);
  EXPECT_EQ(view.texts.at("lbl_linkstatus"), Words("link unwritable") + " " + Words("too long"));
  // The address is never set to a fragment that could not be written.
  EXPECT_FALSE(view.address) << "the address carries nothing it could not read back";
  Keep("Ayla");
  EXPECT_FALSE(view.stored);
  EXPECT_EQ(view.texts.at("lbl_keepstatus"), Words("link unwritable") + " " + Words("too long"));
}

TEST_F(CharacterTest, TheAddressFollowsWhatTheWindowShows) {
  Start();
  view.Press("btn_calc");
  // After a calculation the address holds the defaults fragment, with no leading "#".
  EXPECT_EQ(view.address, DefaultsFragment());
  view.Type("txt_hpval", "abc");
  // Edited alone updates the address, even to a text such as "abc" that would not calculate.
  view.presenter().Edited();
  EXPECT_EQ(view.address,
            "v=1&hpval=abc" + DefaultsFragment().substr(std::string("v=1&hpval=487").size()));
}

TEST_F(CharacterTest, ALinkOpensTheCharacterItCarriesAndCalculates) {
  // The link adds level 45 and a sighting at 50; the sighting box numbered 2 must show 50, and a
  // remove button exists for the one added level.
  view.Start(FrontEnd::Page, "#" + DefaultsFragment() + "&at=45&seen=50,264,22,13,39");
  EXPECT_EQ(view.texts.at("txt_hplo"), "621423");
  EXPECT_EQ(view.texts.at(
                golden::Filled(golden::Items(kLevels.at("sighting box names"))[0], {{"n", "2"}})),
            "50");
  EXPECT_TRUE(view.Has("btn_removelevel[1]"));
}

// Every form a link arrives in: a whole address (the page's, or one pasted on
// the desktop), its fragment with or without "#", and a text in the character
// that holds a further "#" of its own.
struct LinkForm {
  const char* name;
  std::string link;
  std::string maval;
};

class LinkFormTest : public CharacterTest, public testing::WithParamInterface<LinkForm> {};

TEST_P(LinkFormTest, OpensTheCharacterItCarries) {
  view.Start(FrontEnd::Page, GetParam().link);
  EXPECT_FALSE(view.Control("lbl_linkproblem").shown) << view.texts["lbl_linkproblem"];
  EXPECT_EQ(view.texts.at("txt_maval"), GetParam().maval);
}

// The text goes in raw, so each case passes it already escaped where needed; the defaults must
// contain "&maval=74&", or find returns npos and replace throws.
std::string WithMaval(const std::string& text) {
  std::string fragment = DefaultsFragment();
  const std::string pair = "&maval=74&";
  return fragment.replace(fragment.find(pair), pair.size(), "&maval=" + text + "&");
}

// The last two cases put a "#" inside a text: one escaped after the address's own "#", one raw in
// a bare fragment, and both must read back whole.
INSTANTIATE_TEST_SUITE_P(
    Forms, LinkFormTest,
    testing::Values(LinkForm{"Address", "https://example.test/k/#" + WithMaval("41"), "41"},
                    LinkForm{"FileAddress", "file:///home/a/kelmora.html#" + WithMaval("41"), "41"},
                    LinkForm{"Fragment", WithMaval("41"), "41"},
                    LinkForm{"HashFragment", "#" + WithMaval("41"), "41"},
                    LinkForm{"AddressWithAHashInAText",
                             "https://example.test/#" + WithMaval("%22#%C3%A9"), "\"#\xC3\xA9"},
                    LinkForm{"FragmentWithAHashInAText", WithMaval("a#b"), "a#b"}),
    [](const testing::TestParamInfo<LinkForm>& form) { return std::string(form.param.name); });

TEST_F(CharacterTest, ABadLinkChangesNothingAndItsLineGoesWithTheNextAnswer) {
  Start();
  view.Type("txt_hpval", "41");
  // substr(4) drops "v=1&", so only the format number differs from a good link.
  view.presenter().OpenLink("#v=2&" + DefaultsFragment().substr(4));
  EXPECT_EQ(view.texts.at("txt_hpval"), "41");
  EXPECT_TRUE(view.Control("lbl_linkproblem").shown);
  EXPECT_EQ(view.texts.at("lbl_linkproblem"),
            Words("link refused") + " it is in format \"2\", and Kelmora reads format 1.");
  view.Press("btn_calc");
  EXPECT_FALSE(view.Control("lbl_linkproblem").shown);
}

// --- Kept characters --------------------------------------------------------------------

TEST_F(CharacterTest, KeepKeepsWhatTheWindowShowsNotWhatLastCalculated) {
  Start();
  // The first calculation succeeds; the second fails on "abc" and its message is closed before
  // keeping.
  view.Press("btn_calc");
  view.Type("txt_hpval", "abc");
  view.Press("btn_calc");  // fails
  view.CloseTheMessage();
  // Surrounding spaces are trimmed from the name, and what is kept is the box text "abc", not the
  // last result that calculated.
  Keep("  Ayla ");
  const std::vector<KeptCharacter> kept = Stored();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].name, "Ayla");
  EXPECT_TRUE(kept[0].fragment.starts_with("v=1&hpval=abc&")) << kept[0].fragment;
  EXPECT_EQ(view.texts.at("lbl_keepstatus"), Words("kept note", {{"name", "Ayla"}}));
  EXPECT_EQ(Listed(), std::vector<std::string>{"Ayla"});
  EXPECT_EQ(view.Control("btn_openkept[1]").spoken, Words("open spoken", {{"name", "Ayla"}}));
  EXPECT_EQ(view.Control("btn_deletekept[1]").spoken, Words("delete spoken", {{"name", "Ayla"}}));
  EXPECT_FALSE(view.Control("lbl_nonekept").shown);
}

TEST_F(CharacterTest, ANameIsNeeded) {
  Start();
  Keep("   ");
  EXPECT_EQ(view.texts.at("lbl_keepstatus"), Words("name needed"));
  EXPECT_EQ(view.focus, "txt_charname");
  EXPECT_FALSE(view.stored);
}

// Every word a player typed appears as typed: "$" and "{name}" among them.
TEST_F(CharacterTest, ReplacingAsksFirstWithTheNameAsTyped) {
  Start();
  // The names hold "$", "{name}" and "$&", so the question must show each exactly as typed, with
  // none of them read as a placeholder or a replacement pattern.
  for (const std::string name : {"a$'b", "x{name}$&y"}) {
    Keep(name);
    view.Type("txt_hpval", "40");
    // Keeping a name already kept asks first; answering no leaves the stored fragment at 487 and
    // moves focus back to the name box.
    Keep(name);
    ASSERT_TRUE(view.message);
    EXPECT_TRUE(view.question);
    EXPECT_EQ(*view.message, Words("replace question", {{"name", name}}));
    EXPECT_EQ(view.answer_words, Words("replace answer"));
    view.Answer(false);
    EXPECT_TRUE(Stored().front().fragment.starts_with("v=1&hpval=487&")) << "kept as it was";
    EXPECT_EQ(view.focus, "txt_charname");
    Keep(name);
    view.Answer(true);
    EXPECT_TRUE(Stored().front().fragment.starts_with("v=1&hpval=40&"));
    // Restores 487 so the next name's first Keep stores the defaults, as the check above expects.
    view.Type("txt_hpval", "487");
  }
  // The list is newest first, so the second name leads.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"x{name}$&y", "a$'b"})) << "newest first";
}

TEST_F(CharacterTest, OpenFillsTheWindowAndDeleteAsksFirst) {
  Start();
  // The worked example: HP 41 at level 1.
  view.Type("txt_hpval", "41");
  view.Type("txt_level", "1");
  Keep("Ayla");
  view.Type("txt_hpval", "487");
  view.Type("txt_level", "99");
  Keep("Bren");
  // Newest first, so Ayla, kept before Bren, is second; opening her restores HP 41 and level 1 and
  // recalculates.
  view.Press("btn_openkept[2]");  // Ayla, the older
  EXPECT_EQ(view.texts.at("txt_hpval"), "41");
  EXPECT_EQ(view.texts.at("txt_hplo"), "621990");
  EXPECT_EQ(view.texts.at("txt_hphi"), "637163");
  // Number 1 is Bren, the newest; answering no keeps both, and answering yes removes only Bren and
  // returns focus to the name box.
  view.Press("btn_deletekept[1]");
  ASSERT_TRUE(view.message);
  EXPECT_EQ(*view.message, Words("delete question", {{"name", "Bren"}}));
  view.Answer(false);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Bren", "Ayla"}));
  view.Press("btn_deletekept[1]");
  view.Answer(true);
  EXPECT_EQ(Listed(), std::vector<std::string>{"Ayla"});
  EXPECT_EQ(Stored().size(), 1u);
  EXPECT_EQ(view.focus, "txt_charname");
}

TEST_F(CharacterTest, AStoreThatRefusesLosesNothingTyped) {
  // Set before Start, so the refusal is already shown on opening; pressing Keep shows it again and
  // keeps the typed name.
  view.store_refuses = true;
  Start();
  const std::string refused = Words("storage refused", {{"where", view.Where()}});
  EXPECT_EQ(view.texts.at("lbl_keepstatus"), refused);
  view.Type("txt_charname", "Ayla");
  view.Press("btn_keep");
  EXPECT_EQ(view.texts.at("lbl_keepstatus"), refused);
  EXPECT_EQ(view.texts.at("txt_charname"), "Ayla");
}

TEST_F(CharacterTest, WhatCannotBeReadIsSetAsideNeverLost) {
  // The unreadable text is moved aside under a key starting "damaged-", the status names that key,
  // the list starts empty, and a later Keep writes a fresh list of one.
  view.stored = "{not a list";
  Start();
  ASSERT_EQ(view.aside.size(), 1u);
  EXPECT_EQ(view.aside.begin()->second, "{not a list");
  EXPECT_TRUE(view.aside.begin()->first.starts_with("damaged-"));
  EXPECT_EQ(view.texts.at("lbl_keepstatus"),
            Words("storage damaged",
                  {{"where", view.Where()}, {"aside", "aside " + view.aside.begin()->first}}));
  EXPECT_TRUE(Listed().empty());
  Keep("Ayla");
  EXPECT_EQ(Stored().size(), 1u);
}

// Another program keeps a character between this one's reading and its
// writing: neither loses the other's.
TEST_F(CharacterTest, TwoProgramsAtOnceLoseNothingOfEachOther) {
  Start();
  Keep("Ayla");
  // This runs between the presenter's reading of the store and its writing, adding "Other" one
  // tick later; the expected order requires that the write keeps Other and Ayla.
  view.before_change = [this] {
    std::vector<KeptCharacter> kept = Stored();
    kept.insert(kept.begin(), {"Other", DefaultsFragment(), view.now + 1});
    view.stored = KeptText(kept);
  };
  Keep("Bren");
  std::vector<std::string> names;
  for (const KeptCharacter& c : Stored())
    names.push_back(c.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Bren", "Other", "Ayla"}));
  // And what the other keeps later shows when this one hears of it.
  std::vector<KeptCharacter> kept = Stored();
  // A character kept far later by another program must lead the list once KeptChanged reloads it.
  kept.insert(kept.begin(), {"Later", DefaultsFragment(), view.now + 10000});
  view.stored = KeptText(kept);
  view.presenter().KeptChanged();
  EXPECT_EQ(Listed().front(), "Later");
}

TEST_F(CharacterTest, TheMostCharactersAreKeptAndNoMore) {
  Start();
  // The store is filled to exactly the limit and reloaded; a new name is refused and the count
  // stays the same.
  const std::size_t most = std::stoul(Words("most kept count"));
  std::vector<KeptCharacter> kept;
  for (std::size_t i = 0; i < most; ++i)
    kept.push_back({"c" + std::to_string(i), DefaultsFragment(), static_cast<double>(i)});
  view.stored = KeptText(kept);
  view.presenter().KeptChanged();
  Keep("one more");
  EXPECT_EQ(view.texts.at("lbl_keepstatus"), Words("most kept"));
  EXPECT_EQ(Stored().size(), most);
  // Replacing an existing name, once answered yes, is allowed at the limit, and the replaced
  // character moves to the front.
  Keep("c5");  // replacing one is no more
  view.Answer(true);
  EXPECT_EQ(Stored().front().name, "c5");
}

}  // namespace
}  // namespace kelmora
