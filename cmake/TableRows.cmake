# The project's text tables (the module list, the layer table) share one
# shape: a row a line, "#" starting a comment line, blank lines ignored.
# Sets out_var to the rows of the file, each stripped.
function(read_table_rows file out_var)
  file(STRINGS ${file} lines)
  set(rows "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(NOT line STREQUAL "" AND NOT line MATCHES "^#")
      # A semicolon in a row stays in it, not splitting the list.
      string(REPLACE ";" "\\;" line "${line}")
      list(APPEND rows "${line}")
    endif()
  endforeach()
  set(${out_var} "${rows}" PARENT_SCOPE)
endfunction()
