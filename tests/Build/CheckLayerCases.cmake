# The layer check on small trees of one file each: every case but the first
# breaks a rule of the table and must fail, naming the file. Run with
# -DCHECK=<CheckLayers.cmake> -DWORK=<scratch folder>.
set(cases
  "ok|Runtime/Camera/A.cpp|#include \"Runtime/Graphics/Mesh.h\""
  "up|Runtime/Graphics/A.cpp|#include \"Runtime/Camera/Camera.h\""
  "sideways|Runtime/Particles/A.cpp|#include \"Runtime/Text/Font.h\""
  "player sees no platform|Runtime/Player/A.cpp|#include \"Platform/Host/Clock.h\""
  "player sees no shell|Runtime/Player/A.cpp|#include \"Classes/AppEntry.h\""
  "script API sees no engine|ScriptAPI/A.cpp|#include \"Runtime/Core/Objects/Object.h\""
  "script API sees no platform|ScriptAPI/A.cpp|#include \"Platform/Host/Clock.h\""
  "bridge binds to value types only|Runtime/Scripting/A.cpp|#include \"ScriptAPI/Camera.h\""
  "modules do not see the script API|Runtime/Camera/A.cpp|#include \"ScriptAPI/Vector3.h\""
  "GL headers stay in the devices|Runtime/Camera/A.cpp|#include <GLES2/gl2.h>"
  "GL headers stay in device tests|tests/Runtime/Camera/A.cpp|#include <EGL/egl.h>"
  "a folder without a row|Runtime/Nowhere/A.cpp|#include \"Runtime/Core/Objects/Object.h\""
)
set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 file)
  list(GET parts 2 line)
  file(REMOVE_RECURSE ${WORK})
  file(WRITE ${WORK}/${file} "${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(name STREQUAL "ok")
    if(NOT result EQUAL 0)
      list(APPEND failures "${name}: refused: ${err}")
    endif()
  elseif(result EQUAL 0)
    list(APPEND failures "${name}: accepted")
  elseif(NOT err MATCHES "${file}")
    list(APPEND failures "${name}: the report does not name ${file}: ${err}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "layer check cases:\n  ${text}")
endif()
