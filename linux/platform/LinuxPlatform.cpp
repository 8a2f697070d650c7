/*
 * The session gets m_input, which is built first by declaration order.
 */
#include "linux/platform/LinuxPlatform.h"

namespace korimbo::qt {

LinuxPlatform::LinuxPlatform(QStringList arguments)
    : m_session(std::move(arguments), m_input)
{
}

}
