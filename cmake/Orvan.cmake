# Helpers shared by every folder's CMakeLists.txt.
#
# orvan_library(<name> DIR <folder> [DEPS <targets...>] [PUBLIC_DEPS <targets...>]
#               [EXCLUDE <regex...>] [PCH <headers...>] [UNITY])
#   One static library from every .cpp/.c under <folder> (recursive), minus
#   the paths the EXCLUDE expressions match and the sub-folders that have a
#   CMakeLists.txt of their own: each of those makes its own library (or
#   program), added by its parent folder (orvan_check_carved_folders fails
#   the configure when one is not). A source is compiled into one library:
#   orvan_check_library_sources fails the configure when two take it (the
#   parent of a folder that is a library of its own, without a CMakeLists.txt
#   of its own there, leaves it out with EXCLUDE). Include paths are rooted
#   at the project top, so headers are included as
#   "Runtime/Core/Objects/Object.h". PCH lists the headers most of its units
#   include, precompiled once (written <Runtime/...>, so that the generated
#   header names no absolute path and the compiler cache serves every
#   checkout). UNITY compiles it in batches. The linker takes a batch's
#   object as one, so a program linking the library takes a needed unit's
#   batch-mates with it.
#
# orvan_test(<name> DIR <folder> DEPS <targets...> [EXCLUDE <regex...>] [PCH <headers...>] [NO_UNITY]
#            [BATCH <units>] [SHARDS <count>] [ALONE <Suite.Test...>])
#   One GoogleTest binary from every .cpp under <folder> (minus the paths the
#   EXCLUDE expressions match), registered with ctest. The test binaries
#   share one precompiled header of GoogleTest and the standard library; one
#   given PCH headers of its own precompiles them with those. Its units
#   are compiled ORVAN_TEST_UNITY_BATCH_SIZE at a time, or BATCH at a time
#   (a binary whose units' file-local names meet). SHARDS splits
#   a long binary into that many ctest entries, <name>.<k>of<count>, which
#   ctest runs in parallel: each runs every count-th test case (GoogleTest's
#   sharding), with a temporary folder of its own. ALONE names test cases
#   long enough to hold a shard up on their own, as GoogleTest filters
#   (Suite.TestPrefix* takes the cases whose names start so): each is an
#   entry of its own, <name>.<filter without its *>, that ctest starts
#   before the others, and the shards leave them out.
#
# Both stop the configure on an argument they do not know (a misspelt
# keyword too), on a keyword other than DEPS and PUBLIC_DEPS without values
# and on a missing DIR (orvan_parse_arguments).
#
# Build speed: with ORVAN_UNITY_BUILD (on by default) the units of a library
# marked UNITY are compiled ORVAN_UNITY_BATCH_SIZE at a time, those of a test
# binary (unless NO_UNITY) ORVAN_TEST_UNITY_BATCH_SIZE or its BATCH at a
# time, so the headers they share are parsed once per batch. Names local to a file
# (anonymous namespaces, statics, macros, using-directives) then meet the
# other files of its batch: give them names that do not clash. The test
# binaries' own units compile unoptimised in the release build: they call
# into the optimised libraries, and their compile time is most of a clean
# build's. ORVAN_TEST_OPTIMIZATION sets their level (empty: the build type's).

# orvan_checkout_definitions(<target> <source> <definitions...>)
#   Definitions naming folders of this checkout or of its build (they differ
#   from one clone to the next) go on the one unit of the target that uses
#   them, so only that unit misses the compiler cache in another clone; set
#   on the whole target they would change every unit, its batches and its
#   precompiled header. The unit is compiled outside the unity batches.
#
# Unity batches unless <no_unity> is true; the precompiled headers given after it.
function(orvan_compile_speed name no_unity)
  if(ORVAN_UNITY_BUILD AND NOT no_unity)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ORVAN_UNITY_BATCH_SIZE})
    # GCC takes the sources of a batch for headers and warns that a class
    # derives from a type of an anonymous namespace (a test fixture), which
    # is sound within one source file.
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  if(ORVAN_PCH AND ARGN)
    target_precompile_headers(${name} PRIVATE ${ARGN})
  endif()
endfunction()

function(orvan_checkout_definitions target source)
  if(NOT IS_ABSOLUTE "${source}")
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/${source})
  endif()
  set_property(SOURCE ${source} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_DEFINITIONS ${ARGN})
  set_property(SOURCE ${source} TARGET_DIRECTORY ${target} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# cmake_parse_arguments for the helper <function> (the arguments of the
# calling function after its first <first>), into ARG_*, failing on what it
# does not take: an unknown argument, a word in capitals among a keyword's
# values (a misspelt keyword would be read as one), a keyword other than
# DEPS and PUBLIC_DEPS given without values, and a missing DIR.
macro(orvan_parse_arguments function first options one multi)
  cmake_parse_arguments(PARSE_ARGV ${first} ARG "${options}" "${one}" "${multi}")
  set(_orvan_wrong ${ARG_UNPARSED_ARGUMENTS})
  foreach(_orvan_keyword IN ITEMS ${multi})
    foreach(_orvan_value IN LISTS ARG_${_orvan_keyword})
      if(_orvan_value MATCHES "^[A-Z][A-Z_]*$")
        list(APPEND _orvan_wrong ${_orvan_value})
      endif()
    endforeach()
  endforeach()
  if(_orvan_wrong)
    list(GET _orvan_wrong 0 _orvan_wrong)
    message(FATAL_ERROR "${function}(${name}): unknown argument '${_orvan_wrong}' (it takes "
                        "${options} ${one} ${multi})")
  endif()
  set(_orvan_wrong ${ARG_KEYWORDS_MISSING_VALUES})
  list(REMOVE_ITEM _orvan_wrong DEPS PUBLIC_DEPS)
  if(_orvan_wrong)
    message(FATAL_ERROR "${function}(${name}): ${_orvan_wrong} without values")
  endif()
  if(NOT ARG_DIR)
    message(FATAL_ERROR "${function}(${name}): no DIR")
  endif()
endmacro()

# The .cpp/.c files under <dir>, minus those the regular expressions after
# <out> match and those of sub-folders with a CMakeLists.txt of their own.
# In script mode (the build's own checks) the globs are not configure
# dependencies.
function(orvan_folder_sources dir out)
  set(depends CONFIGURE_DEPENDS)
  if(CMAKE_SCRIPT_MODE_FILE)
    set(depends "")
  endif()
  file(GLOB_RECURSE srcs ${depends} ${dir}/*.cpp ${dir}/*.c)
  file(GLOB_RECURSE carved ${depends} ${dir}/*/CMakeLists.txt)
  foreach(ex IN LISTS ARGN)
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  set(kept "")
  foreach(src IN LISTS srcs)
    set(keep TRUE)
    foreach(file IN LISTS carved)
      get_filename_component(sub ${file} DIRECTORY)
      string(FIND "${src}" "${sub}/" at)
      if(at EQUAL 0)
        set(keep FALSE)
        break()
      endif()
    endforeach()
    if(keep)
      list(APPEND kept ${src})
    endif()
  endforeach()
  foreach(file IN LISTS carved)
    get_filename_component(sub ${file} DIRECTORY)
    set_property(GLOBAL APPEND PROPERTY ORVAN_CARVED_FOLDERS ${sub})
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# The folder and every folder added below it, parents first.
function(orvan_collect_folders dir out)
  set(folders ${dir})
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    orvan_collect_folders(${sub} more)
    list(APPEND folders ${more})
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Fails the configure when a folder a library left out for its own
# CMakeLists.txt was never added (its sources would be built by no target).
# Called once every folder is added.
function(orvan_check_carved_folders)
  get_property(carved GLOBAL PROPERTY ORVAN_CARVED_FOLDERS)
  orvan_collect_folders(${PROJECT_SOURCE_DIR} added)
  set(missing "")
  foreach(folder IN LISTS carved)
    if(NOT folder IN_LIST added)
      list(APPEND missing ${folder})
    endif()
  endforeach()
  if(missing)
    list(REMOVE_DUPLICATES missing)
    list(JOIN missing "\n  " text)
    message(FATAL_ERROR "folders with a CMakeLists.txt of their own that no folder adds:\n  ${text}")
  endif()
endfunction()

# Records which library compiles each source, for orvan_check_library_sources.
function(orvan_record_library_sources name)
  foreach(src IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER "${src}" id)
    set_property(GLOBAL APPEND PROPERTY ORVAN_LIBRARIES_OF_${id} ${name})
    set_property(GLOBAL APPEND PROPERTY ORVAN_LIBRARY_SOURCES ${src})
  endforeach()
endfunction()

# Fails the configure when a source is compiled into two libraries (a
# sub-folder taken by its own library and by its parent's). Called once
# every folder is added.
function(orvan_check_library_sources)
  get_property(sources GLOBAL PROPERTY ORVAN_LIBRARY_SOURCES)
  list(REMOVE_DUPLICATES sources)
  set(twice "")
  foreach(src IN LISTS sources)
    string(MAKE_C_IDENTIFIER "${src}" id)
    get_property(libraries GLOBAL PROPERTY ORVAN_LIBRARIES_OF_${id})
    list(LENGTH libraries count)
    if(count GREATER 1)
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${src})
      list(JOIN libraries ", " names)
      list(APPEND twice "${relative} (${names})")
    endif()
  endforeach()
  if(twice)
    list(JOIN twice "\n  " text)
    message(FATAL_ERROR "sources compiled into more than one library:\n  ${text}")
  endif()
endfunction()

# orvan_library's arguments, into ARG_*, and the sources they select, into
# srcs (recorded as the library's).
macro(orvan_library_arguments)
  orvan_parse_arguments(orvan_library 1 "UNITY" "DIR" "DEPS;PUBLIC_DEPS;PCH;EXCLUDE")
  orvan_folder_sources(${ARG_DIR} srcs ${ARG_EXCLUDE})
  orvan_record_library_sources(${name} ${srcs})
endmacro()

function(orvan_library name)
  orvan_library_arguments()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} Threads::Threads PRIVATE ${ARG_DEPS})
  if(ARG_UNITY)
    orvan_compile_speed(${name} FALSE ${ARG_PCH})
  else()
    orvan_compile_speed(${name} TRUE ${ARG_PCH})
  endif()
endfunction()

# The header every test binary reuses, built once by a target of its own with
# the options the test binaries compile with and no macro they lack (the
# compiler refuses a header built otherwise, and says so: -Winvalid-pch).
# The test binaries' batches: larger than the libraries' (their units are
# small, at -O0, and each batch parses and instantiates GoogleTest and the
# engine's headers again: the camera tests' 32 units took 19.9 CPU-s in four
# batches of eight, 12.4 in one). The same in every build tree, as the game's.
set(ORVAN_TEST_UNITY_BATCH_SIZE 32)
set(ORVAN_TEST_PCH <gtest/gtest.h> <algorithm> <atomic> <cmath> <cstdint> <cstdio> <cstdlib> <cstring>
    <filesystem> <functional> <map> <memory> <mutex> <string> <thread> <vector>)
function(orvan_test_optimization name)
  if(ORVAN_TEST_OPTIMIZATION)
    target_compile_options(${name} PRIVATE $<$<CONFIG:Release>:${ORVAN_TEST_OPTIMIZATION}>)
  endif()
endfunction()

function(orvan_test_pch)
  if(TARGET OrvanTestPCH OR NOT ORVAN_PCH)
    return()
  endif()
  set(src ${CMAKE_BINARY_DIR}/OrvanTestPCH.cpp)
  file(CONFIGURE OUTPUT ${src} CONTENT "// The precompiled header of the test binaries is made from this unit.\n")
  add_library(OrvanTestPCH OBJECT ${src})
  orvan_test_optimization(OrvanTestPCH)
  target_link_libraries(OrvanTestPCH PRIVATE GTest::gtest Threads::Threads)
  target_precompile_headers(OrvanTestPCH PRIVATE ${ORVAN_TEST_PCH})
endfunction()

function(orvan_test name)
  orvan_parse_arguments(orvan_test 1 "NO_UNITY" "DIR;SHARDS;BATCH" "DEPS;EXCLUDE;PCH;ALONE")
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  add_executable(${name} ${srcs})
  orvan_test_optimization(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(ORVAN_PCH)
    # Under a precompiled header GCC 12 stops treating the standard
    # library's inlined string copies as system-header code and reports its
    # known false bounds warnings inside them (char_traits.h; no test
    # reports one without the header).
    target_compile_options(${name} PRIVATE
      $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread>)
  endif()
  if(ARG_PCH)
    orvan_compile_speed(${name} "${ARG_NO_UNITY}" ${ORVAN_TEST_PCH} ${ARG_PCH})
  else()
    orvan_compile_speed(${name} "${ARG_NO_UNITY}")
    if(ORVAN_PCH)
      orvan_test_pch()
      target_precompile_headers(${name} REUSE_FROM OrvanTestPCH)
    endif()
  endif()
  if(NOT ARG_BATCH)
    set(ARG_BATCH ${ORVAN_TEST_UNITY_BATCH_SIZE})
  endif()
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${ARG_BATCH})
  # The players the tests start draw only the frames they capture (the
  # player's --draw captured, by its ORVAN_PLAYER_DRAW default): a run that
  # captures nothing leaves the software GL driver's rasterising out, most
  # of such a run's time, while its updates, layout and GL state stay the
  # same (docs/PLAYER.md).
  set(ORVAN_TEST_PLAYER_DRAW ORVAN_PLAYER_DRAW=captured)
  # Temporary files stay inside this build, so two checkouts can run their
  # tests at once.
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-tmp)
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES TIMEOUT 600
      ENVIRONMENT "${ORVAN_TEST_PLAYER_DRAW};ORVAN_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp;TMPDIR=${CMAKE_BINARY_DIR}/test-tmp")
    return()
  endif()
  # A shard's temporary folder is its own: a test that names a fixed file
  # there cannot meet another shard's test of the same file.
  set(others "")
  foreach(test IN LISTS ARG_ALONE)
    string(REPLACE "*" "" entry ${name}.${test})
    set(tmp ${CMAKE_BINARY_DIR}/test-tmp/${entry})
    file(MAKE_DIRECTORY ${tmp})
    add_test(NAME ${entry} COMMAND ${name} --gtest_brief=1 --gtest_filter=${test})
    # The highest cost: ctest starts the longest entries first. A filter
    # that no longer names a test (a renamed case) fails instead of passing
    # on nothing: the entry passes only on GoogleTest's count of passed
    # cases, with none failed (a crash prints neither).
    set_tests_properties(${entry} PROPERTIES TIMEOUT 600 COST 1000
      ENVIRONMENT "${ORVAN_TEST_PLAYER_DRAW};ORVAN_TEST_TMP=${tmp};TMPDIR=${tmp}"
      PASS_REGULAR_EXPRESSION "\\[  PASSED  \\] [1-9][0-9]* tests?\\."
      FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]")
    string(APPEND others ":${test}")
  endforeach()
  set(filter "")
  if(others)
    string(SUBSTRING "${others}" 1 -1 others)
    set(filter ";GTEST_FILTER=-${others}")
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(index RANGE ${last})
    math(EXPR k "${index} + 1")
    set(entry ${name}.${k}of${ARG_SHARDS})
    set(tmp ${CMAKE_BINARY_DIR}/test-tmp/${entry})
    file(MAKE_DIRECTORY ${tmp})
    add_test(NAME ${entry} COMMAND ${name} --gtest_brief=1)
    # A shard is a long entry: ctest starts the shards after the entries run
    # alone and before the short ones, which then fill the last minutes of
    # a run on few cores (a fresh build has no record of the entries' times
    # yet, and ctest would start them in their order, the game's shards last).
    set_tests_properties(${entry} PROPERTIES TIMEOUT 600 COST 100
      ENVIRONMENT "${ORVAN_TEST_PLAYER_DRAW};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index};ORVAN_TEST_TMP=${tmp};TMPDIR=${tmp}${filter}")
  endforeach()
endfunction()
