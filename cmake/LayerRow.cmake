# A row of the layer table (Layers.txt) is "<rule> | <holds>": the folder,
# its layer and options, then the one-line text of what the folder holds.
# Splits a row into the two; a row without a text, or with an empty one,
# stops the script naming the row.
include(${CMAKE_CURRENT_LIST_DIR}/TableRows.cmake)

function(split_layer_row line rule_var holds_var)
  string(FIND "${line}" " | " bar)
  set(holds "")
  if(bar GREATER_EQUAL 0)
    math(EXPR after "${bar} + 3")
    string(SUBSTRING "${line}" ${after} -1 holds)
    string(STRIP "${holds}" holds)
    string(SUBSTRING "${line}" 0 ${bar} rule)
  endif()
  if(holds STREQUAL "")
    message(FATAL_ERROR "Layers.txt: row '${line}' has no \" | <holds>\" text")
  endif()
  set(${rule_var} "${rule}" PARENT_SCOPE)
  set(${holds_var} "${holds}" PARENT_SCOPE)
endfunction()
