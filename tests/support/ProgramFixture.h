#pragma once

// Each test starts the program afresh: zeroed globals, no windows, and a new
// fake system that the test can shape before it calls into the program.

#include "SSaver1/SSaver1.h"
#include "platform/FakePlatform.h"

#include <gtest/gtest.h>

class ProgramFixture : public testing::Test {
protected:
    ProgramFixture()
    {
        auto fake = std::make_unique<platform::FakePlatform>();
        sys = fake.get();
        SSaver1::InstallPlatform(std::move(fake));
        resetGlobals();
    }

    ~ProgramFixture() override
    {
        SSaver1::UnloadAll();
        SSaver1::InstallPlatform(nullptr);
        resetGlobals();
    }

    static void resetGlobals()
    {
        SSaver1::RunMode = 0;
        SSaver1::PlayMusic = 0;
        SSaver1::OsFamily.clear();
        SSaver1::UsePassword = 0;
        SSaver1::SatDirection = 0;
        SSaver1::LastMouseX.reset();
        SSaver1::PreviewHost = 0;
        SSaver1::PreviewRect = {};
        SSaver1::PreviewStyle = 0;
        SSaver1::OsInfo = {};
    }

    // Plays the 95 family with the password flag stored as `flag`.
    void play95(const QByteArray& flag, std::uint32_t type = platform::REG_SZ)
    {
        sys->platformId = platform::VER_PLATFORM_WIN32_WINDOWS;
        sys->registry["Control Panel\\Desktop"]["ScreenSaveUsePassword"] = { type, flag };
    }

    platform::FakePlatform* sys = nullptr;
};
