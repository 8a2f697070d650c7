#pragma once

// The logic's fixture with the program's real Qt windows: no window is left
// from an earlier test, and the desktop's services are the fake's.

#include "linux/QtForms.h"
#include "tests/fakes/CoreFixture.h"

class ProgramFixture : public CoreFixture {
protected:
    ProgramFixture() { platform::InstallDesktop(sys.get()); }

    ~ProgramFixture() override
    {
        forms.UnloadAll();
        platform::InstallDesktop(nullptr);
    }

    QtForms forms;
};
