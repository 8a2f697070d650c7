#pragma once

// The program's windows as start-up sees them, without a toolkit: each
// records what was asked of it.

#include "core/Forms.h"
#include "core/RuntimeError.h"

#include <optional>
#include <string>
#include <vector>

namespace korimbo::fakes {

class FakeForms final : public core::Forms {
public:
    // The window handles LoadPreview and LoadHosted give.
    static constexpr core::WindowId PreviewWindow = 0x500;
    static constexpr core::WindowId HostedWindow = 0x600;

    // Whether the dialog's load step fails.
    bool configFails = false;
    // Why this front end cannot show inside a host's window; none: it can.
    std::optional<std::string> hostedRefusal;

    // The windows shown, in order: "frmScreensaver", "frmConfig", "frmHosted".
    std::vector<std::string> shown;
    bool previewLoaded = false;
    std::optional<core::Size> previewLimit;
    std::optional<core::Size> hostedArea;
    bool hostedLoaded = false;

    void ShowScreensaver() override { shown.push_back("frmScreensaver"); }
    void ShowConfig() override
    {
        if (configFails)
            throw core::RuntimeError::InvalidProcedureCall();
        shown.push_back("frmConfig");
    }
    core::WindowId LoadPreview() override
    {
        previewLoaded = true;
        return PreviewWindow;
    }
    void LimitPreview(core::Size limit) override { previewLimit = limit; }
    std::optional<std::string> HostedRefusal() override { return hostedRefusal; }
    core::WindowId LoadHosted() override
    {
        hostedLoaded = true;
        return HostedWindow;
    }
    void StartHosted(core::Size area) override
    {
        hostedArea = area;
        shown.push_back("frmHosted");
    }
    bool AnyWindowShown() override { return !shown.empty(); }
    void UnloadAll() override { *this = FakeForms(); }
};

}
