// Where the Qt program keeps characters: the file made with its folder when
// first written, written whole with nothing left beside it, a place that
// cannot hold it refused, what cannot be read set aside under its own name and
// never deleted, and another program's write never interleaved with ours.
#include "qt/kept_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace kelmora {
namespace {

bool Write(KeptFile& file, const std::string& text) {
  return file.Change([&](const Stored&) { return std::optional<std::string>(text); });
}

std::string Native(const QString& path) {
  return QDir::toNativeSeparators(path).toStdString();
}

}  // namespace

class KeptFileTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    folder_ = root_->filePath(QStringLiteral("share/kelmora"));
    path_ = folder_ + QStringLiteral("/kept-characters.json");
  }

  void holdsNothingUntilFirstWrittenThenMakesItsFolder() {
    KeptFile file(path_);
    QCOMPARE(file.Read().state, Stored::State::Nothing);
    QCOMPARE(file.Where(), Native(path_));
    QVERIFY(Write(file, "[1]"));
    const Stored stored = file.Read();
    QCOMPARE(stored.state, Stored::State::Text);
    QCOMPARE(stored.text, std::string("[1]"));
    // Written whole beside it, then renamed over it: nothing else stays.
    QCOMPARE(QDir(folder_).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("kept-characters.json")});
  }

  void aChangeSeesWhatIsThereAndMayLeaveItAlone() {
    KeptFile file(path_);
    QVERIFY(Write(file, "[1]"));
    std::string seen;
    QVERIFY(file.Change([&](const Stored& now) {
      seen = now.text;
      return std::optional<std::string>();
    }));
    QCOMPARE(seen, std::string("[1]"));
    QCOMPARE(file.Read().text, std::string("[1]"));
  }

  void aPlaceThatCannotHoldAFolderIsRefusedWithNothingLost() {
    // Where the folder should be, a file: no folder can be made there, whoever runs the test.
    QVERIFY(QDir().mkpath(root_->filePath(QStringLiteral("share"))));
    QFile blocker(folder_);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.write("not a folder");
    blocker.close();
    KeptFile file(path_);
    QVERIFY(!Write(file, "[1]"));
    QVERIFY(file.Read().state != Stored::State::Text);
    QVERIFY(QFileInfo(folder_).isFile());
  }

  void whatCannotBeReadIsSetAsideUnderItsOwnNameNeverOverAnother_data() {
    QTest::addColumn<int>("earlier");
    QTest::addColumn<QString>("aside");
    QTest::newRow("first") << 0 << QStringLiteral("kept-characters.damaged-2026-12-13.json");
    QTest::newRow("second") << 1 << QStringLiteral("kept-characters.damaged-2026-12-13-2.json");
    QTest::newRow("third") << 2 << QStringLiteral("kept-characters.damaged-2026-12-13-3.json");
  }
  void whatCannotBeReadIsSetAsideUnderItsOwnNameNeverOverAnother() {
    QFETCH(int, earlier);
    QFETCH(QString, aside);
    KeptFile file(path_);
    for (int n = 0; n < earlier; ++n) {
      QVERIFY(Write(file, "{earlier " + std::to_string(n)));
      QVERIFY(file.SetAside("damaged-2026-12-13"));
    }
    QVERIFY(Write(file, "{damaged"));
    QCOMPARE(file.SetAside("damaged-2026-12-13"), std::optional(Native(folder_ + '/' + aside)));
    QCOMPARE(file.Read().state, Stored::State::Nothing);
    QCOMPARE(KeptFile(folder_ + '/' + aside).Read().text, std::string("{damaged"));
    QCOMPARE(QDir(folder_).entryList({QStringLiteral("*.damaged-*")}, QDir::Files).size(),
             earlier + 1);
  }

  // Two programs at once: while one changes the file, the other's change
  // waits for it and, when it outlasts the wait, is refused rather than
  // written between.
  void anotherProgramsWriteNeverComesBetweenAReadAndAWrite() {
    KeptFile ours(path_);
    KeptFile theirs(path_);
    QVERIFY(Write(ours, "[1]"));
    bool theirs_written = true;
    QVERIFY(ours.Change([&](const Stored& now) {
      theirs_written = Write(theirs, "[2]");
      return std::optional<std::string>(now.text + "+ours");
    }));
    QVERIFY(!theirs_written);
    QCOMPARE(ours.Read().text, std::string("[1]+ours"));
    QVERIFY2(Write(theirs, "[2]"), "once ours is done, theirs goes through");
  }

 private:
  std::unique_ptr<QTemporaryDir> root_;
  QString folder_;
  QString path_;
};

}  // namespace kelmora

QTEST_GUILESS_MAIN(kelmora::KeptFileTest)
#include "kept_file_test.moc"
