# The layer check on small trees of one file each (two for a cycle), against
# the project's table: the cases named "ok..." must pass; every other case
# breaks a rule of the table and must fail, naming the file. Run with
# -DCHECK=<CheckLayers.cmake> -DWORK=<scratch folder>.
cmake_minimum_required(VERSION 3.25)
set(cases
  "ok|Runtime/Camera/A.cpp|#include \"Runtime/Graphics/Mesh.h\""
  "ok: bindings include their module|Runtime/Physics/Scripting/A.cpp|#include \"Runtime/Physics/Rigidbody.h\""
  "ok: bindings include the bridge|Runtime/Physics/Scripting/A.cpp|#include \"Runtime/Scripting/ScriptingFacade.h\""
  "ok: bindings see the script API as the bridge does|Runtime/Physics/Scripting/A.cpp|#include \"ScriptAPI/Vector3.h\""
  "a module does not include the bridge|Runtime/Physics/A.cpp|#include \"Runtime/Scripting/ScriptingFacade.h\""
  "a module does not include its bindings|Runtime/Physics/A.cpp|#include \"Runtime/Physics/Scripting/PhysicsScriptBindings.h\""
  "bindings do not include other bindings|Runtime/Physics/Scripting/A.cpp|#include \"Runtime/UI/Scripting/UIScriptBindings.h\""
  "bindings see only the script API's bound headers|Runtime/Physics/Scripting/A.cpp|#include \"ScriptAPI/Camera.h\""
  "ok: script code sees the whole script API|Game/A.cpp|#include \"ScriptAPI/Camera.h\""
  "ok: the game sees the kits|Game/A.cpp|#include \"Kits/Pool/PoolManager.h\""
  "script code sees no engine|Game/A.cpp|#include \"Runtime/Core/Objects/Object.h\""
  "kits do not see the game|Kits/A.cpp|#include \"Game/GameImage.h\""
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
# Small tables of their own, each with one file: "ok..." must pass; the
# others must fail with the text given last.
set(table_cases
  "ok: a row's holds text is not read as rules%Runtime/Core 1 | the engine core\nRuntime/Camera 2 sees=Runtime/Core | cameras | sees=nothing\n%Runtime/Camera/A.cpp%#include \"Runtime/Core/A.h\"%"
  "a folder with two rows%Runtime/Core 1 | x\nRuntime/Camera 2 | x\nRuntime/Core 3 | x\n%Runtime/Camera/A.cpp%#include \"Runtime/Core/A.h\"%'Runtime/Core' has two rows"
  "a scripting row below the bridge%Runtime/Camera 1 | x\nRuntime/Scripting 3 | x\nRuntime/Camera/Scripting 2 scripting | x\n%Runtime/Camera/Scripting/A.cpp%#include \"Runtime/Camera/A.h\"%must sit above"
  "a module beside the bridge%Runtime/Scripting 2 | x\nRuntime/Camera 2 | x\n%Runtime/Camera/A.cpp%#include \"Runtime/Scripting/A.h\"%'Runtime/Camera' must sit below"
  "a scripting row without its module%Runtime/Scripting 1 | x\nRuntime/Camera/Scripting 2 scripting | x\n%Runtime/Camera/Scripting/A.cpp%#include \"Runtime/Scripting/A.h\"%no <module>/Scripting"
)
set(failures "")
# Runs the check on a tree of one file (and the given table, or the
# project's), and adds to the failures when the outcome is not the case's:
# "ok..." passes, any other case fails with a report that says `expected`.
function(run_case name file line table expected)
  file(REMOVE_RECURSE ${WORK})
  set(options -DROOT=${WORK}/tree)
  if(NOT table STREQUAL "")
    file(WRITE ${WORK}/table.txt "${table}")
    list(APPEND options -DTABLE=${WORK}/table.txt)
  endif()
  file(WRITE ${WORK}/tree/${file} "${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} ${options} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # The report is wrapped at any space.
  string(REGEX REPLACE "[ \t\n]+" " " err "${err}")
  if(name MATCHES "^ok")
    if(NOT result EQUAL 0)
      list(APPEND failures "${name}: refused: ${err}")
    endif()
  elseif(result EQUAL 0)
    list(APPEND failures "${name}: accepted")
  elseif(NOT err MATCHES "${expected}")
    list(APPEND failures "${name}: the report does not say '${expected}': ${err}")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()
foreach(case IN LISTS table_cases)
  string(REPLACE "%" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 table)
  list(GET parts 2 file)
  list(GET parts 3 line)
  list(GET parts 4 expected)
  run_case("${name}" "${file}" "${line}" "${table}" "${expected}")
endforeach()
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 file)
  list(GET parts 2 line)
  run_case("${name}" "${file}" "${line}" "" "${file}")
endforeach()
# A row without its "holds" text, or with an empty one, fails and is named.
foreach(row "Runtime/Core 1" "Runtime/Core 1 | ")
  file(REMOVE_RECURSE ${WORK})
  file(WRITE ${WORK}/Layers.txt "${row}\n")
  file(WRITE ${WORK}/Runtime/Core/A.cpp "\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -DTABLE=${WORK}/Layers.txt -P ${CHECK}
                  RESULT_VARIABLE result ERROR_VARIABLE err)
  if(result EQUAL 0)
    list(APPEND failures "row '${row}': accepted")
  elseif(NOT err MATCHES "Runtime/Core 1")
    list(APPEND failures "row '${row}': the report does not name it: ${err}")
  endif()
endforeach()
# Two rows that include each other, the upper one's include allowed by also=:
# each include is named.
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/Layers.txt "Classes 1 also=Plugins/Shell/PluginsModule.h | shell\nPlugins 2 | plug-ins\n")
file(WRITE ${WORK}/Classes/A.cpp "#include \"Plugins/Shell/PluginsModule.h\"\n")
file(WRITE ${WORK}/Plugins/Shell/B.cpp "#include \"Classes/Services/PluginServices.h\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -DTABLE=${WORK}/Layers.txt -P ${CHECK}
                RESULT_VARIABLE result ERROR_VARIABLE err)
string(REGEX REPLACE "[ \t\n]+" " " err "${err}")
if(result EQUAL 0)
  list(APPEND failures "rows that include each other: accepted")
elseif(NOT err MATCHES "Classes/A.cpp includes Plugins/Shell/PluginsModule.h: an include cycle"
       OR NOT err MATCHES "Plugins/Shell/B.cpp includes Classes/Services/PluginServices.h: an include cycle")
  list(APPEND failures "rows that include each other: the report does not name both includes: ${err}")
endif()
# Two rooms of one library (room=) include each other: accepted, no cycle.
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/Layers.txt "Game/Hero 1 room=Game sees=Game | hero\nGame/Track 1 room=Game sees=Game | track\n")
file(WRITE ${WORK}/Game/Hero/A.cpp "#include \"Game/Track/B.h\"\n")
file(WRITE ${WORK}/Game/Track/B.cpp "#include \"Game/Hero/A.h\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -DTABLE=${WORK}/Layers.txt -P ${CHECK}
                RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  list(APPEND failures "two rooms of one library that include each other: refused: ${err}")
endif()
file(REMOVE_RECURSE ${WORK})
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "layer check cases:\n  ${text}")
endif()
