// The growth chart's colours, one set for a light screen and one for a dark:
// each stat its own, the plot, its frame and the words. A page takes them as
// its style's variables; the desktop programs paint with them.
#pragma once

#include <array>
#include <cstdint>

namespace kelmora {

struct ChartColours {
  std::array<std::uint32_t, 4> stats;  // 0xRRGGBB: HP, MP, PA, MA
  std::uint32_t plot;
  std::uint32_t frame;
  std::uint32_t ink;
};

// Each band and mark at 3:1 against the plot at least, the words at 4.5:1.
inline constexpr ChartColours kLightChart = {
    {0xb3261e, 0x1a5fb4, 0x8a5a00, 0x2e7d32}, 0xfbfaf4, 0x8c8979, 0x000000};
inline constexpr ChartColours kDarkChart = {
    {0xff8a80, 0x8ab4f8, 0xf6c26b, 0x81c995}, 0x1d2025, 0x6f737c, 0xededed};
// How much of a band's colour its inside takes; its outline takes all.
inline constexpr double kBandOpacity = 0.45;

}  // namespace kelmora
