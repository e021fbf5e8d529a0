/*
 * Sets the name, version and desktop file name Qt reports, the last two from build-time macros.
 */
#include "qt/application.h"

#include <QApplication>

namespace kelmora {

void SetApplicationIdentity() {
  QApplication::setApplicationName(QStringLiteral("kelmora"));
  QApplication::setApplicationVersion(QStringLiteral(KELMORA_VERSION));
  QApplication::setDesktopFileName(QStringLiteral(KELMORA_APP_ID));
}

}  // namespace kelmora
