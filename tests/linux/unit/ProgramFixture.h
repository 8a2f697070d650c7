#pragma once

// The logic's fixture with the program's real Qt windows: no window is left
// from an earlier test, and the desktop's services are the fake's.

#include "linux/QtForms.h"
#include "tests/fakes/CoreFixture.h"

namespace korimbo {

class ProgramFixture : public fakes::CoreFixture {
protected:
    ProgramFixture() { qt::InstallDesktop(sys.get()); }

    ~ProgramFixture() override
    {
        forms.UnloadAll();
        qt::InstallDesktop(nullptr);
    }

    qt::QtForms forms;
};

}
