# A Debian package of whatever the build tree installs: `cpack -G DEB` in the
# build directory writes korimbo_<version>_<arch>.deb.

set(CPACK_PACKAGE_NAME korimbo)
set(CPACK_PACKAGE_VENDOR "The Korimbo team")
set(CPACK_PACKAGE_CONTACT "Korimbo maintainers <maintainers@korimbo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "screen saver: a satellite over space pictures")
set(CPACK_PACKAGE_DESCRIPTION [=[
A satellite drifts up and down over six space pictures, its beams
following it, while a caption cycles through eighteen languages and a
MIDI tune plays in a loop.

It runs full screen on its own, as a hack of XScreenSaver, or inside
another program's window. A small dialog turns the music on or off.]=])
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What dpkg-shlibdeps cannot see because the program opens it by name at run
# time. The xcb platform plugin and the picture decoders ship in libqt6gui6,
# which the link already brings in. Both SoundFonts set up the
# default-GM.sf2 alternative that the music player opens; libfluidsynth3
# already pulls in the small one, so naming it first adds nothing to install.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "timgm6mb-soundfont | fluid-soundfont-gm, fonts-liberation2")
# xdg-open follows the link in the settings dialog; Qt's Wayland platform
# draws the show and the dialog on a Wayland session (without it, XWayland).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS xscreensaver)

include(CPack)
