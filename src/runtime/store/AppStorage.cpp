/*
 * Stores an app's files under one root folder and reports failures as StorageError. Names pass
 * through pathOf(), which checks them before joining them to the root, so the file operations
 * start from a checked path. write() builds a temporary file beside the target and renames it into
 * place, while remove() and keepAside() change only folder entries; all three sync the folder so
 * that the change outlasts a crash. isTemporary() must keep to the name pattern that write() uses,
 * because removeTemporaries() relies on it to find leftovers.
 */
#include "runtime/store/AppStorage.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace rt {

namespace fs = std::filesystem;

namespace {

// Quotes a name for an error message and escapes control characters, so a line feed appears as
// \x0a and cannot break the message up.
std::string shown(std::string_view name) {
    std::string out = "\"";
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) {
            static constexpr char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0x0f];
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

// Takes the error number as an argument, because calls made on the way here may overwrite errno.
[[noreturn]] void ioFailure(const char* operation, std::string_view name, int error) {
    throw StorageError(StorageError::Code::Io,
                       std::string(operation) + ": " + shown(name) + ": " + std::strerror(error));
}

// Closes on every path out.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
    // Hands the descriptor over so that the destructor does not close it a second time.
    int release() {
        int f = fd;
        fd = -1;
        return f;
    }
};

// write() may take only part of the bytes, so the loop goes on from where it stopped. On false,
// errno still holds the reason.
bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Returns 0 or the error number, which is read before close() can change it.
int syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return result;
}

fs::path dataHome() {
    // An empty value counts as unset; a relative one is resolved against the working directory.
    if (const char* own = std::getenv(AppStorage::dataHomeVariable); own && *own)
        return fs::absolute(own);
    // Relative values of XDG_DATA_HOME are invalid and ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    // Declared outside the block because pw_dir points into buffer, which is gone by the time home
    // is used.
    std::string fromPasswd;
    if (!home || home[0] != '/') {
        std::vector<char> buffer(16384);
        passwd pw{};
        passwd* found = nullptr;
        if (getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
            found->pw_dir[0] == '/') {
            fromPasswd = found->pw_dir;
            home = fromPasswd.c_str();
        } else {
            throw StorageError(StorageError::Code::Io, "forApp: no home folder for this user");
        }
    }
    return fs::path(home) / ".local" / "share";
}

} // namespace

AppStorage AppStorage::forApp(const std::string& appName) {
    checkName(appName);
    // checkName() allows "/" between folders, but an app name must be one folder: "a/b" passes the
    // first check and is refused here.
    if (appName.find('/') != std::string::npos) {
        throw StorageError(StorageError::Code::BadName, "forApp: " + shown(appName) + " is not a single folder name");
    }
    return AppStorage(dataHome() / appName);
}

AppStorage::AppStorage(fs::path root) : root_(std::move(root)) {
    if (root_.empty())
        throw std::logic_error("AppStorage: the root folder is required");
    // Made absolute once, so a later change of working directory does not move the storage.
    root_ = fs::absolute(root_).lexically_normal();
}

void AppStorage::checkName(std::string_view name) {
    auto refuse = [&](const char* why) {
        throw StorageError(StorageError::Code::BadName, "storage name " + shown(name) + " refused: " + why);
    };
    if (name.empty())
        refuse("empty");
    if (name.front() == '/')
        refuse("absolute");
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f)
            refuse("control character");
    }
    std::size_t start = 0;
    // The <= lets a trailing slash be seen: for "a/" the second round starts at 2, the size of the
    // name, finds an empty part and refuses it. For "a/b" start ends at 4 and the loop is over.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos)
            end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part.empty())
            refuse("empty part");
        if (part == "." || part == "..")
            refuse("\".\" or \"..\" part");
        start = end + 1;
    }
}

fs::path AppStorage::pathOf(std::string_view name) const {
    checkName(name);
    return root_ / fs::path(name);
}

// A folder of that name answers true as well, and a stat that fails for whatever reason answers
// false.
bool AppStorage::exists(std::string_view name) const {
    struct stat st {};
    return ::stat(pathOf(name).c_str(), &st) == 0;
}

std::optional<std::string> AppStorage::read(std::string_view name) const {
    const fs::path path = pathOf(name);
    Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        // Only a missing file is an ordinary answer; other failures, such as denied access, throw.
        if (errno == ENOENT)
            return std::nullopt;
        ioFailure("read", name, errno);
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0)
        ioFailure("read", name, errno);
    if (!S_ISREG(st.st_mode))
        ioFailure("read", name, EISDIR);
    std::string bytes;
    // The size is just a hint for the allocation; the loop reads until end of file, so a file that
    // grows meanwhile is still read to its end.
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        ssize_t n = ::read(file.fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ioFailure("read", name, errno);
        }
        if (n == 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    return bytes;
}

// Tries the folder itself first and climbs to the parent only on ENOENT, then creates the missing
// folders on the way back down. Folders that already exist keep their permissions.
void AppStorage::makeFolders(const fs::path& folder) const {
    if (::mkdir(folder.c_str(), 0700) == 0) {
        ::chmod(folder.c_str(), 0700); // the umask may have taken more away; never less than owner-only
        return;
    }
    if (errno == EEXIST) {
        struct stat st {};
        if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return;
        ioFailure("write", folder.native(), ENOTDIR);
    }
    // A path that is its own parent, such as "/", ends the climb.
    if (errno != ENOENT || folder == folder.parent_path())
        ioFailure("write", folder.native(), errno);
    makeFolders(folder.parent_path());
    // EEXIST is accepted because another process may have made the folder since the first try.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        ioFailure("write", folder.native(), errno);
    ::chmod(folder.c_str(), 0700);
}

// If the folder sync at the end fails, this throws although the new copy is already in place.
void AppStorage::write(std::string_view name, std::string_view bytes) const {
    const fs::path path = pathOf(name);
    const fs::path folder = path.parent_path();
    makeFolders(folder);

    // In the target's own folder, because rename() cannot cross file systems. mkostemp() replaces
    // the six X's in this string, so temp then holds the real name.
    std::string temp = (folder / ("." + path.filename().string() + ".tmp.XXXXXX")).string();
    Fd file{::mkostemp(temp.data(), O_CLOEXEC)};
    if (file.fd < 0)
        ioFailure("write", name, errno);
    // error is passed by value, so the caller's errno is read before close() and unlink() can
    // change it.
    auto discard = [&](int error) {
        ::close(file.release());
        ::unlink(temp.c_str());
        ioFailure("write", name, error);
    };
    if (::fchmod(file.fd, 0600) != 0)
        discard(errno);
    if (!writeAll(file.fd, bytes))
        discard(errno);
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on an incomplete file.
    if (::fsync(file.fd) != 0)
        discard(errno);
    // Released before the result is known, since Linux frees the descriptor even when close()
    // reports an error.
    if (::close(file.release()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        ioFailure("write", name, error);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        ioFailure("write", name, error);
    }
    // The rename itself is only durable once the folder is synced.
    if (int error = syncFolder(folder))
        ioFailure("write", name, error);
}

bool AppStorage::remove(std::string_view name) const {
    const fs::path path = pathOf(name);
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT)
            return false;
        ioFailure("remove", name, errno);
    }
    if (int error = syncFolder(path.parent_path()))
        ioFailure("remove", name, error);
    return true;
}

// With "a.broken-1" and "a.broken-2" taken, "a" becomes "a.broken-3". A taken name gives EEXIST
// and moves on to the next number; other errors throw at once, and so does finding all 1000 names
// taken.
std::string AppStorage::keepAside(std::string_view name) const {
    constexpr int maxKept = 1000;
    const fs::path path = pathOf(name);
    for (int n = 1; n <= maxKept; ++n) {
        std::string kept = std::string(name) + ".broken-" + std::to_string(n);
        const fs::path to = pathOf(kept);
        int result = ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
        if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system without the no-replace rename: a new link fails just as well on a taken name.
            result = ::link(path.c_str(), to.c_str());
            // The link gave the file a second name; if the old one cannot be removed, the new one
            // is taken back so that the file stays where it was.
            if (result == 0 && ::unlink(path.c_str()) != 0) {
                const int error = errno;
                ::unlink(to.c_str());
                ioFailure("keepAside", name, error);
            }
        }
        if (result == 0) {
            if (int error = syncFolder(path.parent_path()))
                ioFailure("keepAside", name, error);
            return kept;
        }
        if (errno != EEXIST)
            ioFailure("keepAside", name, errno);
    }
    ioFailure("keepAside", name, EEXIST);
}

bool AppStorage::isTemporary(std::string_view fileName) {
    // "." + file name + ".tmp." + six characters, as written by write().
    constexpr std::string_view mark = ".tmp.";
    // The shortest match has 13 characters: in ".a.tmp.XXXXXX" the mark starts at 13 - 6 - 5 = 2.
    return fileName.size() > 1 + mark.size() + 6 && fileName.front() == '.' &&
           fileName.substr(fileName.size() - 6 - mark.size(), mark.size()) == mark;
}

// Looks at this one folder and not below it. It must not run while a write into the folder is
// under way, as that write's temporary file would go and its rename would fail.
void AppStorage::removeTemporaries(std::string_view folder) const {
    // An empty name stands for the root, which pathOf() would refuse.
    const fs::path dir = folder.empty() ? root_ : pathOf(folder);
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    if (ec)
        return; // nothing written there yet
    for (; it != end; it.increment(ec)) {
        if (ec)
            return;
        if (isTemporary(it->path().filename().string()) && it->is_regular_file(ec))
            ::unlink(it->path().c_str());
    }
}

} // namespace rt
