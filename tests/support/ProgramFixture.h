#pragma once

// Each test starts the program afresh: a fresh program state, no windows, and a new
// fake system that the test can shape before it calls into the program.

#include "SSaver1/SSaver1.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

class ProgramFixture : public testing::Test {
protected:
    ProgramFixture()
    {
        auto fake = std::make_unique<platform::FakePlatform>();
        sys = fake.get();
        SSaver1::InstallPlatform(std::move(fake));
        SSaver1::Program = {};
    }

    ~ProgramFixture() override
    {
        SSaver1::UnloadAll();
        SSaver1::InstallPlatform(nullptr);
        SSaver1::Program = {};
    }

    // Plays the 95 family with the password flag stored as `flag`.
    void play95(const QByteArray& flag, std::uint32_t type = platform::REG_SZ)
    {
        sys->platformId = platform::VER_PLATFORM_WIN32_WINDOWS;
        sys->registry["Control Panel\\Desktop"]["ScreenSaveUsePassword"] = { type, flag };
    }

    platform::FakePlatform* sys = nullptr;
};
