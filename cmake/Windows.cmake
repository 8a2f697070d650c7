# The Windows program, cross-built with cmake/mingw-w64-x86_64.cmake; its
# tests run under Wine (scripts/windows-tests.sh).

include(CTest)
if(BUILD_TESTING)
  add_subdirectory(tests)
endif()
