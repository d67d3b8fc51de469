# Helpers shared by every folder's CMakeLists.txt.
#
# orvan_library(<name> DIR <folder> [DEPS <targets...>] [PUBLIC_DEPS <targets...>])
#   One static library from every .cpp/.c under <folder> (recursive). Include
#   paths are rooted at the project top, so headers are included as
#   "Runtime/Core/Objects/Object.h".
#
# orvan_test(<name> DIR <folder> DEPS <targets...> [EXCLUDE <regex...>])
#   One GoogleTest binary from every .cpp under <folder> (minus the paths the
#   EXCLUDE expressions match), registered with ctest.

function(orvan_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;PUBLIC_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${ARG_DIR}/*.cpp ${ARG_DIR}/*.c)
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} Threads::Threads PRIVATE ${ARG_DEPS})
endfunction()

function(orvan_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600
    ENVIRONMENT "ORVAN_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp")
endfunction()
