# The Windows packages of whatever the build tree installs: `cpack` in the
# build directory writes Korimbo-<version>-win64.zip and the installer
# Korimbo-<version>-win64.exe (makensis, from Debian's nsis).

set(CPACK_PACKAGE_NAME Korimbo)
set(CPACK_PACKAGE_VENDOR "The Korimbo team")
set(CPACK_GENERATOR ZIP NSIS)
# The files at the zip's top level: Explorer's "Extract all" makes a folder
# named after the zip anyway.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)

# The installer is packaging/windows/NSIS.template.in rather than CPack's
# own, which puts everything into one folder under Program Files: the screen
# saver belongs in the Windows folder, and the installer offers to make it
# the current one.
set(CPACK_MODULE_PATH ${CMAKE_SOURCE_DIR}/packaging/windows)
set(CPACK_NSIS_DISPLAY_NAME "Korimbo Screensaver")
set(CPACK_NSIS_MUI_ICON ${CMAKE_SOURCE_DIR}/assets/Korimbo.ico)

include(CPack)
