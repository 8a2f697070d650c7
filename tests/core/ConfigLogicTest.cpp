/*
 * Drives the settings dialog's logic against a fake view and a fake platform. The stored music
 * option opens as the check box's state. OK writes the box back and ends; Cancel ends without
 * writing. The link opens an address for the dialog's window. Entries the box cannot hold make the
 * load throw a numbered error and leave the stored text untouched.
 */
#include "core/CheckBoxValue.h"
#include "core/frmConfig.h"
#include "tests/fakes/CoreFixture.h"

#include <optional>

namespace korimbo {

using namespace core;
using namespace fakes;

namespace {

class FakeConfigView final : public core::ConfigView {
public:
    std::int16_t value = core::Unchecked;
    bool enabled = false;

    std::int16_t MusicValue() override { return value; }
    // Passes through CheckBoxValue, so the dialog cannot set a value the real box would refuse;
    // the last test shows -1, 3 and 255 throwing.
    void SetMusicValue(std::int16_t newValue) override { value = core::CheckBoxValue(newValue); }
    void EnableMusic() override { enabled = true; }
    // A fixed handle, so the link test can check that the address was opened for this window.
    WindowId Handle() override { return 0x800; }
};

class ConfigLogic : public CoreFixture {
protected:
    static std::string musicKey() { return FakePlatform::settingKey("korimbo screensaver", "options", "music"); }
    void store(std::string text) { sys->settings[musicKey()] = std::move(text); }
    std::string stored() const { return sys->settings.at(musicKey()); }

    FakeConfigView view;
    core::frmConfig dialog { view };
};

TEST_F(ConfigLogic, TheStoredOptionOpensAsTheBoxsStateAndOkWritesIt)
{
    struct Row {
        const char* stored; // null: nothing stored
        std::int16_t opensAs;
        std::int16_t userSets; // -1: leaves the box alone
        const char* written;
    };
    // Nothing stored opens checked. "2" and "1.5" both open grayed, and OK then writes them as
    // "0". The padded " &H1 " opens checked and is written back as "1".
    const Row rows[] = {
        { nullptr, core::Checked, -1, "1" },
        { "0", core::Unchecked, core::Checked, "1" },
        { "1", core::Checked, core::Unchecked, "0" },
        { "2", core::Grayed, -1, "0" },
        { " &H1 ", core::Checked, -1, "1" },
        { "1.5", core::Grayed, -1, "0" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored ? row.stored : "nothing stored");
        // Only the settings and calls are cleared per row. The dialog and view are reused, so each
        // row's Form_Load must set the box anew.
        sys->settings.clear();
        sys->calls.clear();
        if (row.stored)
            store(row.stored);
        dialog.Form_Load();
        EXPECT_EQ(row.opensAs, view.value);
        EXPECT_TRUE(view.enabled);
        if (row.userSets >= 0)
            view.value = row.userSets;
        dialog.btnOK_Click();
        EXPECT_EQ((std::vector<std::string> { std::string("WriteSetting(") + row.written + ")", "EndNow" }), sys->calls);
        EXPECT_EQ(row.written, stored());
    }
}

TEST_F(ConfigLogic, AnEntryTheBoxCannotHoldFailsTheLoad)
{
    // Each entry with the error number the load must throw. "2.6" fails with the same number as
    // "3", while "1.5" loads as grayed in the table above.
    const std::pair<const char*, std::int32_t> rows[] = {
        { "3", 380 }, { "-1", 380 }, { "40000", 6 }, { "abc", 13 }, { "", 13 }, { "2.6", 380 },
    };
    for (const auto& [text, error] : rows) {
        store(text);
        try {
            dialog.Form_Load();
            ADD_FAILURE() << text << " was loaded";
        } catch (const RuntimeError& failure) {
            EXPECT_EQ(error, failure.number()) << text;
        }
        EXPECT_EQ(text, stored()) << "nothing is written";
    }
}

TEST_F(ConfigLogic, CancelEndsWithoutWriting)
{
    store("1");
    dialog.Form_Load();
    view.value = core::Unchecked;
    dialog.btnCancel_Click();
    EXPECT_EQ(std::vector<std::string> { "EndNow" }, sys->calls);
    EXPECT_EQ("1", stored());
}

TEST_F(ConfigLogic, TheLinkOpensOurAddressForTheDialog)
{
    dialog.Label2_Click();
    EXPECT_EQ(std::vector<std::string> { "OpenAddress(https://korimbo.example.org/)" }, sys->calls);
    EXPECT_EQ(0x800u, sys->addressOwner);
}

TEST(CheckBoxValue, OnlyZeroToTwoAndAClickNeverGrays)
{
    for (const std::int16_t value : { -1, 3, 255 }) {
        try {
            core::CheckBoxValue(value);
            ADD_FAILURE() << value << " was accepted";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(380, error.number()) << value;
        }
    }
    const std::pair<std::int16_t, std::int16_t> clicks[] = {
        { core::Unchecked, core::Checked }, { core::Checked, core::Unchecked }, { core::Grayed, core::Checked } };
    for (const auto& [before, after] : clicks) {
        EXPECT_EQ(before, core::CheckBoxValue(before));
        EXPECT_EQ(after, core::ClickedValue(before)) << before;
    }
}

}

}
