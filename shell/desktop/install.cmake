# Installs the desktop entry, the AppStream description, the file types it opens
# (shared-mime-info) and the application icons (the PNG
# sizes and the scalable SVG) under the id org.morvelan.Morvelan, the manual pages morvelan(6)
# and morvelan-cli(6), and the package's documents: the copyright (machine-readable, pointing
# to the licence's text that Debian ships) and the changelog.
# The desktop program's CMakeLists includes this file next to the install rule of its
# executable: include(${PROJECT_SOURCE_DIR}/shell/desktop/install.cmake)

include(GNUInstallDirs)

set(MORVELAN_APP_ID org.morvelan.Morvelan)
set(MORVELAN_ICON_SIZES
    16
    24
    32
    48
    64
    128
    256
)
set(MORVELAN_PICTURES_DIR ${CMAKE_CURRENT_LIST_DIR}/../resources/pictures)
set(MORVELAN_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/morvelan)
set(MORVELAN_MAN_PAGES morvelan.6 morvelan-cli.6)
# The maintainer that the changelog's entry and the Debian package name. The default is a
# local address, not a real one: whoever distributes the package sets their own, e.g.
#   cmake --preset release -DMORVELAN_MAINTAINER="Name <address>"
# It is under .localhost, the domain reserved for this machine's own loopback; lintian refuses
# a bare "localhost" (no dot), which would fail the test command's lint of the package.
set(MORVELAN_MAINTAINER "Morvelan developers <morvelan@local.localhost>"
    CACHE STRING "Maintainer of the Debian package and of its changelog (a local address by \
default): Name <address>"
)

# The desktop entry runs the program by its full path, /usr/games/morvelan in the package. Under
# another prefix (cmake --install --prefix ~/.local) that path becomes the prefix's own, when
# the entry is installed.
set(MORVELAN_DESKTOP_ENTRY ${CMAKE_CURRENT_LIST_DIR}/${MORVELAN_APP_ID}.desktop)
set(MORVELAN_STAGED_ENTRY ${CMAKE_CURRENT_BINARY_DIR}/desktop-entry/${MORVELAN_APP_ID}.desktop)
install(
  CODE "
  file(READ [[${MORVELAN_DESKTOP_ENTRY}]] entry)
  string(REPLACE \"Exec=/usr/${MORVELAN_INSTALL_GAMESDIR}/\"
         \"Exec=\${CMAKE_INSTALL_PREFIX}/${MORVELAN_INSTALL_GAMESDIR}/\" entry \"\${entry}\")
  file(WRITE [[${MORVELAN_STAGED_ENTRY}]] \"\${entry}\")
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
       TYPE FILE FILES [[${MORVELAN_STAGED_ENTRY}]])
"
)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${MORVELAN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
)
# The file types the entry opens: game records (.mvlg) and saved positions (.mvl).
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${MORVELAN_APP_ID}.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${MORVELAN_APP_ID}.xml
)

foreach(size IN LISTS MORVELAN_ICON_SIZES)
  install(FILES ${MORVELAN_PICTURES_DIR}/app-icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${MORVELAN_APP_ID}.png
  )
endforeach()
install(FILES ${MORVELAN_PICTURES_DIR}/app-icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${MORVELAN_APP_ID}.svg
)

# The manual pages and the changelog get the version (and the changelog the maintainer), then
# are compressed as Debian wants them: gzip -9, without a name or a time stamp (-n), so that
# the same sources make the same package.
find_program(MORVELAN_GZIP gzip REQUIRED)
set(documents)
foreach(source IN LISTS MORVELAN_MAN_PAGES ITEMS changelog)
  if(source STREQUAL "changelog")
    set(input ${CMAKE_CURRENT_LIST_DIR}/changelog.in)
  else()
    set(input ${CMAKE_CURRENT_LIST_DIR}/man/${source})
  endif()
  set(output ${CMAKE_CURRENT_BINARY_DIR}/documents/${source})
  configure_file(${input} ${output} @ONLY)
  add_custom_command(
    OUTPUT ${output}.gz
    COMMAND ${MORVELAN_GZIP} -9nkf ${output}
    DEPENDS ${output}
    COMMENT "Compressing ${source}"
  )
  list(APPEND documents ${output}.gz)
endforeach()
add_custom_target(morvelan-documents ALL DEPENDS ${documents})
foreach(page IN LISTS MORVELAN_MAN_PAGES)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/documents/${page}.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
  )
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/documents/changelog.gz
        DESTINATION ${MORVELAN_DOC_DIR}
)
