/*
 * Checks TuneLength, which reads a Standard MIDI File from a byte view and gives its playing time
 * in microseconds, or nothing when the bytes are no tune it can read. The midi helper builds each
 * file from hex, so every row spells out its header fields and events. lengthOf hands the
 * QByteArray's bytes over by size, with no terminating zero. One table gives lengths through tempo
 * changes, several tracks and less common events; the other gives files that must be refused.
 */
#include "linux/platform/TuneLength.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string_view>

namespace korimbo {

using qt::TuneLength;

namespace {

using std::chrono::microseconds;

// A Standard MIDI File: the header (format, tracks, ticks a quarter) and the
// chunks, each given as hex of its data and wrapped with its id and size.
QByteArray midi(const char* header, std::initializer_list<std::pair<const char*, const char*>> chunks)
{
    // The header chunk's size is always 6, so `header` must be exactly six bytes of hex: format,
    // track count and ticks a quarter, two bytes each.
    QByteArray file = QByteArray("MThd") + QByteArray::fromHex("00000006") + QByteArray::fromHex(header);
    for (const auto& [id, hex] : chunks) {
        const QByteArray data = QByteArray::fromHex(hex);
        const auto size = static_cast<quint32>(data.size());
        // The chunk size goes out as four big-endian bytes: it is written in hex and padded to
        // eight digits, so 12 bytes of data give 0000000c.
        file += QByteArray(id) + QByteArray::fromHex(QByteArray::number(size, 16).rightJustified(8, '0')) + data;
    }
    return file;
}

std::optional<microseconds> lengthOf(const QByteArray& file)
{
    return TuneLength(std::string_view(file.constData(), static_cast<std::size_t>(file.size())));
}

}

// A length runs to the last event of the longest track, the end-of-track event's own delta
// included: in the second row the note ends after 60 ticks and the end comes 100 ticks later, so
// 160 ticks at 5 ms give 800 000 µs.
TEST(TuneLength, IsTheTimeOfTheLastEventThroughEveryTempo)
{
    struct Row {
        const char* name;
        QByteArray file;
        microseconds expected;
    };
    // At 100 ticks a quarter and the default 120 beats a minute a tick is
    // 5 ms; at 480 ticks a quarter, about 1.04 ms.
    const Row rows[] = {
        { "one note at the default tempo", midi("000000010064", { { "MTrk", "00904850" "3c804800" "00ff2f00" } }),
            microseconds(300'000) },
        { "the end of track's own wait counts", midi("000000010064", { { "MTrk", "00904850" "3c804800" "64ff2f00" } }),
            microseconds(800'000) },
        { "a tempo change half-way",
            midi("0000000101e0", { { "MTrk", "00ff510303d090" "00904850" "8360804800" "00ff51030f4240" "8360ff2f00" } }),
            microseconds(1'250'000) },
        { "the tempo of the first track times the others",
            midi("0001000201e0", { { "MTrk", "00ff51030f4240" "00ff2f00" }, { "MTrk", "00904850" "8360804800" "00ff2f00" } }),
            microseconds(1'000'000) },
        { "the longest track sets the end",
            midi("000100020064", { { "MTrk", "00904850" "0a804800" "00ff2f00" }, { "MTrk", "00904c50" "64804c00" "00ff2f00" } }),
            microseconds(500'000) },
        { "running status, a program change, a sysex and a text",
            midi("000000010064", { { "MTrk", "00c00b" "00904850" "0a4800" "00f0037e7ff7" "00ff0103616263" "0a904a50" "0a4a00"
                                              "00ff2f00" } }),
            microseconds(150'000) },
        { "chunks of other kinds are skipped", midi("000000010064", { { "XFIH", "0102" }, { "MTrk", "14ff2f00" } }),
            microseconds(100'000) },
        { "a track that ends without its end-of-track event", midi("000000010064", { { "MTrk", "00904850" "14804800" } }),
            microseconds(100'000) },
        { "no events but the end", midi("000000010064", { { "MTrk", "00ff2f00" } }), microseconds(0) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<microseconds> length = lengthOf(row.file);
        ASSERT_TRUE(length.has_value());
        // Counts are compared, not durations, so that a failure prints both numbers of
        // microseconds.
        EXPECT_EQ(row.expected.count(), length->count());
    }
}

TEST(TuneLength, RefusesWhatIsNoTune)
{
    struct Row {
        const char* name;
        QByteArray file;
    };
    // A valid one-track tune for the rows below to cut or alter; its first 14 bytes are the header
    // chunk alone: 4 for the id, 4 for the size and 6 of fields.
    const QByteArray tune = midi("000000010064", { { "MTrk", "00904850" "3c804800" "00ff2f00" } });
    // The size-past-the-file row keeps the header and the track's id (18 bytes), puts a size of
    // 255 in place of the track's four size bytes, and keeps the rest from byte 22.
    const Row rows[] = {
        { "nothing", QByteArray() },
        { "text", QByteArray("not a tune\n") },
        { "a header and nothing else", tune.left(14) },
        { "a header then garbage", tune.left(14) + QByteArray(64, '\x7f') },
        { "a track cut short", tune.left(tune.size() - 3) },
        { "a track whose size runs past the file", tune.left(18) + QByteArray::fromHex("000000ff") + tune.mid(22) },
        { "data before any status", midi("000000010064", { { "MTrk", "004850" "00ff2f00" } }) },
        { "a status that files do not hold", midi("000000010064", { { "MTrk", "00f8" "00ff2f00" } }) },
        { "a chunk id that is no name", midi("000000010064", { { "\x80TRK", "00ff2f00" } }) },
        { "time in SMPTE frames", midi("00000001e728", { { "MTrk", "00904850" "3c804800" "00ff2f00" } }) },
        { "no ticks a quarter", midi("000000010000", { { "MTrk", "00ff2f00" } }) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(lengthOf(row.file).has_value());
    }
}

}
