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

class ConfigFixture : public ProgramFixture {
protected:
    static std::string musicKey(std::string_view application)
    {
        return platform::FakePlatform::settingKey(application, "Options", "Music");
    }

    // Forgets every window, call and stored entry, for the next row of a table.
    void restart()
    {
        forms.UnloadAll();
        SSaver1::Program = {};
        sys->calls.clear();
        sys->settings.clear();
    }

    void store(const std::string& text) { sys->settings[musicKey(SSaver1::DialogApplication)] = text; }

    // What the show would read.
    std::optional<std::string> stored() const
    {
        const auto entry = sys->settings.find(musicKey(SSaver1::ShowApplication));
        return entry == sys->settings.end() ? std::nullopt : std::optional(entry->second);
    }

    // Runs `korimbo /c`; the dialog when it opened, active, else null.
    frmConfigWindow* openSettings()
    {
        sys->command = "/c";
        SSaver1::Main(forms);
        if (!forms.IsLoaded<frmConfigWindow>() || !forms.Config().isVisible())
            return nullptr;
        frmConfigWindow& dialog = forms.Config();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        return &dialog;
    }

    // A click on the box itself, where the user would aim.
    static void clickBox(frmConfigWindow& dialog)
    {
        QTest::mouseClick(chkPlaySound(dialog), Qt::LeftButton, {}, QPoint(chkPlaySound(dialog)->height() / 2,
            chkPlaySound(dialog)->height() / 2));
    }

    // A key pressed with the focus where it is, as the keyboard sends it.
    static void pressKey(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
};
