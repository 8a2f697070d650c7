/*
 * A bare settings window whose Show throws Invalid procedure call.
 */
#include "windows/frmConfig/frmConfig.h"

#include "core/RuntimeError.h"

frmConfig::frmConfig() = default;

void frmConfig::Show() { throw platform::RuntimeError::InvalidProcedureCall(); }
