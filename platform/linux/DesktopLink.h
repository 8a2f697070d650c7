#pragma once

#include <QString>

namespace platform {

// Hands a web address to the desktop's default handler, started directly and
// never through a shell. Only http and https addresses are handed on.
bool OpenWebAddress(const QString& address);

}
