// Where the Qt program keeps characters: one file of the user's, in the
// platform's place for application data, written whole to a temporary file
// beside it and renamed over it (a crash leaves the old or the new, never
// half of one), read and written under a lock file that two programs share.
#pragma once

#include <QString>

#include "window/view/view.h"

namespace kelmora {

class KeptFile : public KeptStore {
 public:
  // The file at `path`; its folder is made when first written.
  explicit KeptFile(QString path);
  // kept-characters.json in QStandardPaths::AppDataLocation.
  static QString DefaultPath();

  std::string Where() const override;
  Stored Read() override;
  bool Change(const std::function<std::optional<std::string>(const Stored&)>& change) override;
  std::optional<std::string> SetAside(std::string_view tag) override;
  double Now() override;

 private:
  Stored ReadLocked() const;

  QString path_;
};

}  // namespace kelmora
