// The settings file, fed any bytes. In memory: the text comes back byte for
// byte (a missing last line feed added), and storing the program's one entry
// changes only that entry. On disk, through the store the program uses: after a write that did
// not fail, the entry reads back as written.

#include "FuzzCheck.h"
#include "core/RuntimeError.h"
#include "linux/platform/IniSettingsStore.h"
#include "linux/platform/IniText.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace korimbo {

using qt::IniSettingsStore;
using qt::IniText;

namespace {

const QString Application = QStringLiteral("Korimbo Screensaver");
const QString Options = QStringLiteral("Options");
const QString Section = Application + u'\\' + Options;
const QString Music = QStringLiteral("Music");
const QString Stored = QStringLiteral("0");
const QString Default = QStringLiteral("1");

// Every (section, name) pair the text might hold an entry for, found by a
// rough look at its lines; a pair that holds nothing reads as nothing before
// and after, so a wrong guess costs nothing.
std::vector<std::pair<QString, QString>> probes(const QByteArray& bytes)
{
    std::vector<std::pair<QString, QString>> pairs;
    QStringList sections { QString() };
    QStringList names;
    for (const QString& line : QString::fromUtf8(bytes).split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']'))
            sections << trimmed.mid(1, trimmed.size() - 2).trimmed();
        else if (trimmed.contains(u'='))
            names << trimmed.left(trimmed.indexOf(u'=')).trimmed();
    }
    for (const QString& section : sections)
        for (const QString& name : names)
            pairs.emplace_back(section, name);
    return pairs;
}

void checkText(const QByteArray& bytes)
{
    const IniText ini = IniText::parse(bytes);
    const QByteArray text = ini.serialise();
    const bool endsLine = bytes.isEmpty() || bytes.endsWith('\n');
    Require(text == (endsLine ? bytes : bytes + '\n'), "the text comes back byte for byte");
    const IniText again = IniText::parse(text);

    IniText changed = ini;
    changed.setValue(Section, Music, Stored);
    const IniText stored = IniText::parse(changed.serialise());
    Require(stored.value(Section.toUpper(), Music.toLower()) == Stored, "the stored entry reads back");
    for (const auto& [section, name] : probes(bytes)) {
        if (section.compare(Section, Qt::CaseInsensitive) == 0 && name.compare(Music, Qt::CaseInsensitive) == 0)
            continue;
        Require(ini.value(section, name) == again.value(section, name), "rereading keeps every entry");
        Require(ini.value(section, name) == stored.value(section, name), "storing one entry keeps the others");
    }
}

void checkStore(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(), "the test file is written");
    file.close();
    const IniSettingsStore store(QFile::encodeName(path));
    const QString before = store.read(Application, Options, Music, Default);
    try {
        store.write(Application, Options, Music, Stored);
    } catch (const core::RuntimeError&) {
        Require(store.read(Application, Options, Music, Default) == before, "a failed write keeps the old value");
        return;
    }
    Require(store.read(Application, Options, Music, Default) == Stored, "a write reads back");
}

}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korimbo;
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkText(bytes);
    checkStore(dir.filePath(QStringLiteral("korimbo.ini")), bytes);
    return 0;
}
