#pragma once

// Each test starts the program's logic afresh: a fresh program state and a
// new fake system that the test can shape before it calls into the logic.

#include "core/SSaver1.h"
#include "tests/fakes/FakePlatform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace korimbo::fakes {

class CoreFixture : public testing::Test {
protected:
    CoreFixture()
    {
        core::InstallPlatform(&sys->seams());
        core::Program = {};
    }

    ~CoreFixture() override
    {
        core::InstallPlatform(nullptr);
        core::Program = {};
    }

    // Plays the 95 family with the password flag stored as `flag`.
    void play95(const std::string& flag, core::RegistryValueType type = core::RegistryValueType::Text)
    {
        sys->platformId = core::PlatformId::Windows95Family;
        sys->registry["Control Panel\\Desktop"]["ScreenSaveUsePassword"] = { type, flag };
    }

    // A running show, the pointer hidden as start-up leaves it, on the NT
    // family.
    void showing()
    {
        core::Program.RunMode = core::RunModeShow;
        core::Program.OsFamily = "NT";
        sys->cursorCount = -1;
    }

    // The show of the 95 family with its password flag set; the check
    // answers `answer`.
    void as95WithPassword(std::int32_t answer)
    {
        core::Program.OsFamily = "95";
        core::Program.UsePassword = 1;
        sys->passwordAnswer = answer;
    }

    const std::unique_ptr<FakePlatform> sys = std::make_unique<FakePlatform>();
};

}
