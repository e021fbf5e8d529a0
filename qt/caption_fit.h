// Keeping every caption whole in its fixed-size box, whatever fonts the
// machine has: the design's face is often missing and a wider one stands in.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

namespace kelmora {

// Whether `text` drawn with `font` from the top-left of a `box`-sized area,
// wrapping at word boundaries when `wraps`, stays inside it.
bool CaptionFits(const QFont& font, QSize box, const QString& text, bool wraps);

}  // namespace kelmora
