#include "linux/x11/DesktopWindows.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace korimbo::qt {

namespace {

constexpr char WindowManagerCheck[] = "_NET_SUPPORTING_WM_CHECK";

// The root of the screen that `window` is on; none when it does not exist.
// Errors come back here rather than to the toolkit, which would print them.
std::optional<xcb_window_t> rootOf(xcb_connection_t* c, xcb_window_t window)
{
    xcb_generic_error_t* error = nullptr;
    auto* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), &error);
    const std::optional<xcb_window_t> root = geometry ? std::optional(geometry->root) : std::nullopt;
    std::free(geometry);
    std::free(error);
    return root;
}

// The atom named, or none when no client has named it yet.
xcb_atom_t existingAtom(xcb_connection_t* c, const char* name)
{
    xcb_generic_error_t* error = nullptr;
    auto* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::strlen(name), name), &error);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t { XCB_ATOM_NONE };
    std::free(reply);
    std::free(error);
    return atom;
}

// The one window that `window`'s `property` names; none when the window or
// the property is missing, or holds anything else.
std::optional<xcb_window_t> windowProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    xcb_generic_error_t* error = nullptr;
    auto* reply = xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_WINDOW, 0, 1), &error);
    std::optional<xcb_window_t> named;
    if (reply && reply->type == XCB_ATOM_WINDOW && reply->format == 32
        && xcb_get_property_value_length(reply) == sizeof(xcb_window_t))
        named = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    std::free(reply);
    std::free(error);
    return named;
}

}

bool IsDesktopWindow(xcb_connection_t* c, xcb_window_t window)
{
    const std::optional<xcb_window_t> root = rootOf(c, window);
    if (!root)
        return false;
    if (window == *root)
        return true;
    const xcb_atom_t check = existingAtom(c, WindowManagerCheck);
    if (check == XCB_ATOM_NONE)
        return false;
    // A manager that ended without tidying up leaves the root's property
    // behind, and the server hands its id base to a later client: only a
    // check window that names itself belongs to a running manager.
    const std::optional<xcb_window_t> manager = windowProperty(c, *root, check);
    if (!manager || windowProperty(c, *manager, check) != manager)
        return false;
    const std::uint32_t clientBase = ~xcb_get_setup(c)->resource_id_mask;
    return (window & clientBase) == (*manager & clientBase);
}

}
