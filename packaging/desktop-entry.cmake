# Run by the install: the desktop entry names the installed editor by its
# full path, so a double-click works before ~/.local/bin is on the PATH
# (Debian adds it only at the next login after the folder first exists).
# Needs ENTRY_SOURCE, ENTRY_OUTPUT and BINDIR (relative to the prefix or absolute).
if(IS_ABSOLUTE "${BINDIR}")
  set(editor "${BINDIR}/kerumina")
else()
  set(editor "${CMAKE_INSTALL_PREFIX}/${BINDIR}/kerumina")
endif()
file(READ "${ENTRY_SOURCE}" entry)
string(REPLACE "\nExec=kerumina " "\nExec=\"${editor}\" " entry "${entry}")
file(WRITE "${ENTRY_OUTPUT}" "${entry}")
