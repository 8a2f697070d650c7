#include "linux/platform/ShowLockName.h"
#include "linux/platform/UserLock.h"
#include "tests/linux/unit/ScopedVariable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korimbo {

namespace {

// Runs `body` in a child process and returns its exit status.
template <class Body>
int inChild(Body body)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// Another user than the tests' (nobody).
constexpr uid_t AnotherUser = 65534;

// Whether `folder` holds nothing.
bool isEmpty(const QString& folder)
{
    return QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// What stands at the lock folder's name `folder` beside `target`, an empty
// folder of the user's own; false when it cannot be laid out.
bool nothing(const char*, const char*) { return true; }
bool ownFolder(const char* folder, const char*) { return mkdir(folder, 0700) == 0; }
bool anotherUsersFolder(const char* folder, const char*)
{
    return mkdir(folder, 0700) == 0 && chown(folder, AnotherUser, AnotherUser) == 0;
}
bool folderOpenToOthers(const char* folder, const char*)
{
    return mkdir(folder, 0700) == 0 && chmod(folder, 0755) == 0;
}
bool folderOpenToAll(const char* folder, const char*)
{
    return mkdir(folder, 0700) == 0 && chmod(folder, 01777) == 0;
}
bool linkToTarget(const char* folder, const char* target) { return symlink(target, folder) == 0; }
bool linkToNowhere(const char* folder, const char* target)
{
    return symlink((std::string(target) + "/gone").c_str(), folder) == 0;
}
bool file(const char* folder, const char*)
{
    const int fd = open(folder, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    return fd >= 0 && close(fd) == 0;
}

using State = qt::UserLock::State;

// In the session's runtime folder and in a folder of the user's own in /tmp
// alike.
TEST(UserLock, OneShowAtATimeAndACrashFreesTheLock)
{
    QTemporaryDir dir;
    for (const qt::LockFolder& folder :
        { qt::LockFolder { dir.path(), false }, qt::LockFolder { dir.filePath("korimbo-0"), true } }) {
        SCOPED_TRACE(folder.path.toStdString());
        int ready[2];
        ASSERT_EQ(0, pipe(ready));
        const pid_t holder = fork();
        if (holder == 0) {
            qt::UserLock lock(folder, QStringLiteral("show"));
            const char answer = lock.acquire() == State::Held ? 'y' : 'n';
            (void)!write(ready[1], &answer, 1);
            pause();
            _exit(0);
        }
        char answer = 0;
        ASSERT_EQ(1, read(ready[0], &answer, 1));
        EXPECT_EQ('y', answer);

        const auto second = [&] { return qt::UserLock(folder, QStringLiteral("show")).acquire() == State::Busy; };
        EXPECT_EQ(0, inChild([&] { return second() ? 0 : 1; })) << "a second show started";

        kill(holder, SIGKILL);
        waitpid(holder, nullptr, 0);
        qt::UserLock next(folder, QStringLiteral("show"));
        EXPECT_EQ(State::Held, next.acquire()) << "a killed show still blocks the next";
        EXPECT_EQ(State::Held, next.acquire()) << "the holder asks again";
        close(ready[0]);
        close(ready[1]);
    }
}

// A lock that cannot be taken is no running show: it fails, says why, and
// stays failed.
TEST(UserLock, AnUnusableLockFileFailsAndSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("korimbo-show.lock")));
    struct Row {
        const char* name;
        QString folder;
        QString failure;
    };
    const Row rows[] = {
        { "no runtime folder", QStringLiteral("/nonexistent-dir"),
            QStringLiteral("/nonexistent-dir/korimbo-show.lock: No such file or directory") },
        { "a folder in the file's place", dir.path(),
            dir.filePath("korimbo-show.lock") + QStringLiteral(": Is a directory") },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        qt::UserLock lock({ row.folder, false }, QStringLiteral("show"));
        EXPECT_EQ(State::Failed, lock.acquire());
        EXPECT_EQ(row.failure, lock.failure());
        EXPECT_EQ(State::Failed, lock.acquire());
    }
}

// Without a runtime folder the locks live in /tmp, where any user can make a
// name first: only a folder that the user owns and no one else may enter
// holds them. Whatever else stands at its name is refused, and nothing is
// made in it or through it.
TEST(UserLock, TheFolderInTmpIsTheUsersAlone)
{
    struct Row {
        const char* name;
        bool (*layOut)(const char* folder, const char* target);
        // The failure after the folder's name; empty when the lock is taken.
        const char* failure;
    };
    const Row rows[] = {
        { "missing: made for the user alone", nothing, "" },
        { "the user's own already", ownFolder, "" },
        { "another user's", anotherUsersFolder, " belongs to user 65534, not to user " },
        { "open to the group and others", folderOpenToOthers, " has mode 0755, not 0700" },
        { "open to all, as /tmp is", folderOpenToAll, " has mode 0777, not 0700" },
        { "a symbolic link to a folder of the user's own", linkToTarget, " is a symbolic link" },
        { "a symbolic link to nowhere", linkToNowhere, " is a symbolic link" },
        { "a file", file, " is no folder" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir tmp;
        const QString folder = tmp.filePath(QStringLiteral("korimbo-%1").arg(geteuid()));
        const QString target = tmp.filePath(QStringLiteral("target"));
        ASSERT_EQ(0, mkdir(QFile::encodeName(target).constData(), 0700));
        ASSERT_TRUE(row.layOut(QFile::encodeName(folder).constData(), QFile::encodeName(target).constData()))
            << "the layout needs root";

        qt::UserLock lock({ folder, true }, QStringLiteral("music"));
        const State state = lock.acquire();
        EXPECT_TRUE(isEmpty(target)) << "something was made through the link";
        struct stat made {};
        if (*row.failure == '\0') {
            EXPECT_EQ(State::Held, state) << lock.failure().toStdString();
            ASSERT_EQ(0, lstat(QFile::encodeName(folder).constData(), &made));
            EXPECT_TRUE(S_ISDIR(made.st_mode));
            EXPECT_EQ(geteuid(), made.st_uid);
            EXPECT_EQ(0700u, made.st_mode & 0777);
            EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/korimbo-music.lock")));
            continue;
        }
        EXPECT_EQ(State::Failed, state);
        EXPECT_TRUE(lock.failure().startsWith(folder + QString::fromUtf8(row.failure))) << lock.failure().toStdString();
        ASSERT_EQ(0, lstat(QFile::encodeName(folder).constData(), &made));
        EXPECT_TRUE(!S_ISDIR(made.st_mode) || isEmpty(folder)) << "a lock file was made in a folder refused";
    }
}

// The session's runtime folder when it has one; otherwise a folder of the
// user's own in /tmp, never a bare name there.
TEST(UserLock, TheLocksLiveInTheRuntimeFolderOrTheUsersOwnInTmp)
{
    QTemporaryDir runtime;
    const qt::LockFolder inTmp { QStringLiteral("/tmp/korimbo-%1").arg(geteuid()), true };
    struct Row {
        const char* name;
        std::optional<QByteArray> variable;
        qt::LockFolder expected;
    };
    const Row rows[] = {
        { "a runtime folder", QFile::encodeName(runtime.path()), { runtime.path(), false } },
        { "none", std::nullopt, inTmp },
        { "an empty name", QByteArray(), inTmp },
        { "a folder that does not exist", QByteArray("/nonexistent-dir"), inTmp },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ScopedVariable variable("XDG_RUNTIME_DIR", row.variable);
        const qt::LockFolder folder = qt::UserLockFolder();
        EXPECT_EQ(row.expected.path, folder.path);
        EXPECT_EQ(row.expected.proveOwn, folder.proveOwn);
    }
}

// The show's lock is per display: the ways of naming one display share a
// lock, and another display, on this machine or elsewhere, has its own.
TEST(UserLock, TheShowsLockNamesTheDisplay)
{
    struct Row {
        const char* name;
        QByteArray x11;
        QByteArray wayland;
        const char* lock;
    };
    const QByteArray hostName = "thishost";
    const Row rows[] = {
        { "a local display", ":0", "", "show-x11-0" },
        { "its screen 0", ":0.0", "", "show-x11-0" },
        { "another screen", ":0.1", "", "show-x11-0" },
        { "through the local socket", "unix:0.1", "", "show-x11-0" },
        { "through localhost", "localhost:0", "", "show-x11-0" },
        { "through this host's name", "ThisHost:0.0", "", "show-x11-0" },
        { "with a protocol", "unix/:0", "", "show-x11-0" },
        { "another local display", ":1", "", "show-x11-1" },
        { "a display of two digits", ":10.0", "", "show-x11-10" },
        { "another machine's", "otherhost:0", "", "show-x11-otherhost-0" },
        { "another machine's screen", "otherhost:0.1", "", "show-x11-otherhost-0" },
        { "another machine's, by protocol", "tcp/OtherHost:0", "", "show-x11-otherhost-0" },
        { "X beside Wayland", ":0", "wayland-0", "show-x11-0" },
        { "Wayland alone", "", "wayland-0", "show-wayland-0" },
        { "Wayland by a path", "", "/run/user/1000/wayland-1", "show-_run_user_1000_wayland-1" },
        { "Wayland with a leading dot", "", "..", "show-_." },
        { "bytes no file name holds", "h\xe9st/a b*:0", "", "show-x11-a_b_-0" },
        { "no display", "", "", "show" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(QString::fromLatin1(row.lock), qt::ShowLockName(row.x11, row.wayland, hostName));
    }
    const QString longest = qt::ShowLockName(QByteArray(1000, 'h') + ":0", "", hostName);
    EXPECT_EQ(QStringLiteral("show-x11-") + QString(60, u'h'), longest) << "the display's part is bounded";
}

}

}
