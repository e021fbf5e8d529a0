#include "tests/qt/window_fixture.h"

#include <QApplication>
#include <QtTest>

namespace kelmora {

void WindowFixture::init() {
  window_ = std::make_unique<Kelmora>();
  window_->show();
  QApplication::setActiveWindow(window_.get());
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void WindowFixture::cleanup() {
  if (QMessageBox* box = message(); box != nullptr && box->isVisible()) {
    const QString text = box->text();
    box->close();
    window_.reset();
    QFAIL(qPrintable("unexpected message: " + text));
  }
  window_.reset();
}

}  // namespace kelmora
