/*
 * Tests UserLock across separate processes, since the lock must hold against another process. Also
 * checks how ShowLockName turns the X11 and Wayland display names into a lock's file name.
 */
#include "platform/linux/ShowLockName.h"
#include "platform/linux/UserLock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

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
    // This is the raw waitpid status, which is 0 only for a normal exit with code 0.
    return status;
}

TEST(UserLock, OneShowAtATimeAndACrashFreesTheLock)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("show.lock"));

    int ready[2];
    // The holder reports through this pipe once it has tried the lock, so the second attempt
    // cannot run before the first.
    ASSERT_EQ(0, pipe(ready));
    const pid_t holder = fork();
    if (holder == 0) {
        platform::UserLock lock(path);
        const char answer = lock.acquire() ? 'y' : 'n';
        (void)!write(ready[1], &answer, 1);
        // Sleeps holding the lock until the SIGKILL below.
        pause();
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(1, read(ready[0], &answer, 1));
    EXPECT_EQ('y', answer);

    // The child exits with 1 if it got the lock, so a status of 0 means it was refused.
    EXPECT_EQ(0, inChild([&] { return platform::UserLock(path).acquire() ? 1 : 0; })) << "a second show started";

    // SIGKILL runs no cleanup, so the lock must be freed along with the dead process.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    platform::UserLock next(path);
    EXPECT_TRUE(next.acquire()) << "a killed show still blocks the next";
    // Acquiring again through the same object must also succeed.
    EXPECT_TRUE(next.acquire()) << "the holder asks again";
    close(ready[0]);
    close(ready[1]);
}

TEST(UserLock, AnUnusableLockFileNeverStopsTheShow)
{
    // A lock file that cannot be made still lets the show run, without a lock.
    platform::UserLock lock(QStringLiteral("/nonexistent-dir/show.lock"));
    EXPECT_TRUE(lock.acquire());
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
    // A fixed name, so the local rows do not depend on this machine's name; it is matched
    // regardless of case.
    const QByteArray hostName = "thishost";
    // Screen numbers, "unix", "localhost" and protocol prefixes all name the local display, and
    // other hosts are lower-cased. Wayland counts only when there is no X display. Slashes,
    // spaces, '*' and a leading dot become underscores.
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
        EXPECT_EQ(QString::fromLatin1(row.lock), platform::ShowLockName(row.x11, row.wayland, hostName));
    }
    const QString longest = platform::ShowLockName(QByteArray(1000, 'h') + ":0", "", hostName);
    EXPECT_EQ(QStringLiteral("show-x11-") + QString(60, u'h'), longest) << "the display's part is bounded";
}

}
