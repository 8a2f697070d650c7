/*
 * Tests RegistrySettingsStore by writing and reading through it while checking the raw registry
 * through TestRegistry, which empties the tests' key before and after each test. The tests cover
 * names that ignore case, UTF-8 text held as UTF-16, defaults for missing text, and a write that
 * fails, throws and leaves the old value.
 */
#include "TestRegistry.h"
#include "core/RuntimeError.h"
#include "windows/platform/RegistrySettingsStore.h"
#include "windows/platform/Utf16.h"

#include <windows.h>

#include <sddl.h>

#include <gtest/gtest.h>

namespace korimbo {

using win32::RegistrySettingsStore;

namespace {

const std::string App = TestRegistry::Application;

TEST(RegistrySettingsStore, WritesPersistAndNamesIgnoreCase)
{
    TestRegistry registry;
    RegistrySettingsStore store;
    EXPECT_EQ("1", store.ReadSetting(App, "Options", "Music", "1"));
    store.WriteSetting(App, "Options", "Music", "0");
    // A second store reads what the first wrote, with every name in another case, so the value
    // outlives the store and names match whatever their case.
    EXPECT_EQ("0", RegistrySettingsStore().ReadSetting("KORIMBO windows tests", "options", "MUSIC", "1"));
    store.WriteSetting("korimbo Windows Tests", "OPTIONS", "music", "1");
    EXPECT_EQ("1", store.ReadSetting(App, "Options", "Music", "0"));
    EXPECT_EQ(L"1", registry.text("Options", "Music")) << "one value, under the first spelling";
}

TEST(RegistrySettingsStore, TextIsUtf8HereAndUtf16InTheRegistry)
{
    TestRegistry registry;
    RegistrySettingsStore store;
    struct Row {
        const char* name;
        std::string text;
        std::wstring stored;
    };
    const Row rows[] = {
        { "accents", "Grüße", L"Grüße" },
        { "beyond the basic plane", "日本 🎵", L"日本 🎵" },
        { "empty is a value, not a missing one", "", L"" },
        { "long", std::string(5000, 'x'), std::wstring(5000, L'x') },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The section and value names carry non-ASCII letters too, so names go through the same
        // conversion as the text.
        store.WriteSetting(App, "Optionen ä", "Musik ü", row.text);
        EXPECT_EQ(row.stored, registry.text("Optionen ä", "Musik ü"));
        EXPECT_EQ(row.text, store.ReadSetting(App, "Optionen ä", "Musik ü", "default"));
    }
    // A value put there from outside as UTF-16 comes back from the store as UTF-8.
    registry.setText("Options", "Written", L"von außen");
    EXPECT_EQ("von außen", store.ReadSetting(App, "Options", "Written", ""));
}

TEST(RegistrySettingsStore, MissingTextReadsAsTheDefault)
{
    TestRegistry registry;
    registry.setText("Options", "Other", L"x");
    registry.setNumber("Options", "Number", 1);
    const std::pair<const char*, const char*> rows[] = {
        { "Nowhere", "Music" }, // no key
        { "Options", "Music" }, // no value
        { "Options", "Number" }, // no text
    };
    // Each case must give back the default "1" rather than throw.
    for (const auto& [section, key] : rows)
        EXPECT_EQ("1", RegistrySettingsStore().ReadSetting(App, section, key, "1")) << section << " " << key;
}

// A key of the tests' registry whose own rights let everyone read it and no
// one write to it until the object goes, when it is opened to all so that it
// can be removed; its owner may always change its rights.
class ReadOnlyKey final {
public:
    // The key must already exist, since setRights opens rather than creates it; SubKey gives the
    // same path the store writes under, so the lock falls on the section the test wrote.
    explicit ReadOnlyKey(const std::string& section)
        : m_subKey(win32::ToUtf16(TestRegistry::SubKey(section)))
    {
        setRights(L"D:P(A;;KR;;;WD)");
    }
    ~ReadOnlyKey() { setRights(L"D:P(A;;KA;;;WD)"); }

private:
    void setRights(const wchar_t* rights) const
    {
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        // An ASSERT in a void helper returns from setRights only, not from the test, so a failed
        // step leaves the key's rights as they were and the test runs on.
        ASSERT_TRUE(
            ::ConvertStringSecurityDescriptorToSecurityDescriptorW(rights, SDDL_REVISION_1, &descriptor, nullptr));
        HKEY key = nullptr;
        // Asking only for WRITE_DAC is what lets the destructor reopen the key after its rights
        // deny writing.
        ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER, m_subKey.c_str(), 0, WRITE_DAC, &key));
        EXPECT_EQ(ERROR_SUCCESS, ::RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor));
        ::RegCloseKey(key);
        ::LocalFree(descriptor);
    }

    std::wstring m_subKey;
};

TEST(RegistrySettingsStore, FailedWritesThrowAndKeepTheOldValue)
{
    TestRegistry registry;
    RegistrySettingsStore store;
    store.WriteSetting(App, "Locked", "Music", "0");
    // Declared after registry, so it is destroyed first and opens the key to all before
    // TestRegistry deletes the tree.
    const ReadOnlyKey locked("Locked");
    try {
        store.WriteSetting(App, "Locked", "Music", "1");
        ADD_FAILURE() << "the write did not fail";
    } catch (const core::RuntimeError& error) {
        // Only the number is checked; the read below shows the failed write left "0" in place.
        EXPECT_EQ(75, error.number());
    }
    EXPECT_EQ("0", store.ReadSetting(App, "Locked", "Music", "1"));
}

}

}
