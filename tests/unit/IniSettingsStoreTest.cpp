/*
 * Checks the INI-file settings store against real files in temporary folders. Each step builds a
 * new store on the same path, so every value checked has gone through the file. The tests cover
 * creating the file and a missing subfolder, and names that match regardless of case. They also
 * cover keeping unrelated content, reading damaged files as the default, and failed writes that
 * throw RuntimeError and keep the old value.
 */
#include "platform/RuntimeError.h"
#include "platform/linux/IniSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::IniSettingsStore;

namespace {

// The show and the dialog spell the application name with different case; the tests rely on both
// naming one section.
const QString Show = QStringLiteral("Korimbo ScreenSaver");
const QString Dialog = QStringLiteral("Korimbo Screensaver");
const QString Options = QStringLiteral("Options");
const QString Music = QStringLiteral("Music");

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
    // Neither the file nor its subfolder exists yet, so the default comes back; the write below
    // must create both.
    EXPECT_EQ(QStringLiteral("1"), IniSettingsStore(path).read(Show, Options, Music, QStringLiteral("1")));
    IniSettingsStore(path).write(Dialog, Options, Music, QStringLiteral("0"));
    EXPECT_EQ(QStringLiteral("0"), IniSettingsStore(path).read(Show, QStringLiteral("options"), QStringLiteral("MUSIC"), QStringLiteral("1")));
    IniSettingsStore(path).write(Show, Options, QStringLiteral("music"), QStringLiteral("1"));
    // Application and section are joined with a backslash into one header. A later write in
    // another spelling updates that same line instead of adding one.
    EXPECT_EQ(QByteArray("[Korimbo Screensaver\\Options]\nMusic=1\n"), contents(path)) << "one entry, first spelling kept";
}

TEST(IniSettingsStore, KeepsWhatElseTheFileHolds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("korimbo.ini"));
    put(path, "; mine\n[Other]\nx = 5\n\n[korimbo screensaver\\options]\nVolume=3\n");
    IniSettingsStore(path).write(Dialog, Options, Music, QStringLiteral("0"));
    // The new key goes at the end of the matching section despite its lower-case header. The
    // comment, the other section and its spacing stay byte for byte.
    EXPECT_EQ(QByteArray("; mine\n[Other]\nx = 5\n\n[korimbo screensaver\\options]\nVolume=3\nMusic=0\n"), contents(path));
}

TEST(IniSettingsStore, DamagedFilesReadAsDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("korimbo.ini"));
    // Empty, binary, an unclosed header, a key outside any section, and 2 << 20 = 2,097,152 bytes
    // of one letter; each must read as the default.
    const QByteArray damaged[] = {
        {},
        QByteArray("\x00\xff\xfe[\x01=\x02\n\n=\n[", 12),
        "[Korimbo Screensaver\\Options\nMusic=0\n",
        "Music=0\n",
        QByteArray(2 << 20, 'x'),
    };
    for (const QByteArray& bytes : damaged) {
        put(path, bytes);
        EXPECT_EQ(QStringLiteral("1"), IniSettingsStore(path).read(Show, Options, Music, QStringLiteral("1")));
    }
}

TEST(IniSettingsStore, FailedWritesThrowAndKeepTheOldValue)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/korimbo.ini");
    IniSettingsStore(path).write(Dialog, Options, Music, QStringLiteral("0"));
    // Only the folder loses write rights (0500) while the file keeps its own. The probe skips the
    // test for users whose rights ignore this.
    chmod(QFile::encodeName(folder).constData(), 0500);
    if (QFile(folder + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_THROW(IniSettingsStore(path).write(Dialog, Options, Music, QStringLiteral("1")), platform::RuntimeError);
    EXPECT_EQ(QStringLiteral("0"), IniSettingsStore(path).read(Show, Options, Music, QStringLiteral("1")));
    // Gives the write rights back so the temporary folder can be removed.
    chmod(QFile::encodeName(folder).constData(), 0700);
}

TEST(IniSettingsStore, AFolderInThePlaceOfTheFileIsNeverReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("korimbo.ini"));
    // A folder sits where the file should be: reading gives the default, writing throws, and the
    // folder must still be there afterwards.
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_EQ(QStringLiteral("1"), IniSettingsStore(path).read(Show, Options, Music, QStringLiteral("1")));
    EXPECT_THROW(IniSettingsStore(path).write(Dialog, Options, Music, QStringLiteral("0")), platform::RuntimeError);
    EXPECT_TRUE(QFileInfo(path).isDir());
}

}
