# The Windows form of the desktop program: a GUI program (no console window opens with it),
# with the application icon (shell/resources/pictures/app-icon.ico, drawn by morvelan-pictures)
# and a version resource, which Explorer shows in the file's properties. morvelan-cli gets the
# version resource too. The desktop program's CMakeLists includes this file on Windows.

set_target_properties(morvelan PROPERTIES WIN32_EXECUTABLE ON)

set(MORVELAN_ICON_FILE ${PROJECT_SOURCE_DIR}/shell/resources/pictures/app-icon.ico)

# One resource script per program, from the same template.
function(morvelan_version_resource target file_name description icon)
  set(MORVELAN_RC_FILE_NAME ${file_name})
  set(MORVELAN_RC_DESCRIPTION ${description})
  if(icon)
    set(MORVELAN_RC_ICON "1 ICON \"${icon}\"")
  else()
    set(MORVELAN_RC_ICON "")
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/shell/windows/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()

morvelan_version_resource(
  morvelan morvelan.exe "Jeu de prise à deux joueurs sur un plateau de 5 × 9 points"
  ${MORVELAN_ICON_FILE}
)
morvelan_version_resource(morvelan-cli morvelan-cli.exe "morvelan-cli" "")
