#include "linux/platform/IniSettingsStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace korimbo {

using qt::IniSettingsStore;

namespace {

const QString Application = QStringLiteral("Korimbo Screensaver");
const QString Options = QStringLiteral("Options");
const QString Music = QStringLiteral("Music");
const QByteArray Other = "; another program's line, kept through every write\n";
constexpr int Kills = 150;
// Writes timed to learn how long one takes on this machine, now.
constexpr int TimedWrites = 20;
// Names a seed to replay a run that failed.
constexpr auto SeedVariable = "KORIMBO_TEST_SEED";

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A child process that writes the setting over and over, flipping its value,
// and sends one byte down a pipe after each finished write.
class Writer final {
public:
    explicit Writer(const QString& path)
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(pipeEnds[0]);
            const IniSettingsStore store(QFile::encodeName(path));
            const char done = 'w';
            for (int value = 0;; value = 1 - value) {
                store.write(Application, Options, Music, QString::number(value));
                (void)!write(pipeEnds[1], &done, 1);
            }
        }
        close(pipeEnds[1]);
        m_finished = pipeEnds[0];
    }

    ~Writer()
    {
        kill();
        if (m_finished >= 0)
            close(m_finished);
    }

    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool started() const { return m_pid > 0 && m_finished >= 0; }

    // Blocks until the writer has finished one more write; false if it died.
    bool awaitWrite() const
    {
        char done = 0;
        return read(m_finished, &done, 1) == 1;
    }

    void kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = 0;
    }

    // Once killed: the writes it finished that were not awaited.
    int unawaitedWrites() const
    {
        int count = 0;
        char done = 0;
        while (read(m_finished, &done, 1) == 1)
            ++count;
        return count;
    }

private:
    pid_t m_pid = -1;
    int m_finished = -1;
};

std::mt19937::result_type seed()
{
    if (const char* given = std::getenv(SeedVariable))
        return static_cast<std::mt19937::result_type>(std::stoul(given));
    return std::random_device {}();
}

// A writer killed outright at any moment inside a write leaves the file with
// the old or the new text, never a mix, an empty file or a lost line. Each
// kill waits for one finished write and then lands at a random moment within
// the time that a write takes on this machine, measured in the same run, so
// it falls inside the next write however slow the disk or the machine is.
TEST(SettingsWriteKill, TheFileHoldsTheOldOrTheNewTextWhateverMomentTheWriterDies)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("korimbo.ini"));
    QFile seedFile(path);
    ASSERT_TRUE(seedFile.open(QIODevice::WriteOnly));
    seedFile.write(Other + "[Korimbo Screensaver\\Options]\nMusic=1\n");
    seedFile.close();
    const QByteArray texts[] = { contents(path), Other + "[Korimbo Screensaver\\Options]\nMusic=0\n" };

    using Clock = std::chrono::steady_clock;
    std::chrono::microseconds writeTime {};
    {
        Writer timed(path);
        ASSERT_TRUE(timed.started());
        ASSERT_TRUE(timed.awaitWrite());
        const auto start = Clock::now();
        for (int write = 0; write < TimedWrites; ++write)
            ASSERT_TRUE(timed.awaitWrite());
        writeTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start) / TimedWrites;
    }

    const auto runSeed = seed();
    std::cout << "seed " << runSeed << " (" << SeedVariable << " replays it); one write takes "
              << writeTime.count() << " us here\n";
    std::mt19937 random(runSeed);
    std::uniform_int_distribution<std::int64_t> moment(0, std::max<std::int64_t>(writeTime.count(), 1));
    // Each kill waits for a finished write; these are the kills that came
    // before the next write had finished too.
    int insideTheNextWrite = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        Writer writer(path);
        ASSERT_TRUE(writer.started());
        ASSERT_TRUE(writer.awaitWrite()) << "the writer died before its first write";
        usleep(static_cast<useconds_t>(moment(random)));
        writer.kill();
        insideTheNextWrite += writer.unawaitedWrites() == 0 ? 1 : 0;
        const QByteArray text = contents(path);
        ASSERT_TRUE(text == texts[0] || text == texts[1])
            << "after kill " << kill << " (seed " << runSeed << "): " << text.toStdString();
    }
    std::cout << Kills << " of " << Kills << " kills landed after at least one finished write, "
              << insideTheNextWrite << " of them inside the very next one\n";
}

}

}
