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
    return status;
}

TEST(UserLock, OneShowAtATimeAndACrashFreesTheLock)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("show.lock"));

    int ready[2];
    ASSERT_EQ(0, pipe(ready));
    const pid_t holder = fork();
    if (holder == 0) {
        platform::UserLock lock(path);
        const char answer = lock.acquire() ? 'y' : 'n';
        (void)!write(ready[1], &answer, 1);
        pause();
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(1, read(ready[0], &answer, 1));
    EXPECT_EQ('y', answer);

    EXPECT_EQ(0, inChild([&] { return platform::UserLock(path).acquire() ? 1 : 0; })) << "a second show started";

    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    platform::UserLock next(path);
    EXPECT_TRUE(next.acquire()) << "a killed show still blocks the next";
    EXPECT_TRUE(next.acquire()) << "the holder asks again";
    close(ready[0]);
    close(ready[1]);
}

TEST(UserLock, AnUnusableLockFileNeverStopsTheShow)
{
    platform::UserLock lock(QStringLiteral("/nonexistent-dir/show.lock"));
    EXPECT_TRUE(lock.acquire());
}

}
