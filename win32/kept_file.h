// Where the Windows program keeps characters: one file of the user's,
// %APPDATA%\Kelmora\kept-characters.json, written whole to a temporary file
// beside it and put in its place in one step (a crash leaves the old or the
// new, never half of one), read and written while holding a lock on a lock
// file that two programs share.
#pragma once

#include <windows.h>

#include <string>

#include "window/view/view.h"

namespace kelmora {

class KeptFile : public KeptStore {
 public:
  // The file at `path` (by default DefaultPath(), looked up when first
  // needed); its folder is made when first written.
  explicit KeptFile(std::wstring path);
  // kept-characters.json in FOLDERID_RoamingAppData\Kelmora; empty where there is none.
  static std::wstring DefaultPath();

  std::string Where() const override;
  Stored Read() override;
  bool Change(const std::function<std::optional<std::string>(const Stored&)>& change) override;
  std::optional<std::string> SetAside(std::string_view tag) override;
  double Now() override;

 private:
  // The file, found when first needed (the default's lookup loads the shell).
  const std::wstring& Path();

  std::wstring path_;
  bool default_path_ = false;
};

}  // namespace kelmora
