# LIBRARY must export the functions that HEADER marks VANTRELL_API, by their plain names, the second names that the
# .def files in ALIASES give them, and nothing else. It must need no DLL that comes with MinGW or only with Windows 8.
# Every function and callback type of HEADER must name its convention.
execute_process(COMMAND ${OBJDUMP} --private-headers ${LIBRARY} OUTPUT_VARIABLE dump COMMAND_ERROR_IS_FATAL ANY)

file(READ ${HEADER} header)
string(REGEX MATCHALL "\nVANTRELL_API[^(;]+" declared "${header}")
set(unpinned ${declared})
list(FILTER unpinned EXCLUDE REGEX "VANTRELL_CALL")
string(REGEX MATCHALL "\\([ ]*\\*[ ]*[A-Za-z_]+[ ]*\\)[ ]*\\(" unpinned_types "${header}")
if(unpinned OR unpinned_types)
  message(SEND_ERROR "Without VANTRELL_CALL: ${unpinned} ${unpinned_types}")
endif()
list(TRANSFORM declared REPLACE ".*[ \n*]" "")

file(GLOB definitions ${ALIASES}/*.def)
foreach(definition IN LISTS definitions)
  file(STRINGS ${definition} aliases REGEX "^[ \t]*[A-Za-z]+[ \t]*=")
  list(TRANSFORM aliases REPLACE "[ \t]|=.*" "")
  list(APPEND declared ${aliases})
endforeach()

string(REGEX MATCH "Name Pointer\\] Table\n(\t[^\n]+\n)+" name_table "${dump}")
string(REGEX REPLACE "\t\\[ *[0-9]+\\] " "\t" name_table "${name_table}")
string(REGEX MATCHALL "\t[^\n]+" exported "${name_table}")
list(TRANSFORM exported STRIP)

set(missing ${declared})
list(REMOVE_ITEM missing ${exported})
set(undeclared ${exported})
list(REMOVE_ITEM undeclared ${declared})
if(missing OR undeclared OR NOT exported)
  message(SEND_ERROR "Declared but not exported: ${missing}\nExported but not declared: ${undeclared}")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
list(TRANSFORM imports REPLACE "DLL Name: " "")
message(STATUS "Imports: ${imports}")
list(FILTER imports INCLUDE REGEX "^(lib|zlib|api-ms-)")
if(imports)
  message(SEND_ERROR "Needs DLLs that a user's machine may not have: ${imports}")
endif()
