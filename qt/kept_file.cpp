/*
 * Keeps the characters' text in one file, guarded by a sibling ".lock" file that every reader and
 * writer of that path takes. Read takes the lock and hands over to ReadLocked. Change holds the
 * lock across the read, the caller's change and the write, so no other program can write in
 * between. SetAside renames the file under the same lock. Each QLockFile is a local, so its lock
 * is released when the method returns.
 */
#include "qt/kept_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include "qt/qt_text.h"

namespace kelmora {
namespace {

// Long enough for another program's whole write; a lock left by a program
// that died is taken over after it.
constexpr int kLockWaitMs = 5000;
constexpr int kStaleLockMs = 10000;

// The lock's name comes from the path alone, so any two KeptFiles on one path share it; for
// example, "/d/kept-characters.json" locks "/d/kept-characters.json.lock".
QString LockPath(const QString& path) {
  return path + QStringLiteral(".lock");
}

}  // namespace

KeptFile::KeptFile(QString path) : path_(std::move(path)) {}

QString KeptFile::DefaultPath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
      .filePath(QStringLiteral("kept-characters.json"));
}

std::string KeptFile::Where() const {
  return FromQString(QDir::toNativeSeparators(path_));
}

// The caller must already hold the lock. A missing file gives a default-made Stored, while an open
// or read error gives Refused, so callers can tell an unreadable file from none.
Stored KeptFile::ReadLocked() const {
  QFile file(path_);
  if (!file.exists())
    return {};
  if (!file.open(QIODevice::ReadOnly))
    return {Stored::State::Refused, {}};
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    return {Stored::State::Refused, {}};
  return {Stored::State::Text, bytes.toStdString()};
}

Stored KeptFile::Read() {
  if (!QFileInfo::exists(path_))
    return {};
  QLockFile lock(LockPath(path_));
  lock.setStaleLockTime(kStaleLockMs);
  // A folder that takes no lock file is read all the same: reading changes nothing.
  if (!lock.tryLock(kLockWaitMs) && lock.error() == QLockFile::LockFailedError)
    return {Stored::State::Refused, {}};
  return ReadLocked();
}

// A Refused read stops before `change` runs, so a file that cannot be read is never overwritten.
// When `change` returns no text, nothing is written and the call still counts as done. A failing
// mkpath or lock gives false.
bool KeptFile::Change(const std::function<std::optional<std::string>(const Stored&)>& change) {
  if (!QDir().mkpath(QFileInfo(path_).absolutePath()))
    return false;
  QLockFile lock(LockPath(path_));
  lock.setStaleLockTime(kStaleLockMs);
  if (!lock.tryLock(kLockWaitMs))
    return false;
  const Stored now = ReadLocked();
  if (now.state == Stored::State::Refused)
    return false;
  const std::optional<std::string> text = change(now);
  if (!text)
    return true;
  // QSaveFile writes beside the file and replaces it only on commit; a short write skips the
  // commit and leaves the old file.
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  const QByteArray bytes = QByteArray::fromStdString(*text);
  return file.write(bytes) == bytes.size() && file.commit();
}

// For example, path "/d/kept-characters.json" with tag "bad" moves the file to
// "/d/kept-characters.bad.json", or to "-2", "-3" and so on while those names are taken. The
// result is that path in native separators, or nullopt when the lock or the rename fails.
std::optional<std::string> KeptFile::SetAside(std::string_view tag) {
  QLockFile lock(LockPath(path_));
  lock.setStaleLockTime(kStaleLockMs);
  if (!lock.tryLock(kLockWaitMs))
    return std::nullopt;
  const QFileInfo info(path_);
  const QString stem =
      info.dir().filePath(info.completeBaseName() + QLatin1Char('.') + ToQString(tag));
  QString aside = stem + QStringLiteral(".json");
  for (int n = 2; QFileInfo::exists(aside); ++n)
    aside = stem + QStringLiteral("-%1.json").arg(n);
  if (!QFile::rename(path_, aside))
    return std::nullopt;
  return FromQString(QDir::toNativeSeparators(aside));
}

// Milliseconds since the Unix epoch.
double KeptFile::Now() {
  return static_cast<double>(QDateTime::currentMSecsSinceEpoch());
}

}  // namespace kelmora
