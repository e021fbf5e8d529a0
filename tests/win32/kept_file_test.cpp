// Where the Windows program keeps characters, under wine: the file made with
// its folder when first written, written whole with nothing left beside it,
// a place that cannot hold it refused, what cannot be read set aside under
// its own name and never deleted, and another program's write never
// interleaved with ours.
// The Windows headers first, then what builds on them.
// clang-format off
#include <windows.h>
// clang-format on
#include "win32/kept_file.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kelmora {
namespace {

std::string Narrow(const std::wstring& text) {
  return std::string(text.begin(), text.end());  // the tests' paths are ASCII
}

std::set<std::wstring> FilesIn(const std::wstring& folder) {
  std::set<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE)
    return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..")
      names.insert(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

void WriteText(const std::wstring& path, const std::string& text) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

void RemoveTree(const std::wstring& folder) {
  for (const std::wstring& name : FilesIn(folder)) {
    const std::wstring path = folder + L"\\" + name;
    if (GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY)
      RemoveTree(path);
    else
      DeleteFileW(path.c_str());
  }
  RemoveDirectoryW(folder.c_str());
}

// A folder of the test's own, and a kept file two folders below it, neither made yet.
class KeptFileTest : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t temporary[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temporary);
    root_ =
        std::wstring(temporary) + L"kelmora-kept-test-" + std::to_wstring(GetCurrentProcessId());
    RemoveTree(root_);
    ASSERT_TRUE(CreateDirectoryW(root_.c_str(), nullptr));
    folder_ = root_ + L"\\Roaming\\Kelmora";
    path_ = folder_ + L"\\kept-characters.json";
  }
  void TearDown() override { RemoveTree(root_); }
  static bool Write(KeptFile& file, const std::string& text) {
    return file.Change([&](const Stored&) { return std::optional<std::string>(text); });
  }

  std::wstring root_;
  std::wstring folder_;
  std::wstring path_;
};

TEST_F(KeptFileTest, HoldsNothingUntilFirstWrittenThenMakesItsFolder) {
  KeptFile file(path_);
  EXPECT_EQ(file.Read().state, Stored::State::Nothing);
  EXPECT_EQ(file.Where(), Narrow(path_));
  ASSERT_TRUE(Write(file, "[1]"));
  const Stored stored = file.Read();
  EXPECT_EQ(stored.state, Stored::State::Text);
  EXPECT_EQ(stored.text, "[1]");
  // Written whole beside it, then put in its place: nothing else stays.
  EXPECT_EQ(FilesIn(folder_),
            (std::set<std::wstring>{L"kept-characters.json", L"kept-characters.json.lock"}));
}

TEST_F(KeptFileTest, AChangeSeesWhatIsThereAndMayLeaveItAlone) {
  KeptFile file(path_);
  ASSERT_TRUE(Write(file, "[1]"));
  std::string seen;
  EXPECT_TRUE(file.Change([&](const Stored& now) {
    seen = now.text;
    return std::optional<std::string>();
  }));
  EXPECT_EQ(seen, "[1]");
  EXPECT_EQ(file.Read().text, "[1]");
}

TEST_F(KeptFileTest, APlaceThatCannotHoldAFolderIsRefusedWithNothingLost) {
  // Where the folder should be, a file: no folder can be made there, whoever runs the test.
  CreateDirectoryW((root_ + L"\\Roaming").c_str(), nullptr);
  WriteText(folder_, "not a folder");
  KeptFile file(path_);
  EXPECT_FALSE(Write(file, "[1]"));
  EXPECT_NE(file.Read().state, Stored::State::Text);
  EXPECT_EQ(FilesIn(root_ + L"\\Roaming"), std::set<std::wstring>{L"Kelmora"});
}

TEST_F(KeptFileTest, WhatCannotBeReadIsSetAsideUnderItsOwnNameNeverOverAnother) {
  KeptFile file(path_);
  ASSERT_TRUE(Write(file, "{damaged"));
  const std::optional<std::string> first = file.SetAside("damaged-2026-12-13");
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, Narrow(folder_ + L"\\kept-characters.damaged-2026-12-13.json"));
  EXPECT_EQ(file.Read().state, Stored::State::Nothing);
  ASSERT_TRUE(Write(file, "{damaged again"));
  const std::optional<std::string> second = file.SetAside("damaged-2026-12-13");
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, Narrow(folder_ + L"\\kept-characters.damaged-2026-12-13-2.json"));
  EXPECT_EQ(KeptFile(folder_ + L"\\kept-characters.damaged-2026-12-13.json").Read().text,
            "{damaged");
  EXPECT_EQ(KeptFile(folder_ + L"\\kept-characters.damaged-2026-12-13-2.json").Read().text,
            "{damaged again");
}

// Two programs at once: while one changes the file, the other's change waits
// for it and, when it outlasts the wait, is refused rather than written between.
TEST_F(KeptFileTest, AnotherProgramsWriteNeverComesBetweenAReadAndAWrite) {
  KeptFile ours(path_);
  KeptFile theirs(path_);
  ASSERT_TRUE(Write(ours, "[1]"));
  bool theirs_written = true;
  EXPECT_TRUE(ours.Change([&](const Stored& now) {
    theirs_written = Write(theirs, "[2]");
    return std::optional<std::string>(now.text + "+ours");
  }));
  EXPECT_FALSE(theirs_written);
  EXPECT_EQ(ours.Read().text, "[1]+ours");
  EXPECT_TRUE(Write(theirs, "[2]")) << "once ours is done, theirs goes through";
}

}  // namespace
}  // namespace kelmora
