# The folder table the README links to (docs/FOLDERS.md), made from the
# "holds" texts of the layer table (Layers.txt next to this script): one row
# per folder that exists, the highest layer first, then the folders that
# hold no layered code. It stands between the two marker lines below.
#   -DROOT=<project top> -DMODE=write   rewrites the table in docs/FOLDERS.md
#   -DROOT=<project top> -DMODE=check   fails when docs/FOLDERS.md's table differs
# (scripts/readme-folders writes; ctest ReadmeFolders checks).
cmake_policy(SET CMP0057 NEW)
if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/LayerRow.cmake)
set(begin_marker "<!-- folders: written by scripts/readme-folders from cmake/Layers.txt -->")
set(end_marker "<!-- end of folders -->")

# The folders without layered code, as "<folder> | <holds>" (no semicolons:
# they would split the list).
set(other_folders
  "Data/ | the showcase's content and the game's (`Game/`), as text (`Data/README.md` documents the format), which the build writes to `build/bundle/Data` and `build/game/Data`"
  "tests/ | GoogleTest binaries, one per library, same relative path, and in `Build/` the checks of the build's own rules"
  "bench/ | Google Benchmark programs, each measured against its baseline in the same run"
  "scripts/ | `setup` (Debian packages, listed in `scripts/packages.txt`), `build`, `run`, `test`, `bench`, `fuzz`, `reach`, `readme-folders`"
  "docs/ | the README's longer pages: the player and the main job in full (`PLAYER.md`), this table (`FOLDERS.md`), what the system does not do (`LIMITS.md`), and the journey's contact sheet (`journey.png`)"
  "cmake/ | the build's functions, the module list (`Modules.txt`), the layer table (`Layers.txt`) and the checks of the layer table and the link graph")

# --- The rows of the layer table, in file order
read_table_rows(${CMAKE_CURRENT_LIST_DIR}/Layers.txt lines)
set(keys "")
set(seen "")
set(index 0)
foreach(line IN LISTS lines)
  split_layer_row("${line}" head holds)
  string(REGEX MATCH "^([^ \t]+)[ \t]+([0-9]+)" head "${head}")
  set(folder ${CMAKE_MATCH_1})
  set(layer ${CMAKE_MATCH_2})
  if(folder IN_LIST seen OR NOT IS_DIRECTORY ${ROOT}/${folder})
    continue()
  endif()
  list(APPEND seen ${folder})
  # Sorting "<900 - layer>.<index>" as text puts the highest layer first
  # and keeps the file's order within a layer.
  math(EXPR rank "900 - ${layer}")
  math(EXPR index "${index} + 1")
  string(LENGTH "${index}" n)
  math(EXPR n "4 - ${n}")
  string(REPEAT "0" ${n} pad)
  set(key "${rank}.${pad}${index}")
  list(APPEND keys ${key})
  set(FOLDER_${key} ${folder})
  set(LAYER_${key} ${layer})
  set(HOLDS_${key} "${holds}")
endforeach()
list(SORT keys)

set(table "${begin_marker}\n| folder | layer | holds |\n|---|---|---|\n")
foreach(key IN LISTS keys)
  string(APPEND table "| `${FOLDER_${key}}` | ${LAYER_${key}} | ${HOLDS_${key}} |\n")
endforeach()
foreach(entry IN LISTS other_folders)
  split_layer_row("${entry}" folder holds)
  string(APPEND table "| `${folder}` | | ${holds} |\n")
endforeach()
string(APPEND table "${end_marker}")

# --- docs/FOLDERS.md
set(table_file docs/FOLDERS.md)
file(READ ${ROOT}/${table_file} readme)
string(FIND "${readme}" "${begin_marker}" start)
string(FIND "${readme}" "${end_marker}" stop)
if(start LESS 0 OR stop LESS start)
  message(FATAL_ERROR "${table_file}: the folder table's marker lines are missing:\n  ${begin_marker}\n  ${end_marker}")
endif()
string(LENGTH "${end_marker}" n)
math(EXPR length "${stop} + ${n} - ${start}")
string(SUBSTRING "${readme}" ${start} ${length} current)

if(MODE STREQUAL "write")
  if(NOT current STREQUAL table)
    string(SUBSTRING "${readme}" 0 ${start} before)
    math(EXPR rest "${start} + ${length}")
    string(SUBSTRING "${readme}" ${rest} -1 after)
    file(WRITE ${ROOT}/${table_file} "${before}${table}${after}")
    message(STATUS "${table_file}: folder table written")
  endif()
elseif(MODE STREQUAL "check")
  if(NOT current STREQUAL table)
    message(FATAL_ERROR "${table_file}'s folder table differs from cmake/Layers.txt: run scripts/readme-folders")
  endif()
  list(LENGTH keys count)
  message(STATUS "${table_file}'s folder table matches the layer table (${count} folders)")
else()
  message(FATAL_ERROR "MODE must be write or check")
endif()
