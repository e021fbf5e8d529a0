// A Kelmora window for each test function: shown and active before it,
// closed after it, keeping characters in a folder of its own. A message
// nobody expected fails the test rather than lingering into the next one.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "qt/kelmora.h"

namespace kelmora {

class WindowFixture : public QObject {
  Q_OBJECT

 protected slots:  // run by QtTest around the tests, not as tests
  void initTestCase();
  void init();
  void cleanup();

 protected:
  QMessageBox* message() const { return window_->findChild<QMessageBox*>(); }
  // The window afresh, opening `link` once shown.
  void reopen(const std::string& link = {});
  QString keptFile() const { return kept_->filePath(QStringLiteral("kept-characters.json")); }

  std::unique_ptr<QTemporaryDir> kept_;
  std::unique_ptr<Kelmora> window_;
};

}  // namespace kelmora
