// Times a program as a user meets it: starts it, polls a few screen pixels
// every millisecond until they show the expected colours (its first painted
// frame), then, after a settling pause, presses a key through XTest and waits
// for the process to be gone. Prints both times in milliseconds.
//
// Usage: frame_probe SETTLE_MS X,Y,R,G,B [X,Y,R,G,B ...] -- PROGRAM [ARGS...]
//   Output: "first_frame_ms <t>" and "key_exit_ms <t>"; status 1 when either
//   does not happen in time.

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace korimbo {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Frames are polled every millisecond and the exit ten times more often, so the key-to-exit time
// resolves to about 0.1 ms.
constexpr auto PollInterval = 1ms;
constexpr auto ExitPollInterval = 100us;
// Past these limits, main kills the program and reports failure with status 1.
constexpr auto FrameTimeout = 20s;
constexpr auto ExitTimeout = 10s;
// JPEG decoders may differ by a step or two; a black or unpainted window is
// far further off than this.
constexpr int ColourTolerance = 24;
// Where the pointer rests while the program starts, clear of anything that
// might count its moves.
constexpr int PointerRestX = 5;
constexpr int PointerRestY = 5;
// The keysym of lowercase a, the key pressed to end the program.
constexpr xcb_keysym_t KeysymA = 0x61;

// One screen pixel and the 0–255 colour it must reach, parsed from one X,Y,R,G,B argument.
struct Probe {
    int x = 0;
    int y = 0;
    int red = 0;
    int green = 0;
    int blue = 0;
};

// The connection, its first screen, and that screen's root visual, whose masks turn raw pixels
// into channels.
struct Display {
    xcb_connection_t* connection = nullptr;
    const xcb_screen_t* screen = nullptr;
    const xcb_visualtype_t* visual = nullptr;
};

// xcb replies are allocated with malloc, so they are released with free.
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

const xcb_visualtype_t* rootVisual(const xcb_screen_t* screen)
{
    for (auto depth = xcb_screen_allowed_depths_iterator(screen); depth.rem; xcb_depth_next(&depth))
        for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem; xcb_visualtype_next(&visual))
            if (visual.data->visual_id == screen->root_visual)
                return visual.data;
    return nullptr;
}

// Scales one masked channel to 0–255. With mask 0xF800, pixel 0xF800 gives 31 × 255 / 31 = 255,
// and pixel 0x8000 gives 16 × 255 / 31 = 131.
int channel(std::uint32_t pixel, std::uint32_t mask)
{
    // Guards __builtin_ctz, whose result is undefined for zero.
    if (mask == 0)
        return 0;
    const int shift = __builtin_ctz(mask);
    const std::uint32_t value = (pixel & mask) >> shift;
    const std::uint32_t maximum = mask >> shift;
    return static_cast<int>(value * 255 / maximum);
}

bool near(int a, int b) { return std::abs(a - b) <= ColourTolerance; }

// Asks for every probe's pixel at once, so one poll is one round trip.
bool allPainted(const Display& display, const std::vector<Probe>& probes)
{
    std::vector<xcb_get_image_cookie_t> cookies;
    for (const Probe& probe : probes)
        cookies.push_back(xcb_get_image(display.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, display.screen->root,
            static_cast<std::int16_t>(probe.x), static_cast<std::int16_t>(probe.y), 1, 1, ~0u));
    bool painted = true;
    for (std::size_t i = 0; i < probes.size(); ++i) {
        // Replies are taken in request order. A missing or short reply counts as unpainted, yet
        // the loop still collects every remaining reply.
        ReplyPtr<xcb_get_image_reply_t> reply(xcb_get_image_reply(display.connection, cookies[i], nullptr), &std::free);
        if (!reply || xcb_get_image_data_length(reply.get()) < 4) {
            painted = false;
            continue;
        }
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, xcb_get_image_data(reply.get()), sizeof pixel);
        const Probe& probe = probes[i];
        // Once painted is false it stays false, though each pixel's reply is still read.
        painted = painted && near(channel(pixel, display.visual->red_mask), probe.red)
            && near(channel(pixel, display.visual->green_mask), probe.green)
            && near(channel(pixel, display.visual->blue_mask), probe.blue);
    }
    return painted;
}

xcb_keycode_t keycodeFor(const Display& display, xcb_keysym_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(display.connection);
    const auto first = setup->min_keycode;
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - first + 1);
    const auto cookie = xcb_get_keyboard_mapping(display.connection, first, count);
    ReplyPtr<xcb_get_keyboard_mapping_reply_t> mapping(
        xcb_get_keyboard_mapping_reply(display.connection, cookie, nullptr), &std::free);
    if (!mapping)
        return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    // The mapping is a table of perCode keysyms per keycode, row by row starting from first.
    const int perCode = mapping->keysyms_per_keycode;
    for (int code = 0; code < count; ++code)
        for (int column = 0; column < perCode; ++column)
            if (syms[code * perCode + column] == keysym)
                return static_cast<xcb_keycode_t>(first + code);
    // 0 stands for no keycode, and main stops on it.
    return 0;
}

void fakeKey(const Display& display, std::uint8_t type, xcb_keycode_t key)
{
    // With XCB_CURRENT_TIME and a zero delay, the fake event is carried out as soon as the server
    // reads it.
    xcb_test_fake_input(display.connection, type, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

// A round trip: every request sent before it has been carried out.
void sync(const Display& display)
{
    // Used after the pointer warp so the warp has taken effect before the first pixel check.
    std::free(xcb_get_input_focus_reply(display.connection, xcb_get_input_focus(display.connection), nullptr));
}

pid_t launch(char** argv)
{
    const pid_t child = fork();
    if (child == 0) {
        // execvp returns only on failure. _exit(127) then ends the child without running the
        // parent's exit handlers or flushing its copied buffers.
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    return child;
}

bool waitGone(pid_t child, Clock::time_point deadline)
{
    while (Clock::now() < deadline) {
        int status = 0;
        // WNOHANG keeps the wait from blocking, so the deadline is checked between polls; a reaped
        // child leaves no zombie.
        if (waitpid(child, &status, WNOHANG) == child)
            return true;
        std::this_thread::sleep_for(ExitPollInterval);
    }
    return false;
}

int usage()
{
    std::fprintf(stderr, "usage: frame_probe SETTLE_MS X,Y,R,G,B [X,Y,R,G,B ...] -- PROGRAM [ARGS...]\n");
    // Status 2 marks bad arguments, apart from 1 for a failed run.
    return 2;
}

int fail(pid_t child, const char* what)
{
    std::fprintf(stderr, "frame_probe: %s\n", what);
    // Killed and then reaped, so the child does not outlive the probe.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return 1;
}

}

}

int main(int argc, char* argv[])
{
    using namespace korimbo;
    // Five arguments is the least: the settle time, one probe, "--" and a program.
    if (argc < 5)
        return usage();
    // atoi gives 0 for text that is no number, which means no pause.
    const auto settle = std::chrono::milliseconds(std::atoi(argv[1]));
    std::vector<Probe> probes;
    int next = 2;
    for (; next < argc && std::strcmp(argv[next], "--") != 0; ++next) {
        Probe probe;
        if (std::sscanf(argv[next], "%d,%d,%d,%d,%d", &probe.x, &probe.y, &probe.red, &probe.green, &probe.blue) != 5)
            return usage();
        probes.push_back(probe);
    }
    // The test next + 1 >= argc catches both a missing "--" and a "--" with no program after it.
    if (probes.empty() || next + 1 >= argc)
        return usage();

    Display display;
    display.connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(display.connection)) {
        std::fprintf(stderr, "frame_probe: no X display\n");
        return 1;
    }
    display.screen = xcb_setup_roots_iterator(xcb_get_setup(display.connection)).data;
    display.visual = rootVisual(display.screen);
    const xcb_keycode_t key = keycodeFor(display, KeysymA);
    if (!display.visual || key == 0) {
        std::fprintf(stderr, "frame_probe: no true-colour root visual or no key for 'a'\n");
        return 1;
    }
    xcb_warp_pointer(display.connection, XCB_NONE, display.screen->root, 0, 0, 0, 0, PointerRestX, PointerRestY);
    sync(display);
    // Colours already on screen would make the first frame indistinguishable from the old screen.
    if (allPainted(display, probes)) {
        std::fprintf(stderr, "frame_probe: the screen already shows the expected colours\n");
        return 1;
    }

    // The clock starts before the fork, so process start-up counts toward the first frame.
    const auto started = Clock::now();
    const pid_t child = launch(argv + next + 1);
    while (!allPainted(display, probes)) {
        if (Clock::now() - started > FrameTimeout)
            return fail(child, "no first frame in time");
        std::this_thread::sleep_for(PollInterval);
    }
    std::printf("first_frame_ms %.2f\n", millisecondsSince(started));
    std::fflush(stdout);

    std::this_thread::sleep_for(settle);
    // A program that quit on its own during the pause leaves no key time to measure; WNOHANG also
    // reaps it.
    if (waitpid(child, nullptr, WNOHANG) == child) {
        std::fprintf(stderr, "frame_probe: the program ended before the key\n");
        return 1;
    }
    const auto pressed = Clock::now();
    fakeKey(display, XCB_KEY_PRESS, key);
    fakeKey(display, XCB_KEY_RELEASE, key);
    // Both fake events sit in xcb's buffer until this flush, and the timer has already started.
    xcb_flush(display.connection);
    if (!waitGone(child, pressed + ExitTimeout))
        return fail(child, "still running after the key");
    std::printf("key_exit_ms %.2f\n", millisecondsSince(pressed));
    xcb_disconnect(display.connection);
    return 0;
}
