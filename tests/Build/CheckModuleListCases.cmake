# The module list's reader (cmake/Modules.cmake) on small lists: a well-formed
# list passes with its registrations in order and its libraries once each;
# a list that breaks a rule fails. Run with -DMODULES=<Modules.cmake>
# -DWORK=<scratch folder>; the script runs itself with -DLIST=<list> to read one.
cmake_minimum_required(VERSION 3.25)
include(${MODULES})
if(DEFINED LIST)
  orvan_read_module_list(${LIST} ${WORK})
  file(WRITE ${WORK}/read.txt "${ORVAN_MODULE_REGISTRATIONS}${ORVAN_CLASS_ROW_REGISTRATIONS}${ORVAN_MODULE_LIBRARIES}")
  return()
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/Toy/Scripting)
file(WRITE ${WORK}/Toy/ToyClassRows.h "")
set(ok_list "Toy OrvanToy RegisterToyModule RegisterToyClassRows OrvanToyScripting\nToy/Scripting OrvanToyScripting RegisterToyScripting - -\n")
set(ok_read "    registry.Register(&RegisterToyModule);\n    registry.Register(&RegisterToyScripting);\n    registry.Register(&RegisterToyClassRows);\nOrvanToy;OrvanToyScripting")
set(cases
  "ok|${ok_list}"
  "four fields|Toy OrvanToy RegisterToyModule -\n"
  "missing folder|Nowhere OrvanToy RegisterToyModule - -\n"
  "no registration|Toy OrvanToy - - -\n"
  "listed twice|Toy OrvanToy RegisterToyModule - -\nToy/Scripting OrvanToyScripting RegisterToyModule - -\n"
  "not a registration name|Toy OrvanToy ToyModule - -\n"
  "rows without their header|Toy OrvanToy RegisterToyModule RegisterOtherClassRows -\n"
  "rows header not listed|Toy OrvanToy RegisterToyModule - -\n"
)
set(failures "")
foreach(case IN LISTS cases)
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} name)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${case}" ${bar} -1 list)
  file(WRITE ${WORK}/Modules.txt "# a comment line\n\n${list}")
  file(REMOVE ${WORK}/read.txt)
  execute_process(COMMAND ${CMAKE_COMMAND} -DMODULES=${MODULES} -DWORK=${WORK} -DLIST=${WORK}/Modules.txt
                          -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(name STREQUAL "ok")
    if(NOT result EQUAL 0)
      list(APPEND failures "${name}: refused")
    else()
      file(READ ${WORK}/read.txt read)
      if(NOT read STREQUAL ok_read)
        list(APPEND failures "${name}: read as '${read}'")
      endif()
    endif()
  elseif(result EQUAL 0)
    list(APPEND failures "${name}: accepted")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "module list cases:\n  ${text}")
endif()
