#pragma once

// Each test starts the program's logic afresh: a fresh program state and a
// new fake system that the test can shape before it calls into the logic.

#include "core/SSaver1.h"
#include "tests/fakes/FakePlatform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class CoreFixture : public testing::Test {
protected:
    CoreFixture()
    {
        SSaver1::InstallPlatform(&sys->seams());
        SSaver1::Program = {};
    }

    ~CoreFixture() override
    {
        SSaver1::InstallPlatform(nullptr);
        SSaver1::Program = {};
    }

    // Plays the 95 family with the password flag stored as `flag`.
    void play95(const std::string& flag, platform::RegistryValueType type = platform::RegistryValueType::Text)
    {
        sys->platformId = platform::PlatformId::Windows95Family;
        sys->registry["Control Panel\\Desktop"]["ScreenSaveUsePassword"] = { type, flag };
    }

    // A running show, the pointer hidden as start-up leaves it, on the NT
    // family.
    void showing()
    {
        SSaver1::Program.RunMode = SSaver1::RunModeShow;
        SSaver1::Program.OsFamily = "NT";
        sys->cursorCount = -1;
    }

    // The show of the 95 family with its password flag set; the check
    // answers `answer`.
    void as95WithPassword(std::int32_t answer)
    {
        SSaver1::Program.OsFamily = "95";
        SSaver1::Program.UsePassword = 1;
        sys->passwordAnswer = answer;
    }

    const std::unique_ptr<platform::FakePlatform> sys = std::make_unique<platform::FakePlatform>();
};
