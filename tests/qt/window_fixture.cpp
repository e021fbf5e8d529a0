/*
 * Gives each test function a fresh, shown and active Kelmora window that keeps characters in its
 * own temporary folder, and fails any test that leaves a visible message box.
 */
#include "tests/qt/window_fixture.h"

#include <QApplication>
#include <QtTest>

#include "qt/growth_chart.h"

namespace kelmora {

void WindowFixture::initTestCase() {
  InstallChartAccessibility();
}

void WindowFixture::reopen(const std::string& link) {
  window_.reset();
  window_ = std::make_unique<Kelmora>(nullptr, link, keptFile());
  window_->show();
  QApplication::setActiveWindow(window_.get());
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void WindowFixture::init() {
  kept_ = std::make_unique<QTemporaryDir>();
  QVERIFY(kept_->isValid());
  reopen();
}

void WindowFixture::cleanup() {
  if (QMessageBox* box = message(); box != nullptr && box->isVisible()) {
    const QString text = box->text();
    box->close();
    // The window is destroyed before QFAIL, which returns at once, so a failing test leaves no
    // window behind; kept_ still goes when the test's next init replaces it.
    window_.reset();
    QFAIL(qPrintable("unexpected message: " + text));
  }
  window_.reset();
  kept_.reset();
}

}  // namespace kelmora
