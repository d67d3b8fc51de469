# The link-graph check on small graphs: a cycle, a whole-archive link, a
# module library reaching the scripting bridge and script code reaching a
# plug-in must fail (with the report's text, where a case gives one); the
# cases named "ok..." must pass. Run with -DCHECK=<CheckLinkGraph.cmake>
# -DWORK=<scratch folder>.
set(bridge "@ Bridge Runtime/Scripting\n@ Mod Runtime/Mod\n@ OrvanModScripting Runtime/Mod/Scripting\nBridge\n")
set(plugins "@ Game Game\n@ Kit Kits/Pool\n@ EntryPoints Plugins/Include\n@ Shell Plugins/Shell\n@ Player Classes/Main\n")
set(cases
  "ok|A B\nB\n"
  "cycle|A B\nB C\nC A\nD A\n"
  "whole archive|A B\nB\n! A $<LINK_LIBRARY:WHOLE_ARCHIVE,B>\n"
  "ok: bindings over the module and the bridge|${bridge}Mod\nOrvanModScripting Mod Bridge\nShell OrvanModScripting\n"
  "a module links the bridge|${bridge}Mod Bridge\n|module library Mod"
  "a module reaches the bridge through bindings|${bridge}Mod OrvanModScripting\nOrvanModScripting Bridge\n|module library Mod "
  "bindings named otherwise|@ Bridge Runtime/Scripting\n@ Mod Runtime/Mod\n@ ModBindings Runtime/Mod/Scripting\nBridge\nMod\nModBindings Mod Bridge\n|library OrvanModScripting"
  "bindings without their module|${bridge}Mod\nOrvanModScripting Bridge\n|must link its module's library and the bridge"
  "ok: the game over the entry points, the program over the plug-ins|${plugins}Game EntryPoints\nKit\nEntryPoints\nShell EntryPoints\nPlayer Game Kit Shell\n"
  "the game links a plug-in|${plugins}Game EntryPoints Shell\nKit\nEntryPoints\nShell\n|script-code library Game \\(Game\\) links the plug-in library Shell"
  "a kit the game links reaches a plug-in|${plugins}Game Kit\nKit Shell\nEntryPoints\nShell\n|script-code library Kit \\(Kits/Pool\\) links the plug-in library Shell"
)
set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 graph)
  set(expected "")
  list(LENGTH parts count)
  if(count GREATER 2)
    list(GET parts 2 expected)
  endif()
  string(REPLACE "\\n" "\n" graph "${graph}")
  file(WRITE ${WORK}/graph.txt "${graph}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DGRAPH=${WORK}/graph.txt -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE err)
  # The report is wrapped at any space.
  string(REGEX REPLACE "[ \t\n]+" " " err "${err}")
  if(name MATCHES "^ok" AND NOT result EQUAL 0)
    list(APPEND failures "${name}: refused: ${err}")
  elseif(NOT name MATCHES "^ok" AND result EQUAL 0)
    list(APPEND failures "${name}: accepted")
  elseif(NOT expected STREQUAL "" AND NOT err MATCHES "${expected}")
    list(APPEND failures "${name}: the report does not say '${expected}': ${err}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "link graph check cases:\n  ${text}")
endif()
