# orvan_library's arguments (cmake/Orvan.cmake) on a small tree: the module
# Toy and its bindings in Toy/Scripting, each a library. EXCLUDE leaves the
# bindings out of the module's library; an argument the helper does not take,
# a keyword without its values, a missing DIR and a source that two libraries
# take stop the configure, with the report's text. Run with
# -DORVAN=<Orvan.cmake> -DWORK=<scratch folder>; the script runs itself with
# -DCASE=<calls> for one case (a case's calls are parted by "&").
cmake_minimum_required(VERSION 3.25)
if(DEFINED CASE)
  include(${ORVAN})
  set(PROJECT_SOURCE_DIR ${WORK})
  # The library's arguments and sources as orvan_library reads them, without
  # the target.
  function(orvan_library name)
    orvan_library_arguments()
    file(RELATIVE_PATH relative ${WORK} "${srcs}")
    file(APPEND ${WORK}/read.txt "${name}: ${relative}\n")
  endfunction()
  string(REPLACE "@" "${WORK}" CASE "${CASE}")
  foreach(call IN LISTS CASE)
    separate_arguments(call UNIX_COMMAND "${call}")
    orvan_library(${call})
  endforeach()
  orvan_check_library_sources()
  return()
endif()

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/Toy/ToyModule.cpp "")
file(WRITE ${WORK}/Toy/Scripting/ToyScripting.cpp "")
set(scripting "ToyScripting DIR @/Toy/Scripting PUBLIC_DEPS Toy")
set(cases
  "ok|Toy DIR @/Toy EXCLUDE /Scripting/ PUBLIC_DEPS Core&${scripting}|Toy: Toy/ToyModule.cpp\nToyScripting: Toy/Scripting/ToyScripting.cpp\n"
  "ok: no dependencies|Toy DIR @/Toy EXCLUDE /Scripting/ DEPS|Toy: Toy/ToyModule.cpp\n"
  "a source in two libraries|Toy DIR @/Toy PUBLIC_DEPS Core&${scripting}|Toy/Scripting/ToyScripting.cpp \\(Toy, ToyScripting\\)"
  "an unknown argument|Toy DIR @/Toy EXCLUDES /Scripting/|unknown argument 'EXCLUDES'"
  "a misspelt keyword read as a value|Toy DIR @/Toy PUBLIC_DEPS Core EXCLUDES /Scripting/|unknown argument 'EXCLUDES'"
  "a keyword without values|Toy DIR @/Toy EXCLUDE|EXCLUDE without values"
  "no folder|Toy PUBLIC_DEPS Core|no DIR"
)
set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts -1 expected)
  list(GET parts 1 calls)
  string(REPLACE "&" ";" calls "${calls}")
  file(REMOVE ${WORK}/read.txt)
  execute_process(COMMAND ${CMAKE_COMMAND} -DORVAN=${ORVAN} -DWORK=${WORK} "-DCASE=${calls}"
                          -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \t\n]+" " " err "${err}")
  string(REPLACE "\\n" "\n" expected "${expected}")
  if(name MATCHES "^ok")
    if(NOT result EQUAL 0)
      list(APPEND failures "${name}: refused: ${err}")
    else()
      file(READ ${WORK}/read.txt read)
      if(NOT read STREQUAL expected)
        list(APPEND failures "${name}: read as '${read}'")
      endif()
    endif()
  elseif(result EQUAL 0)
    list(APPEND failures "${name}: accepted")
  elseif(NOT err MATCHES "${expected}")
    list(APPEND failures "${name}: the report does not say '${expected}': ${err}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "library argument cases:\n  ${text}")
endif()
