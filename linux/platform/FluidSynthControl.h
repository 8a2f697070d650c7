#pragma once

// The show's music on Linux: a MIDI tune synthesized by FluidSynth, heard on
// PulseAudio or ALSA. The sound libraries sit in a module of ours that is
// loaded only when a tune is opened to be heard; it has the tune rendered
// once, in a process of its own, and plays each pass of the loop from that
// copy. Without a sound device nothing is synthesized: the end of the tune
// still comes when it would have been heard, from the tune's own timing, so
// the music loop keeps its rhythm.

#include "core/TunePlayer.h"
#include "linux/music/DeviceOutput.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>

namespace korimbo::qt {

class FluidSynthControl final : public QObject, public core::TunePlayer {
    Q_OBJECT
public:
    // Device: the first sound device that opens, else silence.
    // Silent: silence always, for tests and measurements.
    enum class Output { Device, Silent };

    static constexpr auto DefaultSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";

    // `musicFolder` holds the music module and its renderer; by default the
    // program's own folder, where they are installed beside it.
    explicit FluidSynthControl(const QString& soundFont = QString::fromUtf8(DefaultSoundFont),
        Output output = Output::Device, const QString& musicFolder = QString());
    ~FluidSynthControl() override;

    void Open(const std::string& file) override;
    void Play() override;
    void Close() override;
    // The end's handler, on the control's own signal below.
    void OnEnd(EndHandler handler) override;

    // Whether the open tune has played to its end. The end is seen on a
    // thread of the control's, which queues its report to the event loop
    // before this turns true.
    bool endReached() const;

    // For tests and measurements: the frames played out, tune and silence
    // alike, frames of silence between the end of a pass and the next
    // pass's start, and how many times the tune was rendered. All stay 0
    // without a sound device, where nothing is played out.
    std::int64_t framesFed() const;
    std::int64_t framesBetweenPasses() const;
    int rendersStarted() const;

    // Closes every control there is, so nothing more of a tune goes to a
    // sound device and no end is reported: for a program about to end
    // without unwinding, whose end closes the devices at once, with no wait
    // for a block being written.
    static void StopAll();

signals:
    // The tune that Play started has played to its end.
    void Ended();

private:
    class Playback;

    // True when a sound device is open, trying one when none is.
    bool openDevice();
    // Any thread: the tune opened as `openNumber` has played to its end.
    void reachEnd(std::uint64_t openNumber);
    void tuneEnded(std::uint64_t openNumber);

    QString m_soundFont;
    Output m_output = Output::Device;
    QString m_musicFolder;
    // Kept across Close, so looping the tune neither reopens the device nor
    // renders the tune again.
    std::unique_ptr<music::DeviceOutput> m_device;
    std::unique_ptr<Playback> m_playback;
    // Numbers each Open, so the end of a tune that was closed meanwhile is
    // told apart from the end of the one playing now.
    std::uint64_t m_opens = 0;
    std::atomic<std::uint64_t> m_endedOpen = 0;
    bool m_reportEnd = false;
    bool m_toldNoDevice = false;
    // Told once, on the first Open.
    bool m_moduleMissing = false;
};

}
