/*
 * Shows the program's message boxes as modal Qt dialogs, each after letting go of the input hold.
 * An unhandled run-time error is also written to stderr, and the program then leaves at once with
 * the unhandled-failure status.
 */
#include "linux/platform/LinuxMessages.h"

#include "core/SSaver1.h"
#include "linux/x11/InputHold.h"
#include "linux/platform/LinuxSystemCalls.h"
#include "linux/platform/ProgramEnd.h"
#include "linux/qt/Conversions.h"

#include <QMessageBox>

#include <cstdio>

namespace korimbo::qt {

LinuxMessages::LinuxMessages(InputHold& input, LinuxSystemCalls& system)
    : m_input(input)
    , m_system(system)
{
}

void LinuxMessages::MsgBox(const std::string& text, const std::string& title)
{
    m_input.release();
    QMessageBox box(QMessageBox::NoIcon, ToQt(title), ToQt(text), QMessageBox::Ok);
    box.exec();
}

void LinuxMessages::ReportUnhandled(const core::RuntimeError& error)
{
    m_input.release();
    // Brings the pointer back however many times it was hidden, so that the report can be seen and
    // answered.
    m_system.RevealPointer();
    std::fprintf(stderr, "korimbo: run-time error %d: %s\n", error.number(), error.description().c_str());
    QMessageBox box(QMessageBox::Critical, ToQt(core::ProgramTitle),
        QStringLiteral("Run-time error '%1':\n\n%2").arg(error.number()).arg(ToQt(error.description())),
        QMessageBox::Ok);
    box.exec();
    Leave(core::UnhandledFailureStatus);
}

}
