#pragma once

// The program's windows as Qt widgets, for start-up.

#include "core/Forms.h"

class QtForms final : public SSaver1::Forms {
public:
    void ShowScreensaver() override;
    void ShowConfig() override;
    platform::WindowId LoadPreview() override;
    void LimitPreview(core::Size limit) override;
    platform::WindowId LoadHosted() override;
    void StartHosted(core::Size area) override;
    bool AnyWindowShown() override;
    void UnloadAll() override;
};
