#pragma once

// The show's music on Linux: FluidSynth plays the MIDI tune through
// PulseAudio or ALSA. Without a sound device it renders the tune silently at
// the pace of the clock, so the end of the tune still comes when it would
// have been heard and the music loop keeps its rhythm.

#include "core/TunePlayer.h"

#include <QObject>
#include <QString>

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

    explicit FluidSynthControl(
        const QString& soundFont = QString::fromUtf8(DefaultSoundFont), Output output = Output::Device);
    ~FluidSynthControl() override;

    void Open(const std::string& file) override;
    void Play() override;
    void Close() override;
    // The end's handler, on the control's own signal below.
    void OnEnd(EndHandler handler) override;

    // Whether the open tune has played to its end. The end is seen on the
    // synthesis thread, which queues its report to the event loop before
    // this turns true.
    bool endReached() const;

    // Closes every control there is, so no sound comes out any more and no
    // synthesis thread runs: for a program about to end without unwinding.
    static void StopAll();

signals:
    // The tune that Play started has played to its end.
    void Ended();

private:
    class Engine;
    class Playback;

    void tuneEnded(std::uint64_t openNumber);

    QString m_soundFont;
    Output m_output = Output::Device;
    // Kept across Close, so looping the tune does not reload the SoundFont.
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<Playback> m_playback;
    // Numbers each Open, so the end of a tune that was closed meanwhile is
    // told apart from the end of the one playing now.
    std::uint64_t m_opens = 0;
    bool m_reportEnd = false;
    bool m_toldNoDevice = false;
};

}
