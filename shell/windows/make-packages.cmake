# Makes the Windows packages (run by the target windows-packages, shell/windows/package.cmake):
# installs the build into a staging folder named NAME, zips that folder into BUILD/NAME.zip,
# lists its files for the installer and its uninstaller, and makes BUILD/NAME-setup.exe with
# makensis.

set(stage ${BUILD}/stage)
set(folder ${stage}/${NAME})
file(REMOVE_RECURSE ${stage})
execute_process(
  COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${folder} --strip COMMAND_ERROR_IS_FATAL ANY
  OUTPUT_QUIET
)

file(REMOVE ${BUILD}/${NAME}.zip)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E tar cf ${BUILD}/${NAME}.zip --format=zip ${NAME}
  WORKING_DIRECTORY ${stage} COMMAND_ERROR_IS_FATAL ANY
)

# The installer's File lines, folder by folder, and the uninstaller's Delete lines, then its
# RMDir lines, the deepest folders first (a folder the player added to stays).
file(
  GLOB_RECURSE files
  LIST_DIRECTORIES false
  RELATIVE ${folder}
  ${folder}/*
)
list(SORT files)
set(install "")
set(uninstall "")
set(folders "")
set(current "-")
foreach(file ${files})
  get_filename_component(dir "${file}" DIRECTORY)
  string(REPLACE "/" "\\" windows_dir "${dir}")
  string(REPLACE "/" "\\" windows_file "${file}")
  if(NOT dir STREQUAL current)
    if(dir STREQUAL "")
      string(APPEND install "SetOutPath \"$INSTDIR\"\n")
    else()
      string(APPEND install "SetOutPath \"$INSTDIR\\${windows_dir}\"\n")
    endif()
    set(current "${dir}")
  endif()
  string(APPEND install "File \"${folder}/${file}\"\n")
  string(APPEND uninstall "Delete \"$INSTDIR\\${windows_file}\"\n")
  while(NOT dir STREQUAL "")
    list(APPEND folders "${dir}")
    get_filename_component(dir "${dir}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders)
list(REVERSE folders)
foreach(dir ${folders})
  string(REPLACE "/" "\\" windows_dir "${dir}")
  string(APPEND uninstall "RMDir \"$INSTDIR\\${windows_dir}\"\n")
endforeach()
file(WRITE ${BUILD}/installer-files.nsh "${install}")
file(WRITE ${BUILD}/uninstaller-files.nsh "${uninstall}")

execute_process(
  COMMAND
    makensis -V2 -DVERSION=${VERSION} -DICON=${ICON} -DLICENSE=${LICENSE}
    -DFILES=${BUILD}/installer-files.nsh -DUNFILES=${BUILD}/uninstaller-files.nsh
    -DOUTFILE=${BUILD}/${NAME}-setup.exe ${INSTALLER} COMMAND_ERROR_IS_FATAL ANY
)
message(STATUS "Windows packages: ${BUILD}/${NAME}.zip, ${BUILD}/${NAME}-setup.exe")
