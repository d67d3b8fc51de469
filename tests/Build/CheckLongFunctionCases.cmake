# The long-function scan on trees of one file each, with a limit of 3 lines
# (or the case's sixth field) and of 40 decision points (or its seventh):
# "ok" cases must pass, the others fail naming the body ("long") or the
# allow-list entry that matches no body ("stale"). Run with
# -DSCAN=<orvan-long-functions> -DWORK=<scratch folder>. "~" stands for ";" in
# the sources, which a CMake list would split at.
cmake_policy(SET CMP0007 NEW)
set(long "int f() {\n  int a = 1~\n  int b = 2~\n  return a + b~\n}\n")
# A brace counted where it should not be keeps f open to the stray brace
# at the end, five lines on.
set(tail "int f() { ")
set(after "\n  return 0~ }\nint g() { return 1~ }\nint h() { return 2~ }\nint k() { return 3~ }\n}\n")
set(cases
  "ok|short body and a long class|struct S {\n  int a~\n  int b~\n  int c~\n  void f() { a = 1~ }\n}~\n||"
  "ok|a brace in a comment|${tail}// {${after}||"
  "ok|a brace in a string|${tail}const char* s = \"{\"~${after}||"
  "ok|a brace in a character|${tail}char c = '{'~${after}||"
  "ok|a brace in a directive|${tail}\n#define X {${after}||"
  "ok|braces of an #else branch|int f() {\n#if A\n  if (a) {\n#else\n  if (b) {\n#endif\n  }\n  return 0~\n}\nint g() { return 1~ }\nint h() { return 2~ }\nint k() { return 3~ }\nint m() { return 4~ }\n}\n|||9"
  "ok|an allowed body|${long}|Runtime/A.cpp:f|"
  "ok|an allowed file|${long}|Runtime/A.cpp|"
  "long|a body of five lines|${long}||f"
  "long|a member in a namespace|namespace n {\nclass C {\npublic:\n  void m() {\n    int a~\n    int b~\n  }\n}~\n}\n||m"
  "long|a table|const int kTable[] = {\n  1,\n  2,\n  3,\n}~\n||kTable"
  "ok|decision points up to the cap|int f(int a) { if (a && a > 1) return 1~ return a ? 2 : 3~ }\n|||9|4"
  "long|a fifth decision point|int f(int a) { if (a && a > 1) return 1~ while (a > 9) --a~ for (~~) {} return a ? 2 : 3~ }\n||f|9|4"
  "ok|decision points in comments and strings|int f() { // if if if\n  return \"&& ? while\"[0]~ }\n|||9|0"
  "ok|an allowed branchy body|int f(int a) { return a ? 1 : 2~ }\n|branches Runtime/A.cpp:f||9|0"
  "stale|an allowed body that is short|int f() { return 1~ }\n|Runtime/A.cpp:f|Runtime/A.cpp:f|9"
  "stale|an allowed body that does not exist|int f() { return 1~ }\n|branches Runtime/A.cpp:g|Runtime/A.cpp:g|9"
)
set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 expect)
  list(GET parts 1 name)
  list(GET parts 2 source)
  list(GET parts 3 allow)
  list(GET parts 4 body)
  set(limit 3)
  list(LENGTH parts fields)
  set(branches 40)
  if(fields GREATER 5)
    list(GET parts 5 limit)
  endif()
  if(fields GREATER 6)
    list(GET parts 6 branches)
  endif()
  string(REPLACE "~" ";" source "${source}")
  file(REMOVE_RECURSE ${WORK})
  file(WRITE ${WORK}/Runtime/A.cpp "${source}")
  file(WRITE ${WORK}/allow.txt "${allow}\n")
  execute_process(COMMAND ${SCAN} ${WORK} ${WORK}/allow.txt ${limit} ${branches}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect STREQUAL "ok")
    if(NOT result EQUAL 0)
      list(APPEND failures "${name}: refused: ${out}${err}")
    endif()
  elseif(result EQUAL 0)
    list(APPEND failures "${name}: accepted")
  elseif(expect STREQUAL "stale")
    if(NOT out MATCHES "allow-list entry matches no body over [0-9]+: (branches )?${body}")
      list(APPEND failures "${name}: the report does not name the entry ${body}: ${out}")
    endif()
  elseif(NOT out MATCHES "Runtime/A.cpp:[0-9]+: ${body},")
    list(APPEND failures "${name}: the report does not name ${body}: ${out}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "long-function scan cases:\n  ${text}")
endif()
