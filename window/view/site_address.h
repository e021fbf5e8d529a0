// Where a desktop program's links lead: the site, which opens the character
// a link carries in any browser. A program has no address bar to show one in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "window/view/view.h"

namespace kelmora {

class SiteAddress final : public LinkAddress {
 public:
  std::string LinkTo(std::string_view fragment) override;
  void Show(std::optional<std::string_view>) override {}
};

}  // namespace kelmora
