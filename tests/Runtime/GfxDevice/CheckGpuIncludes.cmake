# Rendering code reaches the GPU only through the graphics device: OpenGL ES
# and EGL headers may be included only by the GLES device folders, the
# application shell (its surfaces are GL objects) and the platform stand-ins
# (and their tests). Run with -DROOT=<project top>.
if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

file(GLOB top RELATIVE ${ROOT} ${ROOT}/*)
set(dirs "")
foreach(entry ${top})
  if(IS_DIRECTORY ${ROOT}/${entry} AND NOT entry MATCHES "^(build.*|\\..*|Platform)$")
    list(APPEND dirs ${entry})
  endif()
endforeach()

set(allowed "^(Runtime/GfxDevice/GLES[^/]*/|Classes/|tests/Classes/|tests/Platform/|tests/Runtime/GfxDevice/GLES[^/]*/)")
set(offenders "")
foreach(dir ${dirs})
  file(GLOB_RECURSE sources RELATIVE ${ROOT}
       ${ROOT}/${dir}/*.h ${ROOT}/${dir}/*.hpp ${ROOT}/${dir}/*.c ${ROOT}/${dir}/*.cc ${ROOT}/${dir}/*.cpp
       ${ROOT}/${dir}/*.mm ${ROOT}/${dir}/*.inl)
  foreach(source ${sources})
    if(source MATCHES "${allowed}")
      continue()
    endif()
    file(STRINGS ${ROOT}/${source} hits REGEX "^[ \t]*#[ \t]*include[ \t]*<(GLES|EGL)")
    if(hits)
      list(APPEND offenders "${source}: ${hits}")
    endif()
  endforeach()
endforeach()

if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "GPU API headers outside the GLES devices and Platform/:\n  ${text}")
endif()
message(STATUS "GPU include boundary holds")
