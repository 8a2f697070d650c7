#include "linux/platform/FileBytes.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korimbo::qt {

namespace {

// A new file's permissions, less the umask, as for any file made anew.
constexpr mode_t NewFileMode = 0666;
// The copy's permissions until it takes those of the file it replaces.
constexpr mode_t PrivateFileMode = 0600;
constexpr mode_t PermissionBits = 07777;
constexpr int CopyNameAttempts = 100;
constexpr int CopyNameSuffixLength = 6;
constexpr char CopyNameLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr qint64 ReadChunk = 4096;

// Closes its descriptor when it goes, unless closed before.
class Descriptor final {
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int fd() const { return m_fd; }
    // False when the close reports that a write did not reach the file.
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd = -1;
};

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.first(slash);
}

bool makeFolders(const QByteArray& path)
{
    const std::filesystem::path folder(path.toStdString());
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error);
}

// The file a write replaces: the target of a link that resolves, so that the
// rename lands on the target and the link stays.
QByteArray replacedName(const QByteArray& path)
{
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char* resolved = ::realpath(path.constData(), nullptr);
    const QByteArray target = resolved ? QByteArray(resolved) : path;
    std::free(resolved);
    return target;
}

QByteArray copyName(const QByteArray& path)
{
    QByteArray name = path + '.';
    for (int i = 0; i < CopyNameSuffixLength; ++i)
        name += CopyNameLetters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof CopyNameLetters - 1))];
    return name;
}

// After the rename, so that the new name outlasts a power cut too; the file
// is replaced by then whatever this gives.
void syncFolder(const QByteArray& folder)
{
    Descriptor handle(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.fd() >= 0)
        ::fsync(handle.fd());
}

}

std::optional<QByteArray> ReadSmallFile(const QByteArray& path, qint64 maxSize)
{
    // Not blocking: a pipe in the file's place is turned away below, unread.
    Descriptor file(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd() < 0)
        return errno == ENOENT ? std::optional(QByteArray()) : std::nullopt;
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > maxSize)
        return std::nullopt;
    QByteArray bytes;
    char chunk[ReadChunk];
    while (bytes.size() < maxSize) {
        const auto wanted = static_cast<std::size_t>(std::min(ReadChunk, maxSize - bytes.size()));
        const ssize_t got = ::read(file.fd(), chunk, wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        bytes.append(chunk, got);
    }
    return bytes;
}

bool ReplaceFile(const QByteArray& path, const QByteArray& bytes)
{
    const QByteArray target = replacedName(path);
    if (target.isEmpty() || !makeFolders(folderOf(target)))
        return false;
    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (exists && (!S_ISREG(existing.st_mode) || ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0))
        return false;

    QByteArray copy;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < CopyNameAttempts; ++attempt) {
        copy = copyName(target);
        fd = ::open(copy.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? PrivateFileMode : NewFileMode);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    Descriptor file(fd);
    if (file.fd() < 0)
        return false;
    const bool written = (!exists || ::fchmod(file.fd(), existing.st_mode & PermissionBits) == 0)
        && writeAll(file.fd(), bytes) && ::fsync(file.fd()) == 0 && file.close();
    if (!written || ::rename(copy.constData(), target.constData()) != 0) {
        ::unlink(copy.constData());
        return false;
    }
    syncFolder(folderOf(target));
    return true;
}

}
