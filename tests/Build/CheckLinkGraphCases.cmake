# The link-graph check on small graphs: a cycle and a whole-archive link
# must fail, a plain graph must pass. Run with -DCHECK=<CheckLinkGraph.cmake>
# -DWORK=<scratch folder>.
set(cases
  "ok|A B\nB\n"
  "cycle|A B\nB C\nC A\nD A\n"
  "whole archive|A B\nB\n! A $<LINK_LIBRARY:WHOLE_ARCHIVE,B>\n"
)
set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 graph)
  string(REPLACE "\\n" "\n" graph "${graph}")
  file(WRITE ${WORK}/graph.txt "${graph}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DGRAPH=${WORK}/graph.txt -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(name STREQUAL "ok" AND NOT result EQUAL 0)
    list(APPEND failures "${name}: refused")
  elseif(NOT name STREQUAL "ok" AND result EQUAL 0)
    list(APPEND failures "${name}: accepted")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "link graph check cases:\n  ${text}")
endif()
