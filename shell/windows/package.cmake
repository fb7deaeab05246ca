# What a Windows player gets, made from the install rules (the program's folder) by the target
# windows-packages, under the build folder:
#   morvelan-<version>-windows-x64.zip        the program's folder, to unzip anywhere
#   morvelan-<version>-windows-x64-setup.exe  its installer (NSIS, shell/windows/installer.nsi)
# The folder holds morvelan.exe and morvelan-cli.exe, Qt's DLLs and the plugins the program
# loads (the Windows platform and the Windows styles; it reads no SVG and no other picture
# format than PNG, which Qt Gui reads itself), qt.conf (where they are), Qt's French texts,
# MinGW's runtime DLLs, the licence and README.txt; and every translation of the program the
# build installs into MORVELAN_INSTALL_TRANSLATIONSDIR. The root CMakeLists includes this file
# last, on Windows, when the desktop program is built.

# Qt's prefix (QT6_INSTALL_*, set by its CMake package) and the plugins' targets.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)

install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
        DESTINATION .
)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION plugins/platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION plugins/styles)
install(FILES ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_fr.qm
        DESTINATION ${MORVELAN_INSTALL_TRANSLATIONSDIR}
)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/qt.conf DESTINATION .)

# MinGW's runtime, which the programs and Qt's DLLs link.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(
    COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE path
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY
  )
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "MinGW's ${dll} not found")
  endif()
  install(FILES ${path} DESTINATION .)
endforeach()

# The licence and the README (its version filled in) as .txt files with Windows line ends, which
# Notepad opens.
foreach(document LICENSE shell/windows/README.txt)
  get_filename_component(stem ${document} NAME_WE)
  file(READ ${PROJECT_SOURCE_DIR}/${document} text)
  string(REPLACE "@VERSION@" "${PROJECT_VERSION}" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${CMAKE_BINARY_DIR}/documents/${stem}.txt "${text}")
  install(FILES ${CMAKE_BINARY_DIR}/documents/${stem}.txt DESTINATION .)
endforeach()

set(MORVELAN_PACKAGE_NAME morvelan-${PROJECT_VERSION}-windows-x64)
add_custom_target(
  windows-packages
  COMMAND
    ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DNAME=${MORVELAN_PACKAGE_NAME}
    -DVERSION=${PROJECT_VERSION} -DINSTALLER=${CMAKE_CURRENT_LIST_DIR}/installer.nsi
    -DICON=${PROJECT_SOURCE_DIR}/shell/resources/pictures/app-icon.ico
    -DLICENSE=${CMAKE_BINARY_DIR}/documents/LICENSE.txt -P
    ${CMAKE_CURRENT_LIST_DIR}/make-packages.cmake
  DEPENDS morvelan morvelan-cli
  VERBATIM
)
