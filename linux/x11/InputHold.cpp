#include "linux/x11/InputHold.h"

#include "linux/x11/ToolkitX11.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace korimbo::qt {

namespace {

using namespace std::chrono_literals;

// A window manager maps the window a moment after we ask, and a menu of
// another program lets go of its grab once closed.
constexpr auto RetryInterval = 50ms;
constexpr int Tries = 40;
// How long a key held down may keep the program waiting once the show has
// gone; a key held longer repeats into the next window as it would anyway.
constexpr auto KeyReleaseBound = 5s;
constexpr auto KeyPollInterval = 10ms;
constexpr std::uint16_t PointerEvents
    = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;

template <class Reply>
bool granted(Reply* reply)
{
    const std::unique_ptr<Reply, decltype(&std::free)> owned(reply, &std::free);
    return reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
}

bool grabKeyboard(xcb_connection_t* c, xcb_window_t window)
{
    return granted(xcb_grab_keyboard_reply(c,
        xcb_grab_keyboard(c, 0, window, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC), nullptr));
}

// Events over the program's own windows go to them as usual; over any
// other window they come to the show's.
bool grabPointer(xcb_connection_t* c, xcb_window_t window)
{
    return granted(xcb_grab_pointer_reply(c,
        xcb_grab_pointer(c, 1, window, PointerEvents, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_WINDOW_NONE,
            XCB_CURSOR_NONE, XCB_CURRENT_TIME),
        nullptr));
}

bool anyKeyDown(xcb_connection_t* c)
{
    const std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> reply(
        xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr), &std::free);
    return reply
        && std::any_of(std::begin(reply->keys), std::end(reply->keys), [](std::uint8_t bits) { return bits != 0; });
}

}

InputHold::InputHold()
{
    m_retry.setInterval(RetryInterval);
    m_retry.setSingleShot(true);
    QObject::connect(&m_retry, &QTimer::timeout, [this] { tryGrabs(); });
}

void InputHold::take(QWidget& window)
{
    m_connection = ToolkitX11Connection();
    if (!m_connection)
        return;
    m_window = static_cast<xcb_window_t>(window.winId());
    m_triesLeft = Tries;
    tryGrabs();
}

void InputHold::tryGrabs()
{
    m_keyboard = m_keyboard || grabKeyboard(m_connection, m_window);
    m_pointer = m_pointer || grabPointer(m_connection, m_window);
    if (m_keyboard && m_pointer)
        return;
    if (--m_triesLeft > 0) {
        m_retry.start();
        return;
    }
    std::fprintf(stderr, "korimbo: another program holds the %s; the show runs without it\n",
        !m_keyboard && !m_pointer ? "keyboard and the pointer" : !m_keyboard ? "keyboard" : "pointer");
}

void InputHold::release()
{
    m_retry.stop();
    if (!m_connection)
        return;
    xcb_ungrab_keyboard(m_connection, XCB_CURRENT_TIME);
    xcb_ungrab_pointer(m_connection, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
    m_keyboard = false;
    m_pointer = false;
}

void InputHold::releaseWhenKeysAreUp()
{
    m_retry.stop();
    if (!m_connection || !m_keyboard)
        return;
    // A grab ends with its window's unmapping; the root window stays.
    grabKeyboard(m_connection, xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            xcb_unmap_window(m_connection, static_cast<xcb_window_t>(window->winId()));
    xcb_ungrab_pointer(m_connection, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
    const auto deadline = std::chrono::steady_clock::now() + KeyReleaseBound;
    while (anyKeyDown(m_connection) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(KeyPollInterval);
}

}
