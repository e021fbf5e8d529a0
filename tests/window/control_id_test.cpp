// Controls as values: each one's name, the page's element id and the tests'
// name for it, and its number for a page's events, read back as itself and
// as nothing else.
#include "window/view/control_id.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/golden.h"
#include "tests/support/named_field.h"

namespace kelmora {
namespace {

const std::map<std::string, std::string> kLevels = golden::LoadLevels();

// One bare id per role, counting from 0 up to DeleteKept, then every field's box, then numbered
// kinds at high indexes such as level 16 and kept character 100.
std::vector<ControlId> EveryKind() {
  std::vector<ControlId> all;
  for (int role = 0; role <= static_cast<int>(ControlRole::DeleteKept); ++role)
    all.push_back(Id(static_cast<ControlRole>(role)));
  for (const Field& field : kFields)
    all.push_back(BoxOf(field));
  all.push_back(Numbered(ControlRole::RemoveLevel, 16));
  all.push_back(OfField(ControlRole::SightingBox, NamedField("txt_maval"), 9));
  all.push_back(OfStat(ControlRole::SightingRange, StatKind::PA, 3));
  all.push_back(OfStat(ControlRole::Narrowed, StatKind::MA));
  all.push_back(Numbered(ControlRole::DeleteKept, 100));
  return all;
}

// A code that is already in the set makes insert return false, so two controls sharing a code fail
// here; each code must also decode to an equal control.
TEST(ControlIdTest, EachNumberReadsBackAsItsControl) {
  std::set<std::uint32_t> codes;
  for (const ControlId& control : EveryKind()) {
    const std::uint32_t code = ControlCode(control);
    EXPECT_TRUE(codes.insert(code).second) << ControlName(control);
    EXPECT_EQ(ControlFromCode(code), control) << ControlName(control);
  }
}

TEST(ControlIdTest, NoOtherNumberIsAControl) {
  // The last value is one past the highest role; none of these codes may decode to any control.
  for (const std::uint32_t code : {0xFFu, 0x80000000u, 0x1F000000u, 0x17000000u,
                                   static_cast<std::uint32_t>(ControlRole::DeleteKept) + 1}) {
    EXPECT_FALSE(ControlFromCode(code)) << code;
  }
}

TEST(ControlIdTest, NamesAreTheTestsOwn) {
  EXPECT_EQ(ControlName(BoxOf(NamedField("txt_hpc"))), "txt_hpc");
  EXPECT_EQ(ControlName(Id(ControlRole::NewLevel)), kLevels.at("level to add box"));
  EXPECT_EQ(ControlName(OfField(ControlRole::SightingBox, LevelField(), 3)),
            golden::Filled(golden::Items(kLevels.at("sighting box names"))[0], {{"n", "3"}}));
  EXPECT_EQ(ControlName(OfStat(ControlRole::SightingRange, StatKind::MP, 2)),
            golden::Filled(golden::Items(kLevels.at("sighting range names"))[1], {{"n", "2"}}));
  EXPECT_EQ(ControlName(OfStat(ControlRole::Narrowed, StatKind::PA)),
            golden::Items(kLevels.at("narrowed box names"))[2]);
  EXPECT_EQ(ControlName(Numbered(ControlRole::RemoveLevel, 3)), "btn_removelevel[3]");
  // The box a failure sends the player to.
  EXPECT_EQ(ControlName(ControlOfBox(NewLevelBox())), kLevels.at("level to add box"));
  EXPECT_EQ(ControlName(ControlOfBox(SightingPlace(2, LevelField()))), "sightings[2]/txt_level");
}

}  // namespace
}  // namespace kelmora
