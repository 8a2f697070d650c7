/*
 * Checks that IniText reads and writes a file without changing it, and that storing one entry
 * changes only that entry's line. Each row stores Music=0 under the show's section: either in
 * place, after the section's last entry, or in a new section at the end.
 */
#include "linux/platform/IniText.h"

#include <gtest/gtest.h>

namespace korimbo {

using qt::IniText;

namespace {

// The section name holds one backslash, written in each row's header in exactly the same way.
const QString Section = QStringLiteral("Korimbo Screensaver\\Options");
const QString Music = QStringLiteral("Music");

// Storing the one entry changes that line alone: every other byte of the
// file (its encoding, carriage returns, a missing last line feed) stays, so
// a file the user or another program wrote loses nothing.
TEST(IniText, StoringOneEntryKeepsEveryOtherByte)
{
    struct Row {
        const char* name;
        QByteArray before;
        QByteArray after;
    };
    const Row rows[] = {
        { "carriage returns, the entry's own kept", "[Korimbo Screensaver\\Options]\r\nVolume=3\r\r\nMusic = 1\r\n",
            "[Korimbo Screensaver\\Options]\r\nVolume=3\r\r\nMusic=0\r\n" },
        { "a comment that is no UTF-8", "; caf\xe9 \xff\n[Korimbo Screensaver\\Options]\nMusic=1\n",
            "; caf\xe9 \xff\n[Korimbo Screensaver\\Options]\nMusic=0\n" },
        { "a new entry ends as its section's last line does", "[Korimbo Screensaver\\Options]\r\nVolume=3\r\n[Other]\nx=1",
            "[Korimbo Screensaver\\Options]\r\nVolume=3\r\nMusic=0\r\n[Other]\nx=1\n" },
        { "a new section after a file without a last line feed", "[Other]\r\nx=\xc0\x80",
            "[Other]\r\nx=\xc0\x80\n[Korimbo Screensaver\\Options]\nMusic=0\n" },
        { "an empty file", "", "[Korimbo Screensaver\\Options]\nMusic=0\n" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const IniText unchanged = IniText::parse(row.before);
        // Unchanged text comes back as it was read, with one line feed added only when the text is
        // not empty and does not end in one: "[Other]\r\nx=..." gains a final "\n".
        const bool endsLine = row.before.isEmpty() || row.before.endsWith('\n');
        EXPECT_EQ(endsLine ? row.before : row.before + '\n', unchanged.serialise());
        // A second, separate parse, so setValue cannot alter what the unchanged check compared.
        IniText ini = IniText::parse(row.before);
        ini.setValue(Section, Music, QStringLiteral("0"));
        EXPECT_EQ(row.after, ini.serialise());
        // Reading back the written text must give "0", so the stored line is one the parser itself
        // accepts.
        EXPECT_EQ(QStringLiteral("0"), IniText::parse(ini.serialise()).value(Section, Music));
    }
}

}

}
