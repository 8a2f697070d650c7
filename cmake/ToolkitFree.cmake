# Refuses a toolkit or system header in the sources of a library that must
# build without any: the logic and its recording fakes are compiled with no
# include path but the tree's root, so a Qt include fails for want of its
# path; the headers that sit on the compiler's own path are refused here.
function(korimbo_refuse_platform_headers)
  foreach(source ${ARGN})
    file(STRINGS ${source} platform_includes REGEX "^#include <(Q|xcb/|X11/|fluidsynth|alsa/|windows\\.h|mmsystem\\.h)")
    if(platform_includes)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${source} includes a toolkit or system header: ${platform_includes}")
    endif()
  endforeach()
endfunction()
