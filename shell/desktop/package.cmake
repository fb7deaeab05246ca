# The Debian package of the game, made by CPack from the install rules (the desktop program and
# morvelan-cli in /usr/games, the desktop entry, AppStream description, icons, manual pages,
# copyright and changelog), installed under /usr:
#   bash tools/dev.sh package   -> build/package/morvelan_<version>_<arch>.deb
# which builds the release preset, then runs
#   cpack --config build/release/CPackConfig.cmake -B build/package
# The test command (bash tools/dev.sh test) packages its dev build the same way and runs lintian
# on the package. The package is native (version 1.0.0, no Debian revision): the project makes
# it from its own tree, so its changelog is /usr/share/doc/morvelan/changelog.gz. Its
# maintainer is MORVELAN_MAINTAINER (see install.cmake).
# The root CMakeLists includes this file last, when the desktop program is built.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvelan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Morvelan team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-player capture game on a board of 5 x 9 points")
# Lines under 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Morvelan is a traditional capture game for two sides on a board of 5 x 9
points: a piece captures by approaching a line of enemy pieces or by
withdrawing from one, and may go on capturing in a chain. Play against the
computer at three levels (Débutant, Avancé, Expert) or with a friend at the
same screen, in matches of ordinary and handicap games. Every game is written
to a dated log that the program replays move by move. The program speaks
French. The package also holds morvelan-cli, a command-line companion that
analyses positions and game logs and plays matches between the computer's
levels."
)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MORVELAN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links, with their versions, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (buttons, file dialogs) in French.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
