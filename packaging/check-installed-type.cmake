cmake_minimum_required(VERSION 3.25)
# Installs into a private prefix (which renews its MIME database), checks the
# installed desktop entry, and asks
# GIO, as a file manager does, for the type of a program, the same program
# without a suffix and a text file named like a program.
if(NOT GIO)
  message(FATAL_ERROR "gio is missing (package libglib2.0-bin, tools/install-deps.sh installs it)")
endif()
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "install failed: ${output}")
endif()
if(NOT EXISTS ${WORK}/prefix/share/mime/magic)
  message(FATAL_ERROR "the install did not compile the MIME database: ${output}")
endif()

# The installed entry starts the installed editor, by its full path.
file(STRINGS ${WORK}/prefix/share/applications/kerumina.desktop exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=\"${WORK}/prefix/bin/kerumina\" %f" OR NOT EXISTS ${WORK}/prefix/bin/kerumina)
  message(FATAL_ERROR "the installed desktop entry runs '${exec}'")
endif()
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${WORK}/prefix/share/applications/kerumina.desktop
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0 OR output)
    message(FATAL_ERROR "the installed desktop entry is not valid: ${output}")
  endif()
endif()

file(MAKE_DIRECTORY ${WORK}/files)
configure_file(${PROGRAM} ${WORK}/files/program.dat COPYONLY)
configure_file(${PROGRAM} ${WORK}/files/program COPYONLY)
file(WRITE ${WORK}/files/notes.dat "Shopping list\nmilk\nbread\n")

# Only the private prefix and the system's own types; no user folder.
set(environment XDG_DATA_DIRS=${WORK}/prefix/share:/usr/share XDG_DATA_HOME=${WORK}/no-home)
set(failures "")
foreach(case "program.dat=application/x-kerumina-program" "program=application/x-kerumina-program"
             "notes.dat=text/plain")
  string(REPLACE "=" ";" pair "${case}")
  list(GET pair 0 name)
  list(GET pair 1 expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment}
                          ${GIO} info -a standard::content-type,standard::icon ${WORK}/files/${name}
                  OUTPUT_VARIABLE info ERROR_VARIABLE errors RESULT_VARIABLE result)
  string(REGEX MATCH "standard::content-type: ([^\n]*)" line "${info}")
  if(NOT CMAKE_MATCH_1 STREQUAL expected)
    string(APPEND failures "${name}: '${CMAKE_MATCH_1}', expected '${expected}' (${result} ${errors})\n")
  endif()
  if(expected STREQUAL "application/x-kerumina-program")
    string(REGEX MATCH "standard::icon: ([^\n]*)" icons "${info}")
    if(NOT CMAKE_MATCH_1 MATCHES "x-office-document" OR CMAKE_MATCH_1 MATCHES "executable")
      string(APPEND failures "${name}: icons '${CMAKE_MATCH_1}', expected a document icon\n")
    endif()
  endif()
endforeach()
# A double-click opens the type with the editor's entry.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${GIO} mime application/x-kerumina-program
                OUTPUT_VARIABLE handlers ERROR_VARIABLE errors)
if(NOT handlers MATCHES "Default application for [^\n]*: kerumina.desktop")
  string(APPEND failures "no default application for the type: ${handlers} ${errors}\n")
endif()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
