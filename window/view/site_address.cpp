/*
 * Joins the site address, "#" and the fragment; Show does nothing.
 */
#include "window/view/site_address.h"

namespace kelmora {

std::string SiteAddress::LinkTo(std::string_view fragment) {
  return std::string(KELMORA_SITE_URL) + "#" + std::string(fragment);
}

}  // namespace kelmora
