/*
 * Drives the configuration dialog of the program's /c run with real Windows input and messages,
 * against a fake platform that records its calls and a settings store kept in the tests' own
 * corner of the registry. The fixture installs the fake and TestCornerStore as the platform's
 * seams. open() runs core::Main afresh, so each case starts from a reset program state. The
 * keyboard and mouse helpers send input with SendInput and then settle the thread's queue, so
 * every check reads the dialog only after it has handled that input. The cases cover the dialog's
 * style and placement at two resolutions, its texts and colours, its tab order and default button,
 * the stored music value, its keys, and its link.
 */
#include "MessageLoop.h"
#include "TestRegistry.h"
#include "core/CheckBoxValue.h"
#include "core/ConfigLayout.h"
#include "core/ConfigTexts.h"
#include "core/SSaver1.h"
#include "tests/fakes/FakePlatform.h"
#include "windows/Win32Forms.h"
#include "windows/frmConfig/ConfigControls.h"
#include "windows/frmConfig/frmConfigWindow.h"
#include "windows/gui/Picture.h"
#include "windows/platform/RegistrySettingsStore.h"
#include "windows/platform/Utf16.h"
#include "windows/platform/WindowHandle.h"
#include "windows/resources/ResourceIds.h"

#include <windows.h>

#include <objbase.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korimbo {

using namespace win32;

namespace {

using core::RuntimeError;
namespace Id = win32::ConfigControls;

// This is the fake's record of the message box that core::Main shows instead of the dialog when
// the stored music entry is one the check box cannot hold.
const std::string NoOptions = "MsgBox(This screensaver has no configuration options|SCRNSAVE:Korimbo)";

// The program's settings store in the tests' corner of the registry, each
// application a key below it.
class TestCornerStore final : public core::SettingsStore {
public:
    // Each read and write goes to the registry store with the application moved below
    // TestRegistry::Application, so the program under test touches only the tests' corner.
    std::string ReadSetting(const std::string& application, const std::string& section, const std::string& key,
        const std::string& defaultValue) override
    {
        return m_store.ReadSetting(below(application), section, key, defaultValue);
    }

    void WriteSetting(const std::string& application, const std::string& section, const std::string& key,
        const std::string& value) override
    {
        m_store.WriteSetting(below(application), section, key, value);
    }

private:
    // For an application A, this gives TestRegistry::Application, a backslash, then A.
    static std::string below(const std::string& application)
    {
        return std::string(TestRegistry::Application) + '\\' + application;
    }

    win32::RegistrySettingsStore m_store;
};

// The registry, the captions and the window texts are all UTF-16, while the core's texts are
// UTF-8.
std::wstring wide(std::string_view text) { return win32::ToUtf16(text); }

// Converts edges to a position and a size: left 3 and right 413 give width 410.
core::Rect toRect(const RECT& box) { return { box.left, box.top, box.right - box.left, box.bottom - box.top }; }

// Where a control stands in its container's client area.
core::Rect placeOf(::HWND control)
{
    // GetWindowRect gives screen coordinates. Mapping both corners into the parent's client area
    // makes the result comparable with layout boxes, which are relative to their container.
    RECT box;
    ::GetWindowRect(control, &box);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&box), 2);
    return toRect(box);
}

// A client rectangle always starts at 0,0, so its right and bottom edges are the width and the
// height.
core::Size clientSize(::HWND window)
{
    RECT box;
    ::GetClientRect(window, &box);
    return { box.right, box.bottom };
}

// Texts longer than 255 characters come back cut, which is enough for every text compared here.
std::wstring textOf(::HWND window)
{
    wchar_t text[256] {};
    ::GetWindowTextW(window, text, 256);
    return text;
}

// Reads the font the control was given through WM_GETFONT. A negative lfHeight is the characters'
// height without internal leading, which is how the tests compare it.
LOGFONTW fontOf(::HWND control)
{
    LOGFONTW description {};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)), sizeof description, &description);
    return description;
}

SIZE textSize(::HWND control, const std::wstring& text)
{
    // Measures on the screen's DC with the control's font selected, then restores the previous
    // font before releasing the DC.
    const HDC screen = ::GetDC(nullptr);
    const HGDIOBJ before = ::SelectObject(screen, reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size {};
    ::GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(screen, before);
    ::ReleaseDC(nullptr, screen);
    return size;
}

// BM_GETCHECK answers 0, 1 or 2 for unchecked, checked or grayed, and that answer is compared with
// core's check values.
std::int16_t checkOf(::HWND box) { return static_cast<std::int16_t>(::SendMessageW(box, BM_GETCHECK, 0, 0)); }

// BS_TYPEMASK leaves only the button kind, which tells the default push button from an ordinary
// one.
LONG buttonType(::HWND button) { return ::GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK; }

// How many of a control's pixels are `colour`, as it draws itself into a
// bitmap of its own.
int pixelsOf(::HWND control, COLORREF colour)
{
    // WM_PRINTCLIENT makes the control paint itself into a memory DC, so the count does not depend
    // on what covers it on screen.
    const core::Size size = clientSize(control);
    void* bits = nullptr;
    // The pixels are read below as one 32-bit word each, width times height of them, from the bits
    // that ScreenBitmap hands back.
    const HBITMAP bitmap = win32::ScreenBitmap({ size.width, size.height }, bits);
    const HDC canvas = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ before = ::SelectObject(canvas, bitmap);
    ::SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas), PRF_CLIENT | PRF_ERASEBKGND);
    ::GdiFlush();
    // A bitmap's pixel is 0x00RRGGBB, a COLORREF 0x00BBGGRR.
    const std::uint32_t wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    const auto* pixel = static_cast<const std::uint32_t*>(bits);
    int count = 0;
    // The top byte is masked off, so only the colour counts.
    for (int index = 0; index < size.width * size.height; ++index)
        count += (pixel[index] & 0xFFFFFF) == wanted;
    ::SelectObject(canvas, before);
    ::DeleteDC(canvas);
    ::DeleteObject(bitmap);
    return count;
}

enum class Key { Tab, ShiftTab, Enter, Space, Escape };

INPUT keyInput(WORD key, DWORD flags)
{
    INPUT input {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = flags;
    return input;
}

INPUT buttonInput(DWORD flags)
{
    INPUT input {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    return input;
}

void send(std::vector<INPUT> inputs)
{
    // SendInput returns how many events it inserted, so a lower count means some of the input
    // never reached the queue.
    ASSERT_EQ(inputs.size(), ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)));
}

// Runs the thread's messages until the input sent so far, and what it
// posted, have all been handled.
void settle()
{
    // The high word of GetQueueStatus lists the kinds of input still waiting. Once it is zero,
    // every sent event has been taken, and posted messages are then run.
    ASSERT_TRUE(RunMessagesUntil([] { return HIWORD(::GetQueueStatus(QS_INPUT)) == 0; }));
    ASSERT_TRUE(RunPostedMessages());
}

// Keys pressed and released, as the keyboard sends them to the window with
// the focus.
void press(const std::vector<Key>& keys)
{
    // The queue settles after each key, so a focus change caused by one key has happened before
    // the next key is sent.
    for (const Key key : keys) {
        switch (key) {
        case Key::Tab:
            send({ keyInput(VK_TAB, 0), keyInput(VK_TAB, KEYEVENTF_KEYUP) });
            break;
        case Key::ShiftTab:
            // Shift is held around the whole Tab press and released last.
            send({ keyInput(VK_SHIFT, 0), keyInput(VK_TAB, 0), keyInput(VK_TAB, KEYEVENTF_KEYUP),
                keyInput(VK_SHIFT, KEYEVENTF_KEYUP) });
            break;
        case Key::Enter:
            send({ keyInput(VK_RETURN, 0), keyInput(VK_RETURN, KEYEVENTF_KEYUP) });
            break;
        case Key::Space:
            send({ keyInput(VK_SPACE, 0), keyInput(VK_SPACE, KEYEVENTF_KEYUP) });
            break;
        case Key::Escape:
            send({ keyInput(VK_ESCAPE, 0), keyInput(VK_ESCAPE, KEYEVENTF_KEYUP) });
            break;
        }
        settle();
    }
}

POINT centreOf(::HWND window)
{
    RECT box;
    ::GetWindowRect(window, &box);
    return { (box.left + box.right) / 2, (box.top + box.bottom) / 2 };
}

// The left button pressed at `down` and released at `up`, in screen
// coordinates.
void drag(POINT down, POINT up)
{
    ::SetCursorPos(down.x, down.y);
    // The press and the release are sent and settled separately, with the cursor moved in between,
    // so the control under the press sees the release happen at the second point.
    send({ buttonInput(MOUSEEVENTF_LEFTDOWN) });
    settle();
    ::SetCursorPos(up.x, up.y);
    send({ buttonInput(MOUSEEVENTF_LEFTUP) });
    settle();
}

// A click is a drag whose two ends are the same point.
void click(::HWND window) { drag(centreOf(window), centreOf(window)); }

class ConfigDialog : public ::testing::Test {
protected:
    // Runs before each test; the fields are already built when this body runs, so seams refers to
    // a live fake and a live store.
    ConfigDialog()
    {
        // The logo is decoded through COM.
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // This is the command the fake platform gives the program, so that core::Main takes its
        // configuration path.
        fake.command = "/c";
        core::InstallPlatform(&seams);
    }

    ~ConfigDialog() override
    {
        // Windows are unloaded before the platform is removed, the reverse of the order used to
        // set it up.
        forms.UnloadAll();
        core::InstallPlatform(nullptr);
        ::CoUninitialize();
    }

    static std::string musicSection(std::string_view application) { return std::string(application) + "\\Options"; }

    // Tests write with the dialog's application name and read back with the show's, so they hold
    // only while both names lead to the same key.
    void store(const std::wstring& text) const
    {
        registry.setText(musicSection(core::DialogApplication), "Music", text);
    }

    // What the show would read.
    std::optional<std::wstring> stored() const
    {
        return registry.text(musicSection(core::ShowApplication), "Music");
    }

    // Runs `Korimbo.scr /c` afresh; the dialog when it was shown, else null.
    ::HWND open()
    {
        // Any dialog left from an earlier row is unloaded, and core::Program is reset, so each
        // call sees the state a new process would have.
        forms.UnloadAll();
        core::Program = {};
        core::Main(forms);
        // A window is looked for by its caption only if the forms report one shown, so a run that
        // shows nothing gives null.
        dialog = forms.AnyWindowShown() ? ::FindWindowW(nullptr, wide(core::ConfigTexts::Caption).c_str()) : nullptr;
        return dialog;
    }

    // A control of the dialog, at any depth, by its number.
    ::HWND control(int id) const
    {
        // EnumChildWindows walks all descendants, so controls inside the frames are found as well;
        // the walk stops at the first match.
        struct Search {
            int id;
            ::HWND found;
        } search { id, nullptr };
        ::EnumChildWindows(
            dialog,
            [](::HWND child, LPARAM context) -> BOOL {
                auto& search = *reinterpret_cast<Search*>(context);
                if (::GetDlgCtrlID(child) != search.id)
                    return TRUE;
                search.found = child;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        // EXPECT rather than ASSERT, so a missing control fails the check but the test goes on
        // with null.
        EXPECT_NE(nullptr, search.found) << "no control " << id;
        return search.found;
    }

    // Tells the dialog that its monitor's resolution is now `dpi`, as the
    // system does when it moves to another monitor.
    void changeDpi(UINT dpi) const
    {
        // The suggested rectangle is the dialog's current one, so only the dialog's own handling
        // of the message decides its new size.
        RECT suggested;
        ::GetWindowRect(dialog, &suggested);
        ::SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    }

    TestRegistry registry;
    fakes::FakePlatform fake;
    TestCornerStore corner;
    // Declared after fake and corner because it holds references to both; forms, declared after
    // it, is destroyed before them.
    core::Platform seams { fake, corner, fake, fake, fake, fake };
    Win32Forms forms;
    ::HWND dialog = nullptr;
};

TEST_F(ConfigDialog, OpensAsAFixedDialogOffTheTaskBarCentredAndActiveWithOkFocused)
{
    ASSERT_NE(nullptr, open());
    EXPECT_TRUE(fake.calls.empty()) << fake.callList();
    EXPECT_EQ(wide(core::ConfigTexts::Caption), textOf(dialog));
    EXPECT_EQ(core::ConfigLayout::ClientPixels(), clientSize(dialog));

    const LONG style = ::GetWindowLongW(dialog, GWL_STYLE);
    for (const LONG present : { WS_CAPTION, WS_SYSMENU })
        EXPECT_EQ(present, style & present) << std::hex << present;
    for (const LONG absent : { WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX, WS_CHILD })
        EXPECT_EQ(0, style & absent) << std::hex << absent;
    // The task bar lists windows without an owner, and those that ask.
    const ::HWND owner = ::GetWindow(dialog, GW_OWNER);
    // A hidden owner and no WS_EX_APPWINDOW keep the dialog off the task bar.
    EXPECT_NE(nullptr, owner);
    EXPECT_FALSE(::IsWindowVisible(owner));
    EXPECT_EQ(0, ::GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    const HICON icon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_KORIMBO));
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ(icon, reinterpret_cast<HICON>(::GetClassLongPtrW(dialog, GCLP_HICON)));

    MONITORINFO primary {};
    primary.cbSize = sizeof primary;
    ::GetMonitorInfoW(::MonitorFromPoint({ 0, 0 }, MONITOR_DEFAULTTOPRIMARY), &primary);
    RECT outer;
    ::GetWindowRect(dialog, &outer);
    // Sums are compared rather than halves, so no rounding is needed: a difference of 2 in the sum
    // is one pixel off centre.
    EXPECT_LE(std::abs((outer.left + outer.right) - (primary.rcWork.left + primary.rcWork.right)), 2);
    EXPECT_LE(std::abs((outer.top + outer.bottom) - (primary.rcWork.top + primary.rcWork.bottom)), 2);

    EXPECT_TRUE(::IsWindowVisible(dialog));
    EXPECT_EQ(dialog, ::GetForegroundWindow());
    EXPECT_EQ(dialog, ::GetActiveWindow());
    // The dialog opens with the focus on OK, which is also the default button.
    EXPECT_EQ(control(Id::btnOK), ::GetFocus());
    EXPECT_EQ(BS_DEFPUSHBUTTON, buttonType(control(Id::btnOK)));
    EXPECT_EQ(BS_PUSHBUTTON, buttonType(control(Id::btnCancel)));
    EXPECT_EQ(BS_3STATE, buttonType(control(Id::chkPlaySound)));
    EXPECT_TRUE(::IsWindowEnabled(control(Id::chkPlaySound)));
}

TEST_F(ConfigDialog, ControlsStandWhereTheirTwipsSayAtEachResolution)
{
    struct Row {
        Id::Id id;
        std::optional<Id::Id> container;
        core::ConfigLayout::Box box;
        // Worked out by hand at 144 dpi, halves rounded away from zero.
        core::Rect at144;
    };
    const Row rows[] = {
        { Id::Picture1, std::nullopt, core::ConfigLayout::Picture1, { 3, 9, 410, 227 } },
        { Id::Frame1, std::nullopt, core::ConfigLayout::Frame1, { 5, 239, 410, 62 } },
        { Id::chkPlaySound, Id::Frame1, core::ConfigLayout::chkPlaySound, { 14, 26, 161, 21 } },
        { Id::Frame2, std::nullopt, core::ConfigLayout::Frame2, { 5, 305, 410, 213 } },
        { Id::Label1, Id::Frame2, core::ConfigLayout::Label1, { 14, 24, 359, 69 } },
        { Id::Label5, Id::Frame2, core::ConfigLayout::Label5, { 14, 158, 363, 42 } },
        { Id::btnCancel, std::nullopt, core::ConfigLayout::btnCancel, { 182, 522, 114, 39 } },
        { Id::btnOK, std::nullopt, core::ConfigLayout::btnOK, { 300, 522, 114, 39 } },
    };
    struct Resolution {
        UINT dpi;
        core::Size client;
        // The dialog's font and the link's, their characters' height.
        LONG fontHeight;
        LONG linkFontHeight;
        POINT caption;
        LONG linkGap;
    };
    // The third row returns to 96 dpi, so the places found there must match the first row exactly,
    // with no rounding carried over from 144 dpi.
    const Resolution resolutions[] = {
        { 96, core::ConfigLayout::ClientPixels(), 11, 11, { 9, 65 }, 4 },
        { 144, { 420, 566 }, 16, 17, { 14, 98 }, 6 },
        { 96, core::ConfigLayout::ClientPixels(), 11, 11, { 9, 65 }, 4 },
    };
    ASSERT_NE(nullptr, open());
    for (const Resolution& resolution : resolutions) {
        SCOPED_TRACE(std::to_string(resolution.dpi) + " dpi");
        changeDpi(resolution.dpi);
        EXPECT_EQ(resolution.client, clientSize(dialog));
        for (const Row& row : rows) {
            SCOPED_TRACE("control " + std::to_string(row.id));
            const ::HWND placed = control(row.id);
            // Twips at 96 dpi come from the layout's own conversion, while the 144 dpi places are
            // the hand-worked figures.
            EXPECT_EQ(resolution.dpi == 96 ? row.box.pixels() : row.at144, placeOf(placed));
            // Controls listed with a container must be children of that frame, not of the dialog.
            EXPECT_EQ(row.container ? control(*row.container) : dialog, ::GetParent(placed));
        }

        const LOGFONTW font = fontOf(control(Id::btnOK));
        EXPECT_EQ(std::wstring(L"MS Sans Serif"), font.lfFaceName);
        EXPECT_EQ(-resolution.fontHeight, font.lfHeight);
        for (const Id::Id other : { Id::btnCancel, Id::chkPlaySound, Id::Label1, Id::Label3, Id::Label5 })
            EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageW(control(Id::btnOK), WM_GETFONT, 0, 0)),
                reinterpret_cast<HFONT>(::SendMessageW(control(other), WM_GETFONT, 0, 0)))
                << "control " << other;
        const LOGFONTW link = fontOf(control(Id::Label2));
        EXPECT_EQ(wide(core::ConfigLayout::LinkFontFamily), link.lfFaceName);
        // 8.25 points is 8.25 × 96 / 72 = 11 pixels at 96 dpi, and 8.25 × 144 / 72 = 16.5 pixels
        // at 144 dpi, rounded to 17.
        EXPECT_EQ(-resolution.linkFontHeight, link.lfHeight) << "8.25 points";
        EXPECT_TRUE(link.lfUnderline);
        EXPECT_EQ(FW_NORMAL, link.lfWeight);

        // "Internet:" and the link are as large as their text, the link on
        // the same line clear of "Internet:" and inside its frame.
        const core::Rect caption = placeOf(control(Id::Label3));
        const core::Rect shown = placeOf(control(Id::Label2));
        const SIZE captionText = textSize(control(Id::Label3), wide(core::ConfigTexts::Internet));
        const SIZE linkText = textSize(control(Id::Label2), wide(core::ConfigTexts::ShownAddress));
        EXPECT_EQ((core::Rect { resolution.caption.x, resolution.caption.y, captionText.cx, captionText.cy }), caption);
        EXPECT_EQ(caption.top, shown.top);
        EXPECT_EQ((core::Size { linkText.cx, linkText.cy }), shown.size());
        // 78 is 52 scaled by 144 / 96.
        EXPECT_GE(shown.left, resolution.dpi == 96 ? 52 : 78);
        // The link must start at least linkGap pixels after the end of the "Internet:" label.
        EXPECT_GE(shown.left, caption.left + caption.width + resolution.linkGap);
        EXPECT_LE(shown.left + shown.width, clientSize(control(Id::Frame2)).width);
    }
    // At 96 dpi the logo fills the box inside the sunken border, unscaled.
    const core::Rect logoBox = core::ConfigLayout::Picture1.pixels();
    // The sunken border takes its width on both sides of each dimension.
    const int border = 2 * core::ConfigLayout::PictureBorderPixels;
    const SIZE logo = win32::Picture::Decoded(IDR_LOGO).size();
    EXPECT_EQ((core::Size { logoBox.width - border, logoBox.height - border }), clientSize(control(Id::Picture1)));
    // At 96 dpi the logo's client area equals the decoded image's own size, so the logo is shown
    // unscaled.
    EXPECT_EQ((core::Size { logo.cx, logo.cy }), clientSize(control(Id::Picture1)));
}

TEST_F(ConfigDialog, TextsColoursAndTheLinkCursor)
{
    ASSERT_NE(nullptr, open());
    const std::pair<Id::Id, std::string_view> texts[] = {
        { Id::Frame1, core::ConfigTexts::Options },
        { Id::chkPlaySound, core::ConfigTexts::PlayMusic },
        { Id::Frame2, core::ConfigTexts::CopyrightNotice },
        { Id::Label1, core::ConfigTexts::Credits },
        { Id::Label3, core::ConfigTexts::Internet },
        { Id::Label2, core::ConfigTexts::ShownAddress },
        { Id::Label5, core::ConfigTexts::TrademarkNotice },
        { Id::btnCancel, core::ConfigTexts::Cancel },
        { Id::btnOK, core::ConfigTexts::OK },
    };
    for (const auto& [id, text] : texts)
        EXPECT_EQ(wide(text), textOf(control(id))) << "control " << id;

    // The colours are seen in the controls' own drawing.
    const COLORREF caption = core::ConfigLayout::FrameCaptionColour;
    const COLORREF link = core::ConfigLayout::LinkColour;
    const struct {
        Id::Id id;
        bool hasCaptionColour;
        bool hasLinkColour;
    } colours[] = {
        { Id::Frame1, true, false },
        { Id::Frame2, true, false },
        { Id::Label2, false, true },
        { Id::Label3, false, false },
        { Id::Label1, false, false },
    };
    for (const auto& row : colours) {
        SCOPED_TRACE("control " + std::to_string(row.id));
        // Each frame's caption colour and the link's colour must appear only in the controls
        // listed for them; a count above zero is enough.
        EXPECT_EQ(row.hasCaptionColour, pixelsOf(control(row.id), caption) > 0);
        EXPECT_EQ(row.hasLinkColour, pixelsOf(control(row.id), link) > 0);
    }

    const HCURSOR linkCursor = ::LoadCursorW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDC_LINK));
    ASSERT_NE(nullptr, linkCursor);
    // The link cursor belongs to the link's window class, and the caption beside it keeps a
    // different cursor.
    EXPECT_EQ(linkCursor, reinterpret_cast<HCURSOR>(::GetClassLongPtrW(control(Id::Label2), GCLP_HCURSOR)));
    EXPECT_NE(linkCursor, reinterpret_cast<HCURSOR>(::GetClassLongPtrW(control(Id::Label3), GCLP_HCURSOR)));
}

// Tab order as on Linux; the default border goes with the focus to a push
// button and back to OK from anywhere else.
TEST_F(ConfigDialog, TabAndShiftTabCycleThroughOkLogoCancelAndMusic)
{
    ASSERT_NE(nullptr, open());
    ASSERT_EQ(control(Id::btnOK), ::GetFocus());
    std::vector<Id::Id> order;
    for (const std::string_view name : core::ConfigLayout::TabOrder)
        order.push_back(Id::Named(name));
    // The cycle below is built from TabOrder, and it needs OK first, since OK holds the focus when
    // the dialog opens.
    ASSERT_EQ(Id::btnOK, order.front());
    // Tab round to OK; Shift+Tab round to OK the other way, and on to Cancel.
    const std::size_t count = order.size();
    std::vector<std::pair<Key, Id::Id>> steps;
    // Tab moves one place forward each time and wraps: with count n, step n lands on order[0],
    // which is OK.
    for (std::size_t step = 1; step <= count; ++step)
        steps.emplace_back(Key::Tab, order[step % count]);
    // Shift+Tab walks backwards: step 1 gives order[count - 1] and step count gives order[0]. The
    // walk then goes round again until the last target is Cancel, so the focus is on Cancel for
    // the window switch below.
    for (std::size_t step = 1; step <= count || steps.back().second != Id::btnCancel; ++step)
        steps.emplace_back(Key::ShiftTab, order[(count - step % count) % count]);
    int index = 0;
    for (const auto& [key, focus] : steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        press({ key });
        EXPECT_EQ(control(focus), ::GetFocus());
        // The default border follows the focus only to Cancel; from any other control, OK keeps
        // it.
        const Id::Id defaultButton = focus == Id::btnCancel ? Id::btnCancel : Id::btnOK;
        for (const Id::Id button : { Id::btnOK, Id::btnCancel })
            EXPECT_EQ(button == defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, buttonType(control(button)))
                << "button " << button;
    }
    // Moving the focus around must not write the settings or end the program.
    EXPECT_TRUE(fake.calls.empty()) << fake.callList();

    // The focus comes back to Cancel with the window.
    const ::HWND other = ::CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
        nullptr, nullptr, nullptr);
    ::SetForegroundWindow(other);
    settle();
    // Once the dialog is no longer active, the default border has gone back to OK.
    EXPECT_EQ(BS_DEFPUSHBUTTON, buttonType(control(Id::btnOK))) << "Cancel lost the focus";
    ::SetForegroundWindow(dialog);
    settle();
    EXPECT_EQ(control(Id::btnCancel), ::GetFocus());
    EXPECT_EQ(BS_DEFPUSHBUTTON, buttonType(control(Id::btnCancel)));
    ::DestroyWindow(other);
}

TEST_F(ConfigDialog, ClicksToggleTheBoxAndOkWritesWhatItShows)
{
    struct Row {
        const char* name;
        std::optional<std::wstring> stored;
        std::int16_t opensAs;
        int clicks;
        const wchar_t* written;
    };
    // Stored 2 opens the box grayed. A click on a grayed box checks it, so clicks only ever
    // alternate between checked and unchecked.
    const Row rows[] = {
        { "no entry opens checked and OK writes 1", std::nullopt, core::Checked, 0, L"1" },
        { "0 stays 0", L"0", core::Unchecked, 0, L"0" },
        { "1 cleared by the user writes 0", L"1", core::Checked, 1, L"0" },
        { "0 checked by the user writes 1", L"0", core::Unchecked, 1, L"1" },
        { "1 clicked twice is written unchanged", L"1", core::Checked, 2, L"1" },
        { "2 opens grayed and OK writes 0", L"2", core::Grayed, 0, L"0" },
        { "a click on grayed checks, never grays", L"2", core::Grayed, 1, L"1" },
        { "grayed clicked three times ends checked", L"2", core::Grayed, 3, L"1" },
        { "the usual numeric text: blanks and hex", L" &H1 ", core::Checked, 0, L"1" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.stored)
            store(*row.stored);
        ASSERT_NE(nullptr, open());
        const ::HWND box = control(Id::chkPlaySound);
        EXPECT_EQ(row.opensAs, checkOf(box));
        std::int16_t expected = row.opensAs;
        for (int index = 0; index < row.clicks; ++index) {
            click(box);
            // A grayed start counts as unchecked, so the first click always gives checked.
            expected = expected == core::Checked ? core::Unchecked : core::Checked;
            EXPECT_EQ(expected, checkOf(box)) << "after click " << index + 1;
        }
        // Clicking the box alone writes nothing; only OK writes the setting.
        EXPECT_EQ(row.stored, stored()) << "nothing written before OK";
        fake.calls.clear();
        click(control(Id::btnOK));
        // OK ends the program through the platform's EndNow, and it makes no other platform call.
        EXPECT_EQ(std::vector<std::string> { "EndNow" }, fake.calls);
        EXPECT_EQ(std::optional<std::wstring>(row.written), stored());
        EXPECT_NE(core::Grayed, checkOf(box)) << "the box shows what was written";
    }
}

TEST_F(ConfigDialog, KeysPressTheFocusedButtonOrElseOkAndEscapeDoesNothing)
{
    struct Row {
        const char* name;
        std::function<void()> act;
        // Stored before: 0.
        const wchar_t* written;
        bool ends;
        bool staysOpen;
    };
    const auto keys = [](std::vector<Key> pressed) { return [pressed] { press(pressed); }; };
    // From OK, Tab reaches the logo, Tab Tab reaches Cancel, and Tab Tab Tab or one Shift+Tab
    // reaches the check box. Enter anywhere but on Cancel presses the default OK, which writes
    // what the box shows.
    const Row rows[] = {
        { "Enter on OK", keys({ Key::Enter }), L"0", true, true },
        { "Space on OK", keys({ Key::Space }), L"0", true, true },
        { "Enter on the logo", keys({ Key::Tab, Key::Enter }), L"0", true, true },
        { "Enter on the check box", keys({ Key::ShiftTab, Key::Enter }), L"0", true, true },
        { "Space on the check box checks it, Enter then", keys({ Key::ShiftTab, Key::Space, Key::Enter }), L"1", true,
            true },
        { "Enter on the check box after Cancel", keys({ Key::Tab, Key::Tab, Key::Tab, Key::Enter }), L"0", true, true },
        { "Enter on Cancel", keys({ Key::Tab, Key::Tab, Key::Enter }), nullptr, true, true },
        { "Space on Cancel", keys({ Key::Tab, Key::Tab, Key::Space }), nullptr, true, true },
        { "Cancel clicked", [this] { click(control(Id::btnCancel)); }, nullptr, true, true },
        { "Escape on each control",
            [this] {
                // Escape closes nothing: after three Tabs between the Escapes, the focus has
                // reached the check box, which shows that every key arrived.
                press({ Key::Escape, Key::Tab, Key::Escape, Key::Tab, Key::Escape, Key::Tab, Key::Escape });
                EXPECT_EQ(control(Id::chkPlaySound), ::GetFocus()) << "every key arrived";
            },
            nullptr, false, true },
        // Unloading the window from code leaves the program's loop running.
        { "the close box",
            [this] {
                MSG quit;
                // No quit message may be waiting before the close box is used.
                EXPECT_FALSE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
                ::SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
                // PM_REMOVE takes the quit message out of the queue, so it cannot end the message
                // loop of a later row.
                EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the program's loop ends";
            },
            nullptr, false, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        store(L"0");
        ASSERT_NE(nullptr, open());
        fake.calls.clear();
        row.act();
        EXPECT_EQ(row.ends ? std::vector<std::string> { "EndNow" } : std::vector<std::string> {}, fake.calls);
        // A row without a written value expects the 0 stored before it, left unchanged.
        EXPECT_EQ(std::optional<std::wstring>(row.written ? row.written : L"0"), stored());
        EXPECT_EQ(row.staysOpen, ::IsWindow(dialog) && ::IsWindowVisible(dialog));
    }
}

TEST_F(ConfigDialog, AnEntryTheBoxCannotHoldLeavesTheDialogHidden)
{
    // Each entry is one the box cannot hold: out of range, negative, too large, not a number,
    // empty, fractional, or two numbers.
    const wchar_t* rows[] = { L"3", L"abc", L"-1", L"40000", L"", L"2.6", L"1 1" };
    for (const wchar_t* text : rows) {
        SCOPED_TRACE("stored \"" + win32::FromUtf16(text) + '"');
        store(text);
        fake.calls.clear();
        EXPECT_EQ(nullptr, open());
        EXPECT_EQ(std::vector<std::string> { NoOptions }, fake.calls);
        EXPECT_EQ(std::optional<std::wstring>(text), stored()) << "nothing is written";

        // Showing the window directly, without core::Main, raises RuntimeError for the same entry
        // and leaves the window hidden.
        frmConfigWindow direct;
        EXPECT_THROW(direct.Show(), RuntimeError);
        EXPECT_FALSE(::IsWindowVisible(direct.hwnd()));
    }
}

TEST_F(ConfigDialog, TheLinkOpensOurAddressOnAClickThatStartsAndEndsOnIt)
{
    ASSERT_NE(nullptr, open());
    const std::string opened = "OpenAddress(https://korimbo.example.org/)";
    const POINT onLink = centreOf(control(Id::Label2));
    const POINT offLink = centreOf(control(Id::Label3));
    const struct {
        const char* name;
        POINT down;
        POINT up;
        bool opens;
    } rows[] = {
        { "a click on the link", onLink, onLink, true },
        { "pressed on the link, released off it", onLink, offLink, false },
        { "pressed off the link, released on it", offLink, onLink, false },
        { "a click on its caption", offLink, offLink, false },
        { "a click on the credits", centreOf(control(Id::Label1)), centreOf(control(Id::Label1)), false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fake.calls.clear();
        // The owner is reset so that a value left from an earlier row cannot pass for this row's.
        fake.addressOwner = 0;
        drag(row.down, row.up);
        EXPECT_EQ(row.opens ? std::vector<std::string> { opened } : std::vector<std::string> {}, fake.calls);
        // The address must be opened with the dialog as its owner, given as the platform's system
        // value for the handle.
        EXPECT_EQ(row.opens ? win32::FromSystem(dialog) : 0, fake.addressOwner);
        EXPECT_TRUE(::IsWindowVisible(dialog));
    }
}

}

}
