// POSIX implementation of the file layer.
#include "platform/PlatformFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <random>
#include <vector>

#include "platform/Cp1252.h"
#include "platform/PathParts.h"

namespace platform {
namespace {

// Incremented on every FileRead and FileWrite call, even one that does nothing because of a bad
// handle or length; GetFileCallCounts hands out a copy.
FileCallCounts gCounts;
// Set only by failures and never cleared on success, so LastFileError tells something only right
// after a call has failed.
FileError gLastError = FileError::None;

// Records why an OS call failed; returns false for use in return statements.
bool Fail(int error) {
    // ENOTDIR counts as not found, since a part of the path that is a file means the file cannot
    // be there.
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            gLastError = FileError::NotFound;
            break;
        case EISDIR:
            gLastError = FileError::Folder;
            break;
        // ENXIO is what a nonblocking open of a FIFO for writing gives when nothing reads it.
        case ENXIO:
        case ENODEV:
            gLastError = FileError::NotRegular;
            break;
        case EACCES:
        case EPERM:
        case EROFS:
            gLastError = FileError::Denied;
            break;
        case ENOSPC:
        case EDQUOT:
            gLastError = FileError::NoSpace;
            break;
        case EFBIG:
            gLastError = FileError::TooLarge;
            break;
        case ENAMETOOLONG:
            gLastError = FileError::NameTooLong;
            break;
        default:
            gLastError = FileError::Other;
            break;
    }
    return false;
}

// Temporary files that an interrupt or termination request removes (see FileCreateTemporary).
// The handler may only read these: a slot's path is complete before its flag is set.
struct CleanupSlot {
    // A fixed array rather than a std::string, so that the handler reads the path without touching
    // the heap.
    char path[PATH_MAX];
    volatile std::sig_atomic_t used;
};
// When every slot is used, WatchTemporary leaves a new temporary unwatched.
CleanupSlot gCleanup[kInterruptCleanupSlots];

// Only unlink is called, which may run in a signal handler; restoring the default action and
// raising again ends the process with the signal's usual status.
extern "C" void RemoveTemporariesAndEnd(int signal) {
    for (CleanupSlot& slot : gCleanup) {
        if (slot.used != 0) ::unlink(slot.path);
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Installs the handler for SIGINT and SIGTERM where nobody else handles or ignores them.
void InstallCleanupHandler() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (const int signal : {SIGINT, SIGTERM}) {
        struct sigaction old {};
        // A failed query also leaves the signal alone.
        if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = RemoveTemporariesAndEnd;
        ::sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

void WatchTemporary(const std::string& path) {
    // A path of PATH_MAX bytes or more would not fit with its terminator, so it goes unwatched.
    if (path.size() >= PATH_MAX) return;
    InstallCleanupHandler();
    for (CleanupSlot& slot : gCleanup) {
        if (slot.used != 0) continue;
        // The terminator (size + 1) is copied before used is set.
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.used = 1;
        return;
    }
}

// A temporary file's name is unique (process, counter, random), so its last part identifies it
// whichever way the folder was spelt.
void UnwatchTemporary(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // rfind at position 0 is a prefix test: names without the prefix are never temporaries, so
    // deleting or renaming other files leaves every slot alone.
    if (name.rfind(".~mapeditor-", 0) != 0) return;
    for (CleanupSlot& slot : gCleanup) {
        if (slot.used == 0) continue;
        const char* last = std::strrchr(slot.path, '/');
        // Every slot holding that last part is released.
        if (name == (last != nullptr ? last + 1 : slot.path)) slot.used = 0;
    }
}

// Handles are fd + 1 so that 0 stays free as the failure value even if fd 0 is ours.
int ToFd(FileHandle handle) { return handle - 1; }
FileHandle FromFd(int fd) { return fd + 1; }

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The entry of folder `dir` whose name equals `name` ignoring case; first in byte order.
std::string FindCaseInsensitive(const std::string& dir, const std::string& name) {
    // An empty folder means the current one.
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (d == nullptr) return {};
    std::vector<std::string> matches;
    while (const dirent* entry = ::readdir(d)) {
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) matches.emplace_back(entry->d_name);
    }
    ::closedir(d);
    if (matches.empty()) return {};
    // With "MAP.DAT" and "map.dat" both matching "Map.dat", "MAP.DAT" wins because 'M' (0x4D)
    // sorts before 'm' (0x6D).
    return *std::min_element(matches.begin(), matches.end());
}

// Replacing a file in place would fail for it: no write bit at all (also for a process that
// may write anything), or no write access for this process.
bool IsReadOnly(const std::string& path, const struct stat& st) {
    // 0222 is the owner, group and others write bits; the first test is needed because access()
    // grants W_OK to a process that may write anything, even with no write bit set.
    return (st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

// After a rename the folder's entry must reach the device too, or a power loss may undo it.
void SyncFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // The folder keeps its slash: "maps/a.map" gives "maps/".
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string TranslatePath(std::string_view cp1252Path, PathMatch match) {
    std::string utf8 = Utf8FromCp1252(cp1252Path);
    // Backslashes from the program's paths become POSIX separators before any lookup.
    std::replace(utf8.begin(), utf8.end(), '\\', '/');
    if (match == PathMatch::Exact) return utf8;

    // Resolve part by part: exact name first, else a name differing only in case.
    return ResolvePathParts(utf8, [](const std::string& dir, const std::string& part) {
        // Exists uses lstat, so a dangling link counts as found; with no match at all the part
        // stays as spelt, so a file yet to be created gets the name it was given.
        if (Exists(dir + part)) return part;
        const std::string other = FindCaseInsensitive(dir, part);
        return other.empty() ? part : other;
    });
}

FileHandle FileOpen(std::string_view cp1252Path, FileOpenMode mode) {
    const std::string path = TranslatePath(cp1252Path);
    // Without blocking: opening a FIFO for reading would wait for a writer, forever.
    constexpr int kFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int fd = -1;
    switch (mode) {
        case FileOpenMode::Read:
            fd = ::open(path.c_str(), O_RDONLY | kFlags);
            break;
        case FileOpenMode::ReadWrite:
            // Creates a missing file but keeps an existing file's content.
            fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
            break;
        case FileOpenMode::Create:
            fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | kFlags, 0666);
            // A file we may write but not read: empty it for writing only.
            if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | kFlags);
            break;
        case FileOpenMode::Exclusive:
            // Exclusive never creates; the flock lock lasts until the descriptor is closed and
            // binds only others who also use flock.
            fd = ::open(path.c_str(), O_RDWR | kFlags);
            if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                const int error = errno;
                ::close(fd);
                fd = -1;
                // A file locked by someone else is reported as Denied, the same as a file without
                // permission.
                errno = error == EWOULDBLOCK ? EACCES : error;
            }
            break;
    }
    if (fd < 0) return Fail(errno);
    struct stat st {};
    // Opening a folder read-only succeeds on POSIX, so the kind is checked here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = errno;
        ::close(fd);
        // st_mode stays 0 only when fstat itself failed; otherwise a folder gives Folder and a
        // FIFO or device gives NotRegular, with 0 returned.
        if (st.st_mode != 0) {
            gLastError = S_ISDIR(st.st_mode) ? FileError::Folder : FileError::NotRegular;
            return 0;
        }
        return Fail(error);
    }
    // A regular file: reads and writes wait for the disk as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return FromFd(fd);
}

FileError LastFileError() { return gLastError; }

std::int64_t FileRead(FileHandle handle, void* destination, std::int64_t n) {
    ++gCounts.reads;
    // Returns 0 without setting gLastError.
    if (handle <= 0 || n <= 0) return 0;
    auto* out = static_cast<char*>(destination);
    std::int64_t total = 0;
    while (total < n) {
        // Loops until n bytes, end of file (0) or an error; a signal interruption (EINTR) retries.
        const ssize_t got = ::read(ToFd(handle), out + total, static_cast<size_t>(n - total));
        if (got < 0 && errno == EINTR) continue;
        // The error is recorded, but the bytes read before it are still returned.
        if (got < 0) Fail(errno);
        if (got <= 0) break;
        total += got;
    }
    return total;
}

std::int64_t FileSize(FileHandle handle) {
    struct stat st {};
    // -1 for a bad handle or failed fstat; gLastError is not set.
    if (handle <= 0 || ::fstat(ToFd(handle), &st) != 0) return -1;
    return st.st_size;
}

std::int64_t FileWrite(FileHandle handle, const void* source, std::int64_t n) {
    ++gCounts.writes;
    if (handle <= 0 || n <= 0) return 0;
    const auto* in = static_cast<const char*>(source);
    std::int64_t total = 0;
    while (total < n) {
        // The same loop as FileRead: a short count means an error or a device that took nothing.
        const ssize_t put = ::write(ToFd(handle), in + total, static_cast<size_t>(n - total));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) Fail(errno);
        if (put <= 0) break;
        total += put;
    }
    return total;
}

bool FileSync(FileHandle handle) {
    // Fail returns false, so a failure yields false after recording why; a handle of 0 or less
    // yields false with gLastError untouched.
    return handle > 0 && (::fsync(ToFd(handle)) == 0 || Fail(errno));
}

bool FileCloseHandle(FileHandle handle) {
    return handle > 0 && (::close(ToFd(handle)) == 0 || Fail(errno));
}

FileHandle FileCreateTemporary(std::string_view cp1252Folder, std::string* name) {
    // Incremented before use, so the first name of a process has count 1.
    static std::uint64_t counter = 0;
    std::string folder = cp1252Folder.empty() ? std::string(".") : TranslatePath(cp1252Folder);
    if (folder.back() != '/') folder += '/';
    std::random_device random;
    // Each EEXIST tries again with a new counter and random part; 100 collisions in a row end with
    // EEXIST, reported as Other.
    for (int attempt = 0; attempt < 100; ++attempt) {
        char candidate[64];
        std::snprintf(candidate, sizeof candidate, ".~mapeditor-%ld-%llu-%08x.tmp",
                      static_cast<long>(::getpid()), static_cast<unsigned long long>(++counter),
                      static_cast<unsigned>(random()));
        // An interrupt between creating the file and watching it would leave the file behind:
        // it waits until the file is watched.
        sigset_t interrupts;
        sigset_t previous;
        sigemptyset(&interrupts);
        sigaddset(&interrupts, SIGINT);
        sigaddset(&interrupts, SIGTERM);
        ::pthread_sigmask(SIG_BLOCK, &interrupts, &previous);
        const int fd =
            ::open((folder + candidate).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Saved before WatchTemporary and pthread_sigmask can change errno.
        const int openError = errno;
        if (fd >= 0) WatchTemporary(folder + candidate);
        ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        if (fd >= 0) {
            // Only the file name is handed back, without the folder.
            if (name != nullptr) *name = candidate;
            return FromFd(fd);
        }
        if (openError != EEXIST) return Fail(openError);
    }
    return Fail(EEXIST);
}

int RemoveAbandonedTemporaries(std::string_view cp1252Folder, std::int64_t minimumAgeSeconds) {
    std::string folder = cp1252Folder.empty() ? std::string(".") : TranslatePath(cp1252Folder);
    if (folder.back() != '/') folder += '/';
    DIR* d = ::opendir(folder.c_str());
    if (d == nullptr) return 0;
    const std::int64_t now = static_cast<std::int64_t>(::time(nullptr));
    int removed = 0;
    while (const dirent* entry = ::readdir(d)) {
        // Exactly the names FileCreateTemporary makes: .~mapeditor-PID-COUNT-XXXXXXXX.tmp
        long pid = 0;
        unsigned long long count = 0;
        unsigned random = 0;
        int end = 0;
        // %n is not counted in sscanf's result, hence 3; when ".tmp" does not match, end stays 0
        // and d_name[0] is '.', not '\0', so the entry is skipped, as is one with text after
        // ".tmp". Temporaries of this process are skipped because it may still use them.
        if (std::sscanf(entry->d_name, ".~mapeditor-%ld-%llu-%8x.tmp%n", &pid, &count, &random,
                        &end) != 3 ||
            entry->d_name[end] != '\0' || pid <= 0 || pid == static_cast<long>(::getpid())) {
            continue;
        }
        const std::string path = folder + entry->d_name;
        struct stat st {};
        // lstat does not follow links, so a link with a temporary's name is never removed.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // Age is measured from the last modification: a file written 10 seconds ago with a minimum
        // of 60 is kept.
        if (now - static_cast<std::int64_t>(st.st_mtime) < minimumAgeSeconds) continue;
        // A process of that number that still runs (or that we may not signal) may be saving.
        if (ProcessMayRun(pid)) continue;
        // Only successful removals are counted.
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(d);
    return removed;
}

bool FileReplace(std::string_view cp1252From, std::string_view cp1252To, PathMatch match) {
    const std::string from = TranslatePath(cp1252From, match);
    const std::string to = TranslatePath(cp1252To, match);
    struct stat target {};
    // When the target exists, a read-only one is refused, and the source takes its permission bits
    // (07777 keeps setuid, setgid and sticky) so that the replaced file keeps its mode.
    if (::stat(to.c_str(), &target) == 0) {
        if (IsReadOnly(to, target)) return Fail(EACCES);
        if (::chmod(from.c_str(), target.st_mode & 07777) != 0) return Fail(errno);
    }
    // rename replaces the target in one step, provided both paths are on the same file system.
    if (::rename(from.c_str(), to.c_str()) != 0) return Fail(errno);
    // After the rename the interrupt handler must no longer remove the file, which now carries the
    // target's name.
    UnwatchTemporary(from);
    SyncFolderOf(to);
    return true;
}

bool FileIsReadOnly(std::string_view cp1252Path, PathMatch match) {
    const std::string path = TranslatePath(cp1252Path, match);
    struct stat st {};
    // False for a missing file.
    return ::stat(path.c_str(), &st) == 0 && IsReadOnly(path, st);
}

bool FileExists(std::string_view cp1252Path) {
    struct stat st {};
    // stat follows links, so a link to a regular file counts.
    return ::stat(TranslatePath(cp1252Path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FilesSame(std::string_view cp1252A, std::string_view cp1252B) {
    struct stat a {
    }, b{};
    // Equal device and inode numbers mean one file, so two spellings of a path or two hard links
    // compare equal.
    return ::stat(TranslatePath(cp1252A).c_str(), &a) == 0 &&
           ::stat(TranslatePath(cp1252B).c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

std::int64_t FileWriteTime(std::string_view cp1252Path) {
    struct stat st {};
    // Seconds since the epoch; -1 for a missing file or anything but a regular file.
    if (::stat(TranslatePath(cp1252Path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<std::int64_t>(st.st_mtime);
}

std::int64_t ProcessNumber() { return static_cast<std::int64_t>(::getpid()); }

std::string ProgramFile() {
    std::string path(PATH_MAX, '\0');
    // /proc/self/exe exists on Linux; readlink writes no terminator, and a result filling the
    // whole buffer may be cut off, so it gives an empty string.
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(n));
    return path;
}

bool ProcessMayRun(std::int64_t number) {
    // A number beyond pid_t's range cannot be a process; kill with signal 0 sends nothing, and
    // EPERM (a process that we may not signal) still counts as running.
    if (number <= 0 || number > std::numeric_limits<pid_t>::max()) return false;
    return ::kill(static_cast<pid_t>(number), 0) == 0 || errno != ESRCH;
}

std::vector<std::string> FolderFiles(std::string_view cp1252Folder) {
    const std::string folder =
        cp1252Folder.empty() ? std::string(".") : TranslatePath(cp1252Folder);
    std::vector<std::string> names;
    DIR* d = ::opendir(folder.c_str());
    if (d == nullptr) return names;
    while (const dirent* entry = ::readdir(d)) {
        struct stat st {};
        const std::string utf8 = entry->d_name;
        // stat follows links, and entries that are not regular files, such as folders, are left
        // out.
        if (::stat((folder + "/" + utf8).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        std::string cp1252 = Cp1252FromUtf8(utf8);
        // The round trip drops names that CP1252 cannot hold, since their conversion would not
        // lead back to the same file; the result is sorted by CP1252 bytes.
        if (Utf8FromCp1252(cp1252) == utf8) names.push_back(std::move(cp1252));
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

bool FileDelete(std::string_view cp1252Path, PathMatch match) {
    const std::string path = TranslatePath(cp1252Path, match);
    // The temporary is no longer watched once it has been removed.
    if (::unlink(path.c_str()) != 0) return Fail(errno);
    UnwatchTemporary(path);
    return true;
}

bool FolderCreate(std::string_view cp1252Path) {
    const std::string path = TranslatePath(cp1252Path);
    // The umask narrows the 0777 mode; an existing folder counts as success, while an existing
    // file of that name gives false with gLastError unchanged.
    if (::mkdir(path.c_str(), 0777) == 0) return true;
    struct stat st {};
    return errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

FileCallCounts GetFileCallCounts() { return gCounts; }

}  // namespace platform
