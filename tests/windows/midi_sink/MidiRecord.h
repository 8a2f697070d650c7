#pragma once

// The sink's record (its format in MidiSink.h). Each line is written whole
// and the file closed again, so a reader sees it at once and never half a
// line.

#include <windows.h>

void RecordShortMessage(DWORD message);
void RecordOpen();
