#pragma once

// A failure the program's runtime raises, with the runtime's error number.
// Start procedures catch those they own; anything else reaches the
// unhandled-failure report and ends the program, as does any failure of the
// standard library, under the runtime's number for it.

#include <stdexcept>
#include <string>

namespace korimbo::core {

class RuntimeError final : public std::runtime_error {
public:
    RuntimeError(int number, const std::string& description)
        : std::runtime_error(description)
        , m_number(number)
    {
    }

    int number() const { return m_number; }
    std::string description() const { return what(); }

    static RuntimeError InvalidProcedureCall() { return { 5, "Invalid procedure call or argument" }; }
    static RuntimeError Overflow() { return { 6, "Overflow" }; }
    static RuntimeError OutOfMemory() { return { 7, "Out of memory" }; }
    static RuntimeError SubscriptOutOfRange() { return { 9, "Subscript out of range" }; }
    static RuntimeError TypeMismatch() { return { 13, "Type mismatch" }; }
    static RuntimeError InternalError() { return { 51, "Internal error" }; }
    static RuntimeError FileNotFound(const std::string& file) { return { 53, "File not found: " + file }; }
    static RuntimeError PathFileAccess() { return { 75, "Path/File access error" }; }
    static RuntimeError InvalidPropertyValue() { return { 380, "Invalid property value" }; }
    static RuntimeError InvalidPicture() { return { 481, "Invalid picture" }; }
    static RuntimeError NoEntryPoint(const std::string& entry, const std::string& file)
    {
        return { 453, "Can't find DLL entry point " + entry + " in " + file };
    }

private:
    int m_number;
};

}
