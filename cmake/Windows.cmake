# The Windows program, cross-built with cmake/mingw-w64-x86_64.cmake; its
# tests run under Wine (scripts/windows-tests.sh).

# The logic's seams on Windows, made of Win32 calls.
file(GLOB KORIMBO_WINDOWS_PLATFORM_SOURCES CONFIGURE_DEPENDS windows/platform/*.cpp windows/platform/*.h)
add_library(korimbo_windows_platform STATIC ${KORIMBO_WINDOWS_PLATFORM_SOURCES})
target_link_libraries(korimbo_windows_platform PUBLIC korimbo_core advapi32 user32 shell32 winmm)
# <windows.h> without its rarely used parts, and without the min and max
# macros that would break std::min and std::max.
target_compile_definitions(korimbo_windows_platform PUBLIC WIN32_LEAN_AND_MEAN NOMINMAX)
target_compile_options(korimbo_windows_platform PRIVATE ${KORIMBO_WARNINGS})

# The program's windows on Win32 and GDI, with the pictures, the icon, the
# cursor, the version and the manifest built in.
file(GLOB KORIMBO_WINDOWS_GUI_SOURCES CONFIGURE_DEPENDS windows/gui/*.cpp windows/gui/*.h windows/frm*/*.cpp
  windows/frm*/*.h windows/Win32Forms.*)
add_library(korimbo_windows_gui STATIC ${KORIMBO_WINDOWS_GUI_SOURCES})
target_link_libraries(korimbo_windows_gui PUBLIC korimbo_windows_platform gdi32 ole32 windowscodecs uuid comctl32)
target_compile_options(korimbo_windows_gui PRIVATE ${KORIMBO_WARNINGS})

# The resources, compiled once for the program and for the tests of its
# windows, which load them from the running module.
configure_file(windows/resources/Version.h.in ${CMAKE_CURRENT_BINARY_DIR}/resources/Version.h @ONLY)
add_library(korimbo_resources OBJECT windows/resources/Korimbo.rc)
target_include_directories(korimbo_resources PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/resources)
set_source_files_properties(windows/resources/Korimbo.rc PROPERTIES OBJECT_DEPENDS
  "${CMAKE_SOURCE_DIR}/windows/resources/Korimbo.manifest;${CMAKE_SOURCE_DIR}/windows/resources/ResourceIds.h")

# A screen saver is a Windows program named .scr; the tune goes beside it,
# where the show looks for it.
add_executable(korimbo WIN32 windows/WinMain.cpp)
target_link_libraries(korimbo PRIVATE korimbo_resources korimbo_windows_gui)
target_link_options(korimbo PRIVATE -municode)
target_compile_options(korimbo PRIVATE ${KORIMBO_WARNINGS})
set_target_properties(korimbo PROPERTIES OUTPUT_NAME Korimbo SUFFIX .scr)
add_custom_command(TARGET korimbo POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/assets/Korimbo.mid $<TARGET_FILE_DIR:korimbo>/Korimbo.mid)

# Installed side by side at the top, the screen saver and its tune, with a
# note on putting them in place by hand. The screen saver is stripped once
# here, not by each package: strip stamps the time of day into its header,
# and the zip and the installer are to hold the same program. The note gets
# CRLF line ends whatever the checkout's, so that every Notepad shows its
# lines.
set(KORIMBO_STRIPPED ${CMAKE_CURRENT_BINARY_DIR}/packaging/Korimbo.scr)
add_custom_command(OUTPUT ${KORIMBO_STRIPPED}
  COMMAND ${CMAKE_STRIP} -o ${KORIMBO_STRIPPED} $<TARGET_FILE:korimbo>
  DEPENDS korimbo)
add_custom_target(korimbo_stripped ALL DEPENDS ${KORIMBO_STRIPPED})
install(PROGRAMS ${KORIMBO_STRIPPED} DESTINATION .)
install(FILES assets/Korimbo.mid DESTINATION .)
configure_file(packaging/windows/Install.txt ${CMAKE_CURRENT_BINARY_DIR}/packaging/Install.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/Install.txt DESTINATION .)
include(cmake/WindowsPackaging.cmake)

# The benchmarks' baseline; the same KORIMBO_BENCH option as on Linux.
add_subdirectory(bench)

include(CTest)
if(BUILD_TESTING)
  add_subdirectory(tests)
endif()
