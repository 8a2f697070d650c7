#include "linux/platform/FluidSynthControl.h"

#include "linux/platform/FileBytes.h"
#include "linux/platform/MusicModule.h"
#include "linux/platform/TuneLength.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <QtDebug>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace korimbo::qt {

namespace {

// The build names the module and its renderer.
constexpr auto ModuleFile = KORIMBO_MUSIC_MODULE_FILE;
constexpr auto RendererFile = KORIMBO_MUSIC_RENDERER_FILE;

// A MIDI tune is a few kilobytes; a file this big is none.
constexpr qint64 MaxTuneBytes = 16 * 1024 * 1024;

// A SoundFont is a RIFF file of the form "sfbk": its tag, its size, its form.
constexpr QByteArrayView RiffTag = "RIFF";
constexpr QByteArrayView SoundFontForm = "sfbk";
constexpr qint64 RiffHeaderBytes = 12;

void warn(const QString& text) { qWarning().noquote() << QStringLiteral("korimbo: music: %1").arg(text); }

// Every control there is, for StopAll; used on the UI thread only. Never
// destroyed: a control may outlive exit()'s destruction of statics.
std::vector<FluidSynthControl*>& liveControls()
{
    static auto* controls = new std::vector<FluidSynthControl*>();
    return *controls;
}

// Read from the header alone: a file that passes may still fail to load,
// which the renderer then says.
bool isSoundFont(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(RiffHeaderBytes);
    return header.size() == RiffHeaderBytes && header.startsWith(RiffTag) && header.endsWith(SoundFontForm);
}

}

// One opened tune: its number, its length and, when no sound device plays
// it, the clock that stands in for one.
class FluidSynthControl::Playback final {
public:
    Playback(std::uint64_t number, std::chrono::microseconds length, bool heard)
        : m_number(number)
        , m_length(length)
        , m_heard(heard)
    {
    }

    std::uint64_t number() const { return m_number; }
    bool heard() const { return m_heard; }

    // False when the tune was started already.
    bool start() { return !std::exchange(m_started, true); }

    // Waits out the tune's length from now and reports its end then, as a
    // sound card would have played it; computes nothing meanwhile. A tune of
    // no length never ends.
    void startClock(FluidSynthControl& control)
    {
        if (m_length.count() == 0)
            return;
        m_clock = std::jthread(
            [&control, number = m_number, due = std::chrono::steady_clock::now() + m_length](const std::stop_token& stop) {
                // A stop wakes the wait at once, so closing never waits it out.
                std::mutex mutex;
                std::condition_variable_any wake;
                std::unique_lock lock(mutex);
                wake.wait_until(lock, stop, due, [] { return false; });
                if (!stop.stop_requested())
                    control.reachEnd(number);
            });
    }

private:
    const std::uint64_t m_number;
    const std::chrono::microseconds m_length;
    const bool m_heard;
    bool m_started = false;
    std::jthread m_clock;
};

FluidSynthControl::FluidSynthControl(const QString& soundFont, Output output, const QString& musicFolder)
    : m_soundFont(soundFont)
    , m_output(output)
    , m_musicFolder(musicFolder.isEmpty() ? QCoreApplication::applicationDirPath() : musicFolder)
{
    liveControls().push_back(this);
}

FluidSynthControl::~FluidSynthControl()
{
    std::erase(liveControls(), this);
    Close();
    m_device.reset();
}

void FluidSynthControl::StopAll()
{
    for (FluidSynthControl* control : liveControls())
        control->Close();
}

bool FluidSynthControl::endReached() const { return m_playback && m_endedOpen == m_playback->number(); }

std::int64_t FluidSynthControl::framesFed() const { return m_device ? m_device->FramesFed() : 0; }

std::int64_t FluidSynthControl::framesBetweenPasses() const { return m_device ? m_device->FramesBetweenPasses() : 0; }

int FluidSynthControl::rendersStarted() const { return m_device ? m_device->RendersStarted() : 0; }

void FluidSynthControl::Open(const std::string& file)
{
    Close();
    const QString path = QString::fromStdString(file);
    if (!isSoundFont(m_soundFont)) {
        warn(QStringLiteral("no usable SoundFont at %1").arg(m_soundFont));
        return;
    }
    const std::optional<QByteArray> bytes = ReadSmallFile(QFile::encodeName(path), MaxTuneBytes);
    const std::optional<std::chrono::microseconds> length
        = bytes ? TuneLength(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size()))) : std::nullopt;
    if (!length) {
        warn(QStringLiteral("no MIDI tune at %1").arg(path));
        return;
    }
    const bool heard = m_output == Output::Device && openDevice();
    // Without the module there is no music at all, as without a SoundFont.
    if (m_output == Output::Device && m_moduleMissing)
        return;
    m_playback = std::make_unique<Playback>(++m_opens, *length, heard);
    if (heard)
        m_device->Render(QFile::encodeName(path).toStdString());
    else if (m_output == Output::Device && !std::exchange(m_toldNoDevice, true))
        warn(QStringLiteral("no sound device; the tune goes on in silence"));
}

void FluidSynthControl::Play()
{
    if (!m_playback || !m_playback->start())
        return;
    m_reportEnd = true;
    if (m_playback->heard())
        m_device->Play(m_playback->number());
    else
        m_playback->startClock(*this);
}

void FluidSynthControl::Close()
{
    m_playback.reset();
    m_reportEnd = false;
    if (m_device)
        m_device->Stop();
}

void FluidSynthControl::OnEnd(EndHandler handler)
{
    connect(this, &FluidSynthControl::Ended, this, [handler = std::move(handler)] { handler(); });
}

bool FluidSynthControl::openDevice()
{
    if (m_device)
        return true;
    if (m_moduleMissing)
        return false;
    const QString modulePath = m_musicFolder + u'/' + QString::fromUtf8(ModuleFile);
    const MusicModule module = LoadMusicModule(modulePath);
    if (!module.openDevice) {
        m_moduleMissing = true;
        warn(QStringLiteral("the music module cannot be loaded: %1").arg(module.failure));
        return false;
    }
    music::DeviceRequest request;
    request.renderer = QFile::encodeName(m_musicFolder + u'/' + QString::fromUtf8(RendererFile)).toStdString();
    request.soundFont = QFile::encodeName(m_soundFont).toStdString();
    request.ended = [this](std::uint64_t pass) { reachEnd(pass); };
    request.renderFailed = [this](const std::string& why) {
        QMetaObject::invokeMethod(
            this, [why = QString::fromLocal8Bit(why)] { warn(QStringLiteral("the tune cannot be rendered: %1").arg(why)); },
            Qt::QueuedConnection);
    };
    m_device.reset(module.openDevice(request));
    return m_device != nullptr;
}

void FluidSynthControl::reachEnd(std::uint64_t openNumber)
{
    QMetaObject::invokeMethod(this, [this, openNumber] { tuneEnded(openNumber); }, Qt::QueuedConnection);
    // Only once the report is queued: whoever sees the end may count on the
    // next pass of the event loop to deliver it.
    m_endedOpen = openNumber;
}

// Runs from the event loop, where the end was queued: the end is never
// reported inside a call of the control.
void FluidSynthControl::tuneEnded(std::uint64_t openNumber)
{
    if (!m_playback || m_playback->number() != openNumber || !std::exchange(m_reportEnd, false))
        return;
    emit Ended();
}

}
