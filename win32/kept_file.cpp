/*
 * Keeps the characters in one file on disk behind the shared store interface: Read loads it,
 * Change rewrites it through the caller's function, SetAside moves it out of the way, and Now
 * gives the clock. Read (once the file exists), Change and SetAside first take an exclusive
 * one-byte lock on a sibling ".lock" file, polling until it frees or about five seconds pass.
 * Change reads the current bytes under that lock and writes the answer whole to a ".new" file that
 * is then moved over the original. The path is resolved lazily by Path, which caches the default
 * once looked up.
 */
#include "win32/kept_file.h"

#include <knownfolders.h>
#include <shlobj.h>

#include <utility>

#include "win32/win32_text.h"

namespace kelmora {
namespace {

// Long enough for another program's whole write.
constexpr DWORD kLockWaitMs = 5000;
// With the wait above, up to 201 tries 25 ms apart before the lock is given up.
constexpr DWORD kLockStepMs = 25;

// No separator gives an empty folder, which MakeFolders takes as nothing to make.
std::wstring FolderOf(const std::wstring& path) {
  const auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

// Every folder on the way to `folder`, made where missing.
bool MakeFolders(const std::wstring& folder) {
  // Recursion stops at an existing folder or at the empty string; for C:\a\b with only C:\a
  // present, it makes just b.
  if (folder.empty() || GetFileAttributesW(folder.c_str()) != INVALID_FILE_ATTRIBUTES)
    return true;
  if (!MakeFolders(FolderOf(folder)))
    return false;
  // ERROR_ALREADY_EXISTS counts as success, for a folder made by another program between the check
  // and the create.
  return CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

// The lock file beside the kept characters, held (LockFileEx) while it is open.
class Lock {
 public:
  // The lock file is opened with every share mode so that each program can open it; exclusion
  // comes only from the byte lock.
  explicit Lock(const std::wstring& path) {
    const std::wstring lock_path = path + L".lock";
    file_ = CreateFileW(lock_path.c_str(), GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ == INVALID_HANDLE_VALUE)
      return;
    for (DWORD waited = 0; waited <= kLockWaitMs; waited += kLockStepMs) {
      OVERLAPPED whole{};
      // Locks byte 0 only and fails at once rather than blocking, so the loop can give up after
      // the wait.
      if (LockFileEx(file_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
        held_ = true;
        return;
      }
      Sleep(kLockStepMs);
    }
  }
  ~Lock() {
    if (held_) {
      OVERLAPPED whole{};
      UnlockFileEx(file_, 0, 1, 0, &whole);
    }
    if (file_ != INVALID_HANDLE_VALUE)
      CloseHandle(file_);
  }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  bool held() const { return held_; }
  // A folder that takes no lock file is read all the same: reading changes nothing.
  bool folder_refused() const { return file_ == INVALID_HANDLE_VALUE; }

 private:
  HANDLE file_ = INVALID_HANDLE_VALUE;
  bool held_ = false;
};

// A missing file or folder gives the empty Stored; any other open failure, or a failing read part
// way, gives Refused and drops the bytes already read.
Stored ReadFile(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
      return {};
    return {Stored::State::Refused, {}};
  }
  Stored stored{Stored::State::Text, {}};
  char buffer[16384];
  for (;;) {
    DWORD read = 0;
    if (!::ReadFile(file, buffer, sizeof buffer, &read, nullptr)) {
      stored = {Stored::State::Refused, {}};
      break;
    }
    if (read == 0)
      break;
    stored.text.append(buffer, read);
  }
  CloseHandle(file);
  return stored;
}

// On a failed write, short write, failed flush or failed rename the ".new" file is deleted and the
// file at `path` is left as it was.
bool WriteWhole(const std::wstring& path, const std::string& text) {
  const std::wstring temporary = path + L".new";
  HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  DWORD written = 0;
  const bool whole =
      WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
      written == text.size() && FlushFileBuffers(file);
  CloseHandle(file);
  if (!whole || !MoveFileExW(temporary.c_str(), path.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

// An empty `path` selects the default, which is looked up only on the first call to Path.
KeptFile::KeptFile(std::wstring path) : path_(std::move(path)), default_path_(path_.empty()) {}

const std::wstring& KeptFile::Path() {
  if (default_path_) {
    default_path_ = false;
    path_ = DefaultPath();
  }
  return path_;
}

// Any module or export that fails to load, or a failed folder lookup, leaves the result empty,
// which Read turns into Refused and Change into false.
std::wstring KeptFile::DefaultPath() {
  // The shell and COM are loaded only now, when characters are first read:
  // most starts never open their section.
  using KnownFolder = HRESULT(WINAPI*)(REFKNOWNFOLDERID, DWORD, HANDLE, PWSTR*);
  using Free = void(WINAPI*)(LPVOID);
  const HMODULE shell = LoadLibraryW(L"shell32.dll");
  const HMODULE com = LoadLibraryW(L"ole32.dll");
  const auto known_folder = shell == nullptr
                                ? nullptr
                                : reinterpret_cast<KnownFolder>(reinterpret_cast<void (*)()>(
                                      GetProcAddress(shell, "SHGetKnownFolderPath")));
  const auto free = com == nullptr ? nullptr
                                   : reinterpret_cast<Free>(reinterpret_cast<void (*)()>(
                                         GetProcAddress(com, "CoTaskMemFree")));
  std::wstring path;
  PWSTR folder = nullptr;
  if (known_folder != nullptr && free != nullptr &&
      SUCCEEDED(known_folder(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder))) {
    path = std::wstring(folder) + L"\\Kelmora\\kept-characters.json";
    free(folder);
  }
  return path;
}

// Const, so it cannot cache: with the default still unresolved it looks the folder up again each
// time.
std::string KeptFile::Where() const {
  return Narrow(default_path_ ? DefaultPath() : path_);
}

Stored KeptFile::Read() {
  const std::wstring& path = Path();
  if (path.empty())
    return {Stored::State::Refused, {}};
  // A file that does not exist is reported as empty without making a lock file, so reading never
  // creates anything on disk.
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
    return {};
  const Lock lock(path);
  if (!lock.held() && !lock.folder_refused())
    return {Stored::State::Refused, {}};
  return ReadFile(path);
}

bool KeptFile::Change(const std::function<std::optional<std::string>(const Stored&)>& change) {
  const std::wstring& path = Path();
  // The folders come first, because the lock file lives beside the kept file.
  if (path.empty() || !MakeFolders(FolderOf(path)))
    return false;
  const Lock lock(path);
  if (!lock.held())
    return false;
  const Stored now = ReadFile(path);
  if (now.state == Stored::State::Refused)
    return false;
  const std::optional<std::string> text = change(now);
  // A change that returns nothing writes nothing and still succeeds.
  return !text || WriteWhole(path, *text);
}

// Renames without replacing: kept-characters.json with tag "bad" becomes kept-characters.bad.json,
// or kept-characters.bad-2.json, -3 and so on if taken; the new path is returned.
std::optional<std::string> KeptFile::SetAside(std::string_view tag) {
  const std::wstring& path = Path();
  const Lock lock(path);
  if (!lock.held())
    return std::nullopt;
  const std::wstring stem =
      path.substr(0, path.size() - std::wstring(L".json").size()) + L"." + Wide(tag);
  std::wstring aside = stem + L".json";
  for (int n = 2; GetFileAttributesW(aside.c_str()) != INVALID_FILE_ATTRIBUTES; ++n)
    aside = stem + L"-" + std::to_wstring(n) + L".json";
  if (!MoveFileExW(path.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH))
    return std::nullopt;
  return Narrow(aside);
}

double KeptFile::Now() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const ULONGLONG ticks = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  // 100 ns since 1601 to milliseconds since 1970.
  return static_cast<double>((ticks - 116444736000000000ULL) / 10000ULL);
}

}  // namespace kelmora
