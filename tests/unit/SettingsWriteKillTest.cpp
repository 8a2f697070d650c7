#include "platform/linux/IniSettingsStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using platform::IniSettingsStore;

namespace {

const QString Application = QStringLiteral("Korimbo Screensaver");
const QString Options = QStringLiteral("Options");
const QString Music = QStringLiteral("Music");
const QByteArray Other = "; another program's line, kept through every write\n";
constexpr int Kills = 150;
// Long enough for a write or several, short enough that many kills land
// inside one.
constexpr int MaxLifeMicroseconds = 3000;

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A writer killed outright at any moment leaves the file with the old or the
// new text, never a mix, an empty file or a lost line.
TEST(SettingsWriteKill, TheFileHoldsTheOldOrTheNewTextWhateverMomentTheWriterDies)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("korimbo.ini"));
    QFile seed(path);
    ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
    seed.write(Other + "[Korimbo Screensaver\\Options]\nMusic=1\n");
    seed.close();
    const QByteArray texts[] = { contents(path), Other + "[Korimbo Screensaver\\Options]\nMusic=0\n" };

    std::mt19937 random(std::random_device {}());
    std::uniform_int_distribution<int> life(0, MaxLifeMicroseconds);
    int newTexts = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        // The writer says when it starts writing, so that every kill lands
        // among its writes however long the fork took.
        int started[2];
        ASSERT_EQ(0, pipe(started));
        const pid_t writer = fork();
        if (writer == 0) {
            const IniSettingsStore store(path);
            const char ready = 'w';
            (void)!write(started[1], &ready, 1);
            for (int value = 0;; value = 1 - value)
                store.write(Application, Options, Music, QString::number(value));
        }
        char ready = 0;
        ASSERT_EQ(1, read(started[0], &ready, 1));
        close(started[0]);
        close(started[1]);
        usleep(static_cast<useconds_t>(life(random)));
        ::kill(writer, SIGKILL);
        int status = 0;
        waitpid(writer, &status, 0);
        const QByteArray text = contents(path);
        ASSERT_TRUE(text == texts[0] || text == texts[1]) << "after kill " << kill << ": " << text.toStdString();
        newTexts += text == texts[1] ? 1 : 0;
    }
    EXPECT_GT(newTexts, 0) << "no writer got as far as one write: the kills proved nothing";
}

}
