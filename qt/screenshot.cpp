// Renders the window for the README, on the offscreen platform:
//   kelmora_screenshot OUTPUT.png            after one Calculate with the default inputs
//   kelmora_screenshot OUTPUT.png levels     the Levels section open, with a level of one's
//                                            own and a second sighting, after Calculate
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextStream>

#include "qt/kelmora.h"

namespace {

void Type(QWidget& window, const char* box, const char* text) {
  window.findChild<QLineEdit*>(QString::fromLatin1(box))->setText(QString::fromUtf8(text));
}
void Click(QWidget& window, const char* button) {
  window.findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc < 2 || argc > 3) {
    QTextStream(stderr) << "usage: kelmora_screenshot OUTPUT.png [levels]\n";
    return 2;
  }
  kelmora::Kelmora window;
  window.show();
  if (argc == 3 && QString::fromLocal8Bit(argv[2]) == QStringLiteral("levels")) {
    // The worked example: HP 41 at level 1, seen again at level 99.
    Type(window, "txt_hpval", "41");
    Type(window, "txt_level", "1");
    Click(window, "btn_levels");
    Type(window, "txt_newlevel", "45");
    Click(window, "btn_addlevel");
    Click(window, "btn_addsighting");
    const char* seen[] = {"99", "487", "37", "22", "74"};
    const char* boxes[] = {"sightings[2]/txt_level", "sightings[2]/txt_hpval",
                           "sightings[2]/txt_mpval", "sightings[2]/txt_paval",
                           "sightings[2]/txt_maval"};
    for (int i = 0; i < 5; ++i)
      Type(window, boxes[i], seen[i]);
  }
  Click(window, "btn_calc");
  // With the section open, its pane shows the narrowed ranges.
  if (auto* pane = window.findChild<QScrollArea*>(QStringLiteral("pane_sections")))
    pane->ensureWidgetVisible(window.findChild<QWidget*>(QStringLiteral("txt_narrowedma")));
  QApplication::processEvents();
  return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
