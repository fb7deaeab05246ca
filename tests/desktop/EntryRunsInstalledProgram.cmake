# The installed desktop entry runs the installed program by its full path, with the option that
# puts the logs in the data folder:
# cmake -DTREE=<tree> -P EntryRunsInstalledProgram.cmake
set(program ${TREE}/usr/games/morvelan)
file(STRINGS ${TREE}/usr/share/applications/org.morvelan.Morvelan.desktop exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=${program} --logs-in-data-folder")
  message(FATAL_ERROR "the desktop entry says '${exec}', not 'Exec=${program} "
                      "--logs-in-data-folder'"
  )
endif()
if(NOT EXISTS ${program} OR IS_DIRECTORY ${program})
  message(FATAL_ERROR "${program} is not installed")
endif()
