// The section that shares and keeps the character, below the Levels section,
// as every front end shows it: its controls in reading order, placed for the
// desktop, and the names a screen reader says for them. No toolkit here.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "window/character/kept.h"
#include "window/view/layout.h"

namespace kelmora {

// A pattern of the character's words filled in: {name} as “name”, and
// {where}, {aside} and {most} as given, each as typed and never read again.
std::string Filled(std::string_view pattern, std::string_view name = {},
                   std::string_view where = {}, std::string_view aside = {});

// The names a screen reader says for a kept character's buttons.
std::string OpenKeptName(std::string_view name);    // "Open Ayla"
std::string DeleteKeptName(std::string_view name);  // "Delete Ayla"

// The section's controls in reading order, for the kept characters newest
// first, and the height of the content they make. A page shows the link's
// box only when the clipboard would not take the link, and has no Open link
// button: its address bar takes links.
PaneLayout LayOutCharacter(FrontEnd front_end, std::span<const KeptCharacter> kept);

}  // namespace kelmora
