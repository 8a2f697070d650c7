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

include(CTest)
if(BUILD_TESTING)
  add_subdirectory(tests)
endif()
