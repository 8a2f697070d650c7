/*
 * Tests IniSettingsStore, which reads a value by application, section and key, with a default,
 * from an INI file at a given path, and writes values back to it. Each test builds a fresh
 * temporary folder and a new store for every call, so each check sees only what reached the file.
 * The Show and Dialog names differ only in letter case, and the tests show they name one section,
 * whose first spelling is kept. Other tests cover damaged files, failed writes, and a folder, pipe
 * or link standing at the path.
 */
#include "core/RuntimeError.h"
#include "linux/platform/IniSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korimbo {

using qt::IniSettingsStore;

namespace {

// Show and Dialog differ only in the case of one letter, yet the store treats them as the same
// section.
const QString Show = QStringLiteral("Korimbo ScreenSaver");
const QString Dialog = QStringLiteral("Korimbo Screensaver");
const QString Options = QStringLiteral("Options");
const QString Music = QStringLiteral("Music");
// The user and group the forked child switches to when it runs as root, so that folder permissions
// bind it.
constexpr uid_t NobodyId = 65534;

// Returns an empty array when the file cannot be opened, so a missing file compares equal to empty
// contents.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

IniSettingsStore storeAt(const QString& path) { return IniSettingsStore(QFile::encodeName(path)); }

// Overwrites the file with exactly these bytes, binary ones included.
void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(IniSettingsStore, WritesPersistAndNamesIgnoreCase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/korimbo.ini"));
    // Neither the "sub" folder nor the file exists yet: the read gives the default, and the later
    // write must create both.
    EXPECT_EQ(QStringLiteral("1"), storeAt(path).read(Show, Options, Music, QStringLiteral("1")));
    storeAt(path).write(Dialog, Options, Music, QStringLiteral("0"));
    EXPECT_EQ(QStringLiteral("0"), storeAt(path).read(Show, QStringLiteral("options"), QStringLiteral("MUSIC"), QStringLiteral("1")));
    storeAt(path).write(Show, Options, QStringLiteral("music"), QStringLiteral("1"));
    // The header joins application and section with a backslash, and the key keeps the spelling it
    // was first written with.
    EXPECT_EQ(QByteArray("[Korimbo Screensaver\\Options]\nMusic=1\n"), contents(path)) << "one entry, first spelling kept";
}

TEST(IniSettingsStore, KeepsWhatElseTheFileHolds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("korimbo.ini"));
    // A comment, another section, spaced pairs and a header in other letter case must all survive,
    // with the new key appended to the matching section.
    put(path, "; mine\n[Other]\nx = 5\n\n[korimbo screensaver\\options]\nVolume=3\n");
    storeAt(path).write(Dialog, Options, Music, QStringLiteral("0"));
    EXPECT_EQ(QByteArray("; mine\n[Other]\nx = 5\n\n[korimbo screensaver\\options]\nVolume=3\nMusic=0\n"), contents(path));
}

TEST(IniSettingsStore, DamagedFilesReadAsDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("korimbo.ini"));
    // Each is unreadable as this setting: empty, binary bytes with nulls, an unclosed header, a
    // key outside any section, and 2 << 20 (2097152) bytes of one letter. Each must read as the
    // default "1".
    const QByteArray damaged[] = {
        {},
        QByteArray("\x00\xff\xfe[\x01=\x02\n\n=\n[", 12),
        "[Korimbo Screensaver\\Options\nMusic=0\n",
        "Music=0\n",
        QByteArray(2 << 20, 'x'),
    };
    for (const QByteArray& bytes : damaged) {
        put(path, bytes);
        EXPECT_EQ(QStringLiteral("1"), storeAt(path).read(Show, Options, Music, QStringLiteral("1")));
    }
}

// Folder permissions do not bind root, so as root the write is tried by a
// child that has given up its rights.
TEST(IniSettingsStore, FailedWritesThrowAndKeepTheOldValue)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/korimbo.ini");
    // This first write leaves "0" as the old value the failed write must keep.
    storeAt(path).write(Dialog, Options, Music, QStringLiteral("0"));
    const QByteArray folderName = QFile::encodeName(folder);
    // The folder and the file become read-only, while the parent stays reachable so the child can
    // still read.
    ASSERT_EQ(0, chmod(folderName.constData(), 0555));
    ASSERT_EQ(0, chmod(QFile::encodeName(path).constData(), 0444));
    ASSERT_EQ(0, chmod(QFile::encodeName(dir.path()).constData(), 0755));

    // The child's exit code carries the result: 3 means it could not give up root, 1 means the
    // write did not throw, 2 means the old value was lost, and 0 means it passed.
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(NobodyId) != 0 || setuid(NobodyId) != 0))
            _exit(3);
        try {
            storeAt(path).write(Dialog, Options, Music, QStringLiteral("1"));
            _exit(1);
        } catch (const core::RuntimeError&) {
            _exit(storeAt(path).read(Show, Options, Music, QStringLiteral("1")) == QStringLiteral("0") ? 0 : 2);
        }
    }
    int status = -1;
    waitpid(child, &status, 0);
    // Write permission is restored so the temporary folder can be removed afterward.
    chmod(folderName.constData(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(1, WEXITSTATUS(status)) << "the write did not fail";
    EXPECT_NE(2, WEXITSTATUS(status)) << "the old value is lost";
    EXPECT_EQ(0, WEXITSTATUS(status));
}

TEST(IniSettingsStore, AFolderInThePlaceOfTheFileIsNeverReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("korimbo.ini"));
    // A folder stands where the file should be: it reads as the default, and the write throws and
    // leaves the folder in place.
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_EQ(QStringLiteral("1"), storeAt(path).read(Show, Options, Music, QStringLiteral("1")));
    EXPECT_THROW(storeAt(path).write(Dialog, Options, Music, QStringLiteral("0")), core::RuntimeError);
    EXPECT_TRUE(QFileInfo(path).isDir());
}

// A pipe would block a read that waited for a writer: it is turned away
// unread, and left where it is.
TEST(IniSettingsStore, APipeInThePlaceOfTheFileNeitherBlocksNorIsReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("korimbo.ini"));
    ASSERT_EQ(0, mkfifo(QFile::encodeName(path).constData(), 0600));
    EXPECT_EQ(QStringLiteral("1"), storeAt(path).read(Show, Options, Music, QStringLiteral("1")));
    EXPECT_THROW(storeAt(path).write(Dialog, Options, Music, QStringLiteral("0")), core::RuntimeError);
    struct stat info {};
    ASSERT_EQ(0, lstat(QFile::encodeName(path).constData(), &info));
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // The listing includes system entries so the pipe itself is counted; a single entry means no
    // temporary file was left beside it.
    const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    EXPECT_EQ(QStringList { QStringLiteral("korimbo.ini") }, entries) << "a copy was left beside it";
}

// A settings file linked from elsewhere (as dotfile managers keep them) is
// written through the link, and a write keeps the file's permissions.
TEST(IniSettingsStore, WritesKeepTheLinkAndThePermissions)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("kept/korimbo.ini"));
    const QString path = dir.filePath(QStringLiteral("config/korimbo.ini"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("kept"))));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("config"))));
    put(target, "[Korimbo Screensaver\\Options]\nMusic=1\n");
    ASSERT_EQ(0, chmod(QFile::encodeName(target).constData(), 0640));
    // The link is relative, pointing from config back to kept.
    ASSERT_EQ(0, symlink("../kept/korimbo.ini", QFile::encodeName(path).constData()));

    storeAt(path).write(Dialog, Options, Music, QStringLiteral("0"));
    EXPECT_TRUE(QFileInfo(path).isSymLink()) << "the link was replaced by a file";
    EXPECT_EQ(QByteArray("[Korimbo Screensaver\\Options]\nMusic=0\n"), contents(target));
    struct stat info {};
    ASSERT_EQ(0, stat(QFile::encodeName(target).constData(), &info));
    // The mask compares only the permission bits, not the file-type bits.
    EXPECT_EQ(0640u, info.st_mode & 0777u) << "the permissions changed";
}

}

}
