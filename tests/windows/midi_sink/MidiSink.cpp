// A MIDI output driver that plays nothing and records what it is sent, for
// the tests of the music on a machine without any sound device. Built as
// midimap.dll, it stands in for the system's MIDI mapper, which the MCI
// sequencer opens: one device that takes every message at once, so the
// sequencer runs to the end of a tune as with a real port.

#include "MidiRecord.h"
#include "MidiSink.h"

#include <windows.h>

#include <mmsystem.h>

#include <mmddk.h>
#include <mmreg.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

// winmm exports it for drivers; the headers leave it out.
extern "C" __declspec(dllimport) BOOL WINAPI DriverCallback(DWORD_PTR callback, DWORD flags, HDRVR device,
    DWORD message, DWORD_PTR instance, DWORD_PTR parameter1, DWORD_PTR parameter2);

namespace {

constexpr DWORD DeviceCount = 1;
constexpr WORD AllChannels = 0xffff;
constexpr MMVERSION DriverVersion = 0x0100;

// What an open device keeps: where its client wants to hear of it.
struct Client {
    MIDIOPENDESC description;
    DWORD callbackType;

    void notify(UINT message, DWORD_PTR parameter = 0) const
    {
        DriverCallback(description.dwCallback, callbackType, reinterpret_cast<HDRVR>(description.hMidi), message,
            description.dwInstance, parameter, 0);
    }
};

DWORD capabilities(MIDIOUTCAPSW* caps, DWORD_PTR size)
{
    if (!caps)
        return MMSYSERR_INVALPARAM;
    MIDIOUTCAPSW own {};
    own.wMid = MM_UNMAPPED;
    own.wPid = MM_PID_UNMAPPED;
    own.vDriverVersion = DriverVersion;
    std::wcsncpy(own.szPname, SinkDeviceName, MAXPNAMELEN - 1);
    own.wTechnology = MOD_MAPPER;
    own.wChannelMask = AllChannels;
    std::memcpy(caps, &own, std::min<DWORD_PTR>(size, sizeof own));
    return MMSYSERR_NOERROR;
}

DWORD openDevice(DWORD_PTR* instance, const MIDIOPENDESC* description, DWORD_PTR flags)
{
    if (!instance || !description)
        return MMSYSERR_INVALPARAM;
    auto* client = new Client { *description, HIWORD(flags & CALLBACK_TYPEMASK) };
    *instance = reinterpret_cast<DWORD_PTR>(client);
    RecordOpen();
    client->notify(MOM_OPEN);
    return MMSYSERR_NOERROR;
}

DWORD closeDevice(Client* client)
{
    client->notify(MOM_CLOSE);
    delete client;
    return MMSYSERR_NOERROR;
}

DWORD prepare(MIDIHDR* header)
{
    if (!header || !header->lpData)
        return MMSYSERR_INVALPARAM;
    header->dwFlags = (header->dwFlags | MHDR_PREPARED) & ~MHDR_DONE;
    return MMSYSERR_NOERROR;
}

DWORD unprepare(MIDIHDR* header)
{
    if (!header)
        return MMSYSERR_INVALPARAM;
    if (header->dwFlags & MHDR_INQUEUE)
        return MIDIERR_STILLPLAYING;
    header->dwFlags &= ~MHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

// A long message is taken whole at once, so the buffer goes back done
// before the call returns.
DWORD longData(const Client& client, MIDIHDR* header)
{
    if (!header)
        return MMSYSERR_INVALPARAM;
    if (!(header->dwFlags & MHDR_PREPARED))
        return MIDIERR_UNPREPARED;
    if (header->dwFlags & MHDR_INQUEUE)
        return MIDIERR_STILLPLAYING;
    header->dwFlags = (header->dwFlags & ~MHDR_INQUEUE) | MHDR_DONE;
    client.notify(MOM_DONE, reinterpret_cast<DWORD_PTR>(header));
    return MMSYSERR_NOERROR;
}

}

// The one device answers whatever number it is addressed by: winmm opens it
// as the mapper's.
extern "C" __declspec(dllexport) DWORD WINAPI modMessage(
    UINT, UINT message, DWORD_PTR instance, DWORD_PTR parameter1, DWORD_PTR parameter2)
{
    auto* client = reinterpret_cast<Client*>(instance);
    switch (message) {
    case DRVM_INIT:
    case DRVM_EXIT:
    case DRVM_ENABLE:
    case DRVM_DISABLE:
        return MMSYSERR_NOERROR;
    case MODM_GETNUMDEVS:
        return DeviceCount;
    case MODM_GETDEVCAPS:
        return capabilities(reinterpret_cast<MIDIOUTCAPSW*>(parameter1), parameter2);
    case MODM_OPEN:
        return openDevice(
            reinterpret_cast<DWORD_PTR*>(instance), reinterpret_cast<const MIDIOPENDESC*>(parameter1), parameter2);
    case MODM_CLOSE:
        return client ? closeDevice(client) : MMSYSERR_INVALHANDLE;
    case MODM_DATA:
        RecordShortMessage(static_cast<DWORD>(parameter1));
        return MMSYSERR_NOERROR;
    case MODM_PREPARE:
        return prepare(reinterpret_cast<MIDIHDR*>(parameter1));
    case MODM_UNPREPARE:
        return unprepare(reinterpret_cast<MIDIHDR*>(parameter1));
    case MODM_LONGDATA:
        return client ? longData(*client, reinterpret_cast<MIDIHDR*>(parameter1)) : MMSYSERR_INVALHANDLE;
    case MODM_RESET:
        // Nothing is ever queued, and no note sounds that would need ending.
        return MMSYSERR_NOERROR;
    default:
        return MMSYSERR_NOTSUPPORTED;
    }
}

// The installable driver's entry: loading, enabling and opening always
// succeed, since the sink needs nothing of the system.
extern "C" __declspec(dllexport) LRESULT WINAPI DriverProc(
    DWORD_PTR driverId, HDRVR driver, UINT message, LPARAM parameter1, LPARAM parameter2)
{
    switch (message) {
    case DRV_LOAD:
    case DRV_ENABLE:
    case DRV_OPEN:
    case DRV_CLOSE:
    case DRV_DISABLE:
    case DRV_FREE:
        return TRUE;
    default:
        return DefDriverProc(driverId, driver, message, parameter1, parameter2);
    }
}
