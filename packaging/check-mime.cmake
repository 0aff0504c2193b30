cmake_minimum_required(VERSION 3.25)
# Compiles the file type into a private MIME database and checks that the
# signature rule came through as written and no name pattern claims the type.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/packages)
configure_file(${SOURCE} ${WORK}/packages/kerumina-mime.xml COPYONLY)
execute_process(COMMAND ${UPDATE_MIME_DATABASE} ${WORK}
                RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_VARIABLE output)
# It always notes that a private folder is off the search path; anything
# else it says is a fault in the package.
string(REGEX MATCH "[Ee]rror|[Ww]arning|[Uu]nknown|[Ii]nvalid" fault "${errors}")
if(NOT result EQUAL 0 OR fault)
  message(FATAL_ERROR "update-mime-database failed (${result}): ${errors}")
endif()

# The compiled rule: section header, offset 0, a 2-byte length 13, the bytes.
file(READ ${WORK}/magic magic HEX)
string(HEX "[80:application/x-kerumina-program]\n>0=" header)
string(HEX "Tesvorin V1.0\n" signature)
string(FIND "${magic}" "${header}000d${signature}" rule)
if(rule EQUAL -1)
  message(FATAL_ERROR "signature rule missing from the compiled magic file")
endif()
# No name pattern: a .dat file without the signature is no program.
file(READ ${WORK}/globs2 globs)
string(FIND "${globs}" "application/x-kerumina-program" glob)
if(NOT glob EQUAL -1)
  message(FATAL_ERROR "a name pattern claims program files: ${globs}")
endif()
