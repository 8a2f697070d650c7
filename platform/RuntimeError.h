#pragma once

// A failure the program's runtime raises, with the runtime's error number.
// Start procedures catch these where their design says so; anything else
// reaches the unhandled-failure report and ends the program.

#include <QString>
#include <stdexcept>

namespace platform {

class RuntimeError final : public std::runtime_error {
public:
    RuntimeError(int number, const QString& description)
        : std::runtime_error(description.toStdString())
        , m_number(number)
        , m_description(description)
    {
    }

    int number() const { return m_number; }
    const QString& description() const { return m_description; }

    static RuntimeError Overflow() { return { 6, QStringLiteral("Overflow") }; }
    static RuntimeError TypeMismatch() { return { 13, QStringLiteral("Type mismatch") }; }
    static RuntimeError PathFileAccess() { return { 75, QStringLiteral("Path/File access error") }; }
    static RuntimeError InvalidPropertyValue() { return { 380, QStringLiteral("Invalid property value") }; }

private:
    int m_number;
    QString m_description;
};

}
