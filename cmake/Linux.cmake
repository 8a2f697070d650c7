# The Linux program: Qt windows over the logic, the Linux platform, the
# package, the benchmarks and fuzzers, and the tests.

set(CMAKE_AUTOMOC ON)
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets Test)
find_package(PkgConfig REQUIRED)
pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)

file(GLOB KORIMBO_LINUX_SOURCES CONFIGURE_DEPENDS
  qt/*.cpp frmScreensaver/*.cpp frmBG/*.cpp frmPreview/*.cpp frmConfig/*.cpp frmHosted/*.cpp
  platform/*.cpp platform/linux/*.cpp)
file(GLOB KORIMBO_LINUX_HEADERS CONFIGURE_DEPENDS
  qt/*.h frmScreensaver/*.h frmBG/*.h frmPreview/*.h frmConfig/*.h frmHosted/*.h platform/*.h platform/linux/*.h)

add_library(korimbo_linux STATIC ${KORIMBO_LINUX_SOURCES} ${KORIMBO_LINUX_HEADERS})
target_link_libraries(korimbo_linux PUBLIC korimbo_core Qt6::Widgets PkgConfig::FLUIDSYNTH PkgConfig::XCB PkgConfig::ALSA)
target_compile_options(korimbo_linux PRIVATE ${KORIMBO_WARNINGS})
# Pictures are built in; Qt links them into every program that uses the library.
qt_add_resources(korimbo_linux assets PREFIX /assets BASE assets FILES
  assets/Tavik0.jpg assets/Tavik1.jpg assets/Tavik2.jpg assets/Tavik3.jpg assets/Tavik4.jpg assets/Tavik5.jpg
  assets/Satellite.bmp assets/Korimbo.ico assets/Preview.jpg assets/Logo.gif assets/Link.cur)

add_executable(korimbo main.cpp)
target_link_libraries(korimbo PRIVATE korimbo_linux)
target_compile_options(korimbo PRIVATE ${KORIMBO_WARNINGS})

# The tune lives beside the program, in the build tree as in an install.
add_custom_command(TARGET korimbo POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_SOURCE_DIR}/assets/Korimbo.mid $<TARGET_FILE_DIR:korimbo>/Korimbo.mid)

# Installed as an XScreenSaver hack: the program and its tune side by side in
# the hack directory, where XScreenSaver finds it, and a link in bin/ for
# everyone else. The program looks for the tune beside /proc/self/exe, which
# the kernel resolves through the link, so bin/ needs no tune of its own.
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(KORIMBO_HACK_DIR ${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver)
install(TARGETS korimbo RUNTIME DESTINATION ${KORIMBO_HACK_DIR})
install(FILES assets/Korimbo.mid DESTINATION ${KORIMBO_HACK_DIR})
# A relative link keeps working under any prefix and inside a package's
# staging tree. It is made here once and installed as it is: it dangles in
# the build tree, which is fine, since nothing there follows it.
file(RELATIVE_PATH KORIMBO_LINK_TARGET ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/xscreensaver/korimbo)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/install-link)
file(CREATE_LINK ${KORIMBO_LINK_TARGET} ${CMAKE_CURRENT_BINARY_DIR}/install-link/korimbo SYMBOLIC)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/install-link/korimbo DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/korimbo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
install(FILES packaging/korimbo-settings.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/korimbo.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)
include(cmake/Packaging.cmake)

add_subdirectory(bench)
if(KORIMBO_FUZZ)
  add_subdirectory(fuzz)
endif()

include(CTest)
if(BUILD_TESTING)
  add_subdirectory(tests)
endif()
