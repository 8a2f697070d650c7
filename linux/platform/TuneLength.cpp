#include "linux/platform/TuneLength.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace korimbo::qt {

namespace {

constexpr std::string_view HeaderId = "MThd";
constexpr std::string_view TrackId = "MTrk";
constexpr std::size_t HeaderMinSize = 6;
// Without a tempo event a quarter note lasts half a second (120 a minute).
constexpr std::int64_t DefaultQuarterMicroseconds = 500'000;
constexpr std::uint16_t SmpteDivision = 0x8000;

constexpr std::uint8_t StatusBit = 0x80;
constexpr std::uint8_t MetaEvent = 0xff;
constexpr std::uint8_t SysExEvent = 0xf0;
constexpr std::uint8_t SysExContinuation = 0xf7;
constexpr std::uint8_t FirstSystemStatus = 0xf0;
constexpr std::uint8_t ProgramChange = 0xc0;
constexpr std::uint8_t ChannelPressure = 0xd0;
constexpr std::uint8_t StatusKind = 0xf0;
constexpr std::uint8_t EndOfTrack = 0x2f;
constexpr std::uint8_t SetTempo = 0x51;
constexpr std::size_t TempoSize = 3;
// A variable-length number has at most four bytes of seven bits.
constexpr int MaxNumberBytes = 4;

struct TempoChange {
    std::int64_t tick = 0;
    std::int64_t quarterMicroseconds = 0;
};

// Reads big-endian numbers and MIDI's variable-length ones from a span of
// bytes; any read past its end leaves it failed.
class Reader final {
public:
    explicit Reader(std::string_view bytes)
        : m_bytes(bytes)
    {
    }

    bool failed() const { return m_failed; }
    bool atEnd() const { return m_position >= m_bytes.size(); }
    std::size_t position() const { return m_position; }

    std::uint8_t byte()
    {
        if (atEnd()) {
            m_failed = true;
            return 0;
        }
        return static_cast<std::uint8_t>(m_bytes[m_position++]);
    }

    std::uint32_t bigEndian(int size)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i)
            value = value << 8 | byte();
        return value;
    }

    std::uint32_t variable()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < MaxNumberBytes; ++i) {
            const std::uint8_t next = byte();
            value = value << 7 | (next & 0x7f);
            if (!(next & StatusBit))
                return value;
        }
        m_failed = true;
        return 0;
    }

    std::string_view take(std::size_t size)
    {
        if (size > m_bytes.size() - std::min(m_position, m_bytes.size())) {
            m_failed = true;
            m_position = m_bytes.size();
            return {};
        }
        const std::string_view part = m_bytes.substr(m_position, size);
        m_position += size;
        return part;
    }

private:
    std::string_view m_bytes;
    std::size_t m_position = 0;
    bool m_failed = false;
};

// A channel message's data bytes: one for a program change or channel
// pressure, two for the others.
int dataBytesOf(std::uint8_t status)
{
    const std::uint8_t kind = status & StatusKind;
    return kind == ProgramChange || kind == ChannelPressure ? 1 : 2;
}

bool isAsciiName(std::string_view id)
{
    return std::all_of(id.begin(), id.end(), [](char c) { return static_cast<unsigned char>(c) < StatusBit; });
}

// One track's events: the tick of its end, and its tempo changes appended to
// `tempos`; none when the track is malformed.
std::optional<std::int64_t> readTrack(std::string_view track, std::vector<TempoChange>& tempos)
{
    Reader reader(track);
    std::int64_t tick = 0;
    std::uint8_t running = 0;
    while (!reader.atEnd()) {
        tick += reader.variable();
        const std::uint8_t status = reader.byte();
        if (!(status & StatusBit)) {
            // Running status: the data byte read belongs to the last
            // channel message's status.
            if (running == 0)
                return std::nullopt;
            reader.take(dataBytesOf(running) - 1);
        } else if (status == MetaEvent) {
            // Meta events and system exclusive ones end running status.
            running = 0;
            const std::uint8_t type = reader.byte();
            const std::string_view data = reader.take(reader.variable());
            if (type == SetTempo && data.size() == TempoSize) {
                Reader tempo(data);
                tempos.push_back({ tick, tempo.bigEndian(TempoSize) });
            }
            if (type == EndOfTrack)
                break;
        } else if (status == SysExEvent || status == SysExContinuation) {
            running = 0;
            reader.take(reader.variable());
        } else if (status >= FirstSystemStatus) {
            return std::nullopt;
        } else {
            running = status;
            reader.take(dataBytesOf(status));
        }
        if (reader.failed())
            return std::nullopt;
    }
    if (reader.failed())
        return std::nullopt;
    return tick;
}

std::chrono::microseconds toTime(std::int64_t endTick, std::vector<TempoChange> tempos, std::uint16_t division)
{
    std::stable_sort(tempos.begin(), tempos.end(), [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    // Whole microseconds per tick would drift over a long tune, so the sum is
    // kept in microseconds times the division.
    std::int64_t scaled = 0;
    std::int64_t tick = 0;
    std::int64_t quarter = DefaultQuarterMicroseconds;
    for (const TempoChange& change : tempos) {
        if (change.tick >= endTick)
            break;
        scaled += (change.tick - tick) * quarter;
        tick = change.tick;
        quarter = change.quarterMicroseconds;
    }
    scaled += (endTick - tick) * quarter;
    return std::chrono::microseconds(scaled / division);
}

}

std::optional<std::chrono::microseconds> TuneLength(std::string_view file)
{
    Reader reader(file);
    if (reader.take(HeaderId.size()) != HeaderId)
        return std::nullopt;
    const std::uint32_t headerSize = reader.bigEndian(4);
    if (headerSize < HeaderMinSize)
        return std::nullopt;
    Reader header(reader.take(headerSize));
    header.bigEndian(2);
    const std::uint32_t tracks = header.bigEndian(2);
    const auto division = static_cast<std::uint16_t>(header.bigEndian(2));
    if (reader.failed() || division == 0 || (division & SmpteDivision))
        return std::nullopt;

    std::vector<TempoChange> tempos;
    std::int64_t endTick = 0;
    for (std::uint32_t read = 0; read < tracks;) {
        const std::string_view id = reader.take(TrackId.size());
        const std::uint32_t size = reader.bigEndian(4);
        const std::string_view chunk = reader.take(size);
        if (reader.failed() || !isAsciiName(id))
            return std::nullopt;
        // Chunks of other kinds are skipped, as the format asks.
        if (id != TrackId)
            continue;
        const std::optional<std::int64_t> trackEnd = readTrack(chunk, tempos);
        if (!trackEnd)
            return std::nullopt;
        endTick = std::max(endTick, *trackEnd);
        ++read;
    }
    return toTime(endTick, std::move(tempos), division);
}

}
