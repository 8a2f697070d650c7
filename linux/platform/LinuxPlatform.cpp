#include "linux/platform/LinuxPlatform.h"

namespace platform {

LinuxPlatform::LinuxPlatform(QStringList arguments)
    : m_session(std::move(arguments), m_input)
{
}

}
