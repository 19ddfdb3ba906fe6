# Run by `cmake --install`: writes the desktop entry naming the installed program by its
# absolute path, and, installed straight onto a system (not staged for a package), brings the
# desktop's MIME and application databases up to date so the new types and the entry are
# offered at once.
# Set by the install code before it: VELMORA_SOURCE, VELMORA_BINDIR, VELMORA_DATADIR.

foreach(dir BINDIR DATADIR)
  if(IS_ABSOLUTE "${VELMORA_${dir}}")
    set(${dir} "${VELMORA_${dir}}")
  else()
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${VELMORA_${dir}}")
  endif()
endforeach()
set(program "${BINDIR}/velmora")

# An Exec argument: quoted when it holds a reserved character, "%" doubled, then the key
# file's own escape of "\".
set(exec "${program}")
if(exec MATCHES "[] \t\n\"'\\><~|&;$*?#()`[]")
  string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
if(program MATCHES "%")
  message(WARNING "The desktop cannot start a program whose path holds a \"%\" (${program}): "
                  "menus and file managers will not offer Velmora. Install it under another prefix.")
endif()

file(READ "${VELMORA_SOURCE}/desktop/velmora.desktop.in" entry)
string(REPLACE "@EXEC@" "${exec}" entry "${entry}")
set(applications "$ENV{DESTDIR}${DATADIR}/applications")
message(STATUS "Installing: ${applications}/velmora.desktop")
file(MAKE_DIRECTORY "${applications}")
file(WRITE "${applications}/velmora.desktop" "${entry}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${applications}/velmora.desktop")

if("$ENV{DESTDIR}" STREQUAL "")
  find_program(UPDATE_MIME_DATABASE update-mime-database)
  if(UPDATE_MIME_DATABASE)
    execute_process(COMMAND "${UPDATE_MIME_DATABASE}" "${DATADIR}/mime")
  endif()
  find_program(UPDATE_DESKTOP_DATABASE update-desktop-database)
  if(UPDATE_DESKTOP_DATABASE)
    execute_process(COMMAND "${UPDATE_DESKTOP_DATABASE}" "${DATADIR}/applications")
  endif()
endif()
