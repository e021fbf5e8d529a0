// A Kelmora window for each test function: shown and active before it,
// closed after it. A message nobody expected fails the test rather than
// lingering into the next one.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <memory>

#include "qt/kelmora.h"

namespace kelmora {

class WindowFixture : public QObject {
  Q_OBJECT

 protected slots:  // run by QtTest around each test function, not as tests
  void init();
  void cleanup();

 protected:
  QMessageBox* message() const { return window_->findChild<QMessageBox*>(); }

  std::unique_ptr<Kelmora> window_;
};

}  // namespace kelmora
