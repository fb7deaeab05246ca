# The installed desktop entry runs the installed program by its full path, with the option that
# puts the logs in the data folder and the file it is given, and lists the file types that the
# installed shared-mime-info package declares:
# cmake -DTREE=<tree> -P EntryRunsInstalledProgram.cmake
set(program ${TREE}/usr/games/morvelan)
file(STRINGS ${TREE}/usr/share/applications/org.morvelan.Morvelan.desktop exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=${program} --logs-in-data-folder %f")
  message(FATAL_ERROR "the desktop entry says '${exec}', not 'Exec=${program} "
                      "--logs-in-data-folder %f'"
  )
endif()
set(types ${TREE}/usr/share/mime/packages/org.morvelan.Morvelan.xml)
file(STRINGS ${types} declared REGEX "<mime-type type=")
file(STRINGS ${TREE}/usr/share/applications/org.morvelan.Morvelan.desktop listed REGEX "^MimeType=")
# Compared with the types joined by commas (file(STRINGS) escapes the entry's semicolons).
string(REPLACE "\\;" "," listed "${listed}")
set(expected "MimeType=")
foreach(line IN LISTS declared)
  string(REGEX REPLACE ".*type=\"([^\"]+)\".*" "\\1," type "${line}")
  string(APPEND expected "${type}")
endforeach()
if(NOT listed STREQUAL expected OR declared STREQUAL "")
  message(FATAL_ERROR "the desktop entry lists '${listed}', the file types declare '${expected}'")
endif()
if(NOT EXISTS ${program} OR IS_DIRECTORY ${program})
  message(FATAL_ERROR "${program} is not installed")
endif()
