#pragma once

// Each test starts the program's logic afresh: a fresh program state and a
// new fake system that the test can shape before it calls into the logic.

#include "core/SSaver1.h"
#include "support/FakePlatform.h"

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
    void play95(const std::string& flag, std::uint32_t type = platform::REG_SZ)
    {
        sys->platformId = platform::VER_PLATFORM_WIN32_WINDOWS;
        sys->registry["Control Panel\\Desktop"]["ScreenSaveUsePassword"] = { type, flag };
    }

    const std::unique_ptr<platform::FakePlatform> sys = std::make_unique<platform::FakePlatform>();
};
