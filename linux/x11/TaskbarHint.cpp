/*
 * Asks an X11 window manager to leave a window out of task bars and pagers by sending one EWMH
 * state message to the root window; without an X11 connection from the toolkit it does nothing.
 */
#include "linux/x11/TaskbarHint.h"

#include "linux/x11/ToolkitX11.h"

#include <QWidget>

#include <cstdlib>
#include <cstring>

namespace korimbo::qt {

namespace {

// EWMH codes: add the listed states, on behalf of an ordinary application.
constexpr std::uint32_t NetWmStateAdd = 1;
constexpr std::uint32_t SourceApplication = 1;

// Interns `name`, creating the atom when the server lacks it; XCB_ATOM_NONE when no reply comes.
xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    auto* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t result = reply->atom;
    std::free(reply);
    return result;
}

}

// A mapped window's state is changed through a message to the root window
// (EWMH); Qt rewrites the property itself whenever it maps the window.
void SkipTaskbar(QWidget& window)
{
    xcb_connection_t* c = ToolkitX11Connection();
    if (!c)
        return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;

    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = atom(c, "_NET_WM_STATE");
    message.data.data32[0] = NetWmStateAdd;
    message.data.data32[1] = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    message.data.data32[2] = atom(c, "_NET_WM_STATE_SKIP_PAGER");
    message.data.data32[3] = SourceApplication;
    // Sent to the root with the substructure masks so that a window manager listening there
    // receives it.
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

}
