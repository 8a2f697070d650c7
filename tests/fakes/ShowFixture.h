#pragma once

// The show's logic on the fake system, drawing into a fake window.

#include "core/frmScreensaver.h"
#include "tests/fakes/CoreFixture.h"
#include "tests/fakes/FakeShowView.h"

namespace korimbo::fakes {

class ShowFixture : public CoreFixture {
protected:
    FakeShowView view;
    core::frmScreensaver show { view };
};

}
