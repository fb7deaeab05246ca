# Installs the desktop entry, the AppStream description and the application icons (the PNG
# sizes and the scalable SVG) under the id org.morvelan.Morvelan.
# The desktop program's CMakeLists includes this file next to the install rule of its
# executable: include(${PROJECT_SOURCE_DIR}/shell/desktop/install.cmake)

include(GNUInstallDirs)

set(MORVELAN_APP_ID org.morvelan.Morvelan)
set(MORVELAN_ICON_SIZES 16 24 32 48 64 128 256)
set(MORVELAN_PICTURES_DIR ${CMAKE_CURRENT_LIST_DIR}/../resources/pictures)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/${MORVELAN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${MORVELAN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size IN LISTS MORVELAN_ICON_SIZES)
  install(FILES ${MORVELAN_PICTURES_DIR}/app-icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${MORVELAN_APP_ID}.png)
endforeach()
install(FILES ${MORVELAN_PICTURES_DIR}/app-icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${MORVELAN_APP_ID}.svg)
