#pragma once

// The X server's windows as the tests look at them.

#include "linux/x11/ToolkitX11.h"

#include <QWidget>

#include <cstdlib>
#include <memory>
#include <vector>

namespace korimbo {

// The X server's child windows of `window`: the server draws the show's
// picture in one of its own.
inline std::vector<xcb_window_t> childWindows(WId window)
{
    xcb_connection_t* c = qt::ToolkitX11Connection();
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, static_cast<xcb_window_t>(window)), nullptr), &std::free);
    if (!tree)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return { children, children + xcb_query_tree_children_length(tree.get()) };
}

}
