#pragma once

// Each window of the program exists at most once, reached through one
// accessor that creates it on first use; unloading destroys it, and the next
// reference makes a new one.

#include <memory>

template <class Form>
class SingleForm {
public:
    static Form& Instance()
    {
        if (!s_instance)
            s_instance = std::make_unique<Form>();
        return *s_instance;
    }
    static bool IsLoaded() { return s_instance != nullptr; }
    static void Unload() { s_instance.reset(); }

private:
    inline static std::unique_ptr<Form> s_instance;
};
