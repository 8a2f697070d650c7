#pragma once

// Settings mode started as the command line starts it, on the fake system,
// with the stored Music entry shaped by the test.

#include "linux/frmConfig/CaptionFrame.h"
#include "linux/frmConfig/CheckBox.h"
#include "linux/frmConfig/LinkLabel.h"
#include "linux/frmConfig/frmConfigWindow.h"
#include "tests/linux/unit/ProgramFixture.h"
#include "tests/linux/unit/Controls.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace korimbo {

class ConfigFixture : public ProgramFixture {
protected:
    static std::string musicKey(std::string_view application)
    {
        return fakes::FakePlatform::settingKey(application, "Options", "Music");
    }

    // Forgets every window, call and stored entry, for the next row of a table.
    void restart()
    {
        forms.UnloadAll();
        core::Program = {};
        sys->calls.clear();
        sys->settings.clear();
    }

    void store(const std::string& text) { sys->settings[musicKey(core::DialogApplication)] = text; }

    // What the show would read.
    std::optional<std::string> stored() const
    {
        const auto entry = sys->settings.find(musicKey(core::ShowApplication));
        return entry == sys->settings.end() ? std::nullopt : std::optional(entry->second);
    }

    // Runs `korimbo /c`; the dialog when it opened, active, else null.
    qt::frmConfigWindow* openSettings()
    {
        sys->command = "/c";
        core::Main(forms);
        if (!forms.IsLoaded<qt::frmConfigWindow>() || !forms.Config().isVisible())
            return nullptr;
        qt::frmConfigWindow& dialog = forms.Config();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        return &dialog;
    }

    // A click on the box itself, where the user would aim.
    static void clickBox(qt::frmConfigWindow& dialog)
    {
        QTest::mouseClick(chkPlaySound(dialog), Qt::LeftButton, {}, QPoint(chkPlaySound(dialog)->height() / 2,
            chkPlaySound(dialog)->height() / 2));
    }

    // A key pressed with the focus where it is, as the keyboard sends it.
    static void pressKey(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
};

}
