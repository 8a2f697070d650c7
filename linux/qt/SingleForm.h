#pragma once

// Each window of the program exists at most once, reached through one
// accessor that creates it on first use; unloading destroys it, and the next
// reference makes a new one.
//
// A window is never destroyed by exit(): the toolkit ends the process that
// way when the X connection breaks, and a window destroyed after its toolkit
// has gone crashes. main() unloads every window while the toolkit lives.

#include <utility>

template <class Form>
class SingleForm {
public:
    static Form& Instance()
    {
        if (!s_instance)
            s_instance = new Form();
        return *s_instance;
    }
    static bool IsLoaded() { return s_instance != nullptr; }
    static void Unload() { delete std::exchange(s_instance, nullptr); }

private:
    inline static Form* s_instance = nullptr;
};
