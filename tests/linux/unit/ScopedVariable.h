/*
 * At construction the object records the variable's earlier value, or that it was unset, then
 * applies the new value or removal. The destructor puts the recorded state back, and copying is
 * deleted so the restore happens exactly once.
 */
#pragma once

// An environment variable set or removed for the life of the object.

#include <QByteArray>
#include <QtGlobal>

#include <optional>

namespace korimbo {

class ScopedVariable final {
public:
    ScopedVariable(const char* name, std::optional<QByteArray> value)
        : m_name(name)
        , m_saved(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        set(value);
    }
    ~ScopedVariable() { set(m_saved); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void set(const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }

    // Only the pointer is kept, so the name's string must outlive the object.
    const char* m_name;
    std::optional<QByteArray> m_saved;
};

}
