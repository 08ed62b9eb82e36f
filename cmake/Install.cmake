# Install layout (PREFIX is CMAKE_INSTALL_PREFIX; DESTDIR stages it for packagers):
#   PREFIX/TINSELWICK_INSTALL_BINDIR/tinselwick                the program (default bin)
#   PREFIX/TINSELWICK_INSTALL_DATADIR/Resource/                its data (default share/tinselwick)
#   PREFIX/share/applications/<id>.desktop                     menu entry
#   PREFIX/share/metainfo/<id>.metainfo.xml                    AppStream description
#   PREFIX/share/icons/hicolor/NxN/apps/<id>.png               icons, 16 to 512 pixels
#   PREFIX/share/icons/hicolor/scalable/apps/<id>.svg          the same icon, scalable
#   PREFIX/share/man/man6/tinselwick.6.gz                      manual page
#   PREFIX/share/doc/tinselwick/                               README.md, docs/*.md, Game.ini.example, NEWS,
#                                                              screenshots/, LICENSE, LICENSES/, copyright,
#                                                              changelog.gz (the last four not in a Debian build)
# The program and data folders can be chosen apart (a Debian-style games layout:
# -DTINSELWICK_INSTALL_BINDIR=games -DTINSELWICK_INSTALL_DATADIR=share/games/tinselwick); the
# menu entry, icons and AppStream file stay where desktops look for them. The program finds its
# data through app/DataFolders: beside itself, then the data folder relative to itself (a moved
# or staged tree), then the data folder chosen here.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/News.cmake)

set(TW_APP_ID org.tinselwick.tinselwick)
set(TINSELWICK_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING
    "Folder of the program, relative to the install prefix (Debian games: games)")
set(TINSELWICK_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/tinselwick CACHE STRING
    "Folder that receives Resource/, relative to the install prefix (Debian games: share/games/tinselwick)")
# Web addresses for the AppStream file, left out while empty: the project has no public home
# page, bug tracker or place for its screenshots yet. With TINSELWICK_SCREENSHOT_URL set (where
# <build>/screenshots is published), the metainfo lists the screenshots the build made.
# Build folders configured before keep the placeholder addresses of old in their cache: dropped.
foreach(address TINSELWICK_SCREENSHOT_URL TINSELWICK_HOMEPAGE_URL TINSELWICK_BUGTRACKER_URL)
  if("${${address}}" MATCHES "tinselwick\\.example\\.org")
    unset(${address} CACHE)
  endif()
endforeach()
unset(TINSELWICK_MAINTAINER CACHE)
set(TINSELWICK_SCREENSHOT_URL "" CACHE STRING "Web address of the published <build>/screenshots folder")
set(TINSELWICK_HOMEPAGE_URL "" CACHE STRING "The game's home page")
set(TINSELWICK_BUGTRACKER_URL "" CACHE STRING "Where players report bugs")
option(TINSELWICK_DEBIAN_DOCS "Install debian/copyright and debian/changelog.gz into the documentation folder
(a Debian package build leaves that to debhelper)" ON)

# Build-time folders for the data lookup; only the file that uses them is rebuilt on a change.
set(TW_FULL_BINDIR ${CMAKE_INSTALL_PREFIX}/${TINSELWICK_INSTALL_BINDIR})
set(TW_FULL_DATADIR ${CMAKE_INSTALL_PREFIX}/${TINSELWICK_INSTALL_DATADIR})
file(RELATIVE_PATH TW_DATA_FROM_PROGRAM ${TW_FULL_BINDIR} ${TW_FULL_DATADIR})
set_source_files_properties(${CMAKE_SOURCE_DIR}/app/DataFolders.cpp PROPERTIES COMPILE_DEFINITIONS
  "TINSELWICK_DATA_FROM_PROGRAM=\"${TW_DATA_FROM_PROGRAM}\";TINSELWICK_INSTALLED_DATA=\"${TW_FULL_DATADIR}\"")

install(TARGETS tinselwick RUNTIME DESTINATION ${TINSELWICK_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/Resource DESTINATION ${TINSELWICK_INSTALL_DATADIR})

# NEWS and debian/changelog both name this version first.
tw_news_latest_version(${CMAKE_SOURCE_DIR}/NEWS news_version)
tw_changelog_latest_version(${CMAKE_SOURCE_DIR}/debian/changelog changelog_version)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/NEWS ${CMAKE_SOURCE_DIR}/debian/changelog)
if(NOT news_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "NEWS names version ${news_version} first, the project is ${PROJECT_VERSION}")
endif()
if(NOT changelog_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog names version ${changelog_version} first, the project is ${PROJECT_VERSION}")
endif()

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${TW_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The AppStream file: the addresses that are set, the screenshots when they have an address,
# then the releases from NEWS through appstreamcli (each item whole).
set(TW_METAINFO_URLS "")
if(TINSELWICK_HOMEPAGE_URL)
  string(APPEND TW_METAINFO_URLS "  <url type=\"homepage\">${TINSELWICK_HOMEPAGE_URL}</url>\n")
endif()
if(TINSELWICK_BUGTRACKER_URL)
  string(APPEND TW_METAINFO_URLS "  <url type=\"bugtracker\">${TINSELWICK_BUGTRACKER_URL}</url>\n")
endif()
set(TW_METAINFO_SCREENSHOTS "")
if(TINSELWICK_SCREENSHOT_URL)
  file(READ ${CMAKE_SOURCE_DIR}/packaging/screenshots.xml.in TW_METAINFO_SCREENSHOTS)
  string(CONFIGURE "${TW_METAINFO_SCREENSHOTS}" TW_METAINFO_SCREENSHOTS @ONLY)
endif()
configure_file(${CMAKE_SOURCE_DIR}/packaging/${TW_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${TW_APP_ID}.metainfo-norelease.xml @ONLY)
find_program(TW_APPSTREAMCLI appstreamcli REQUIRED)
set(TW_METAINFO ${CMAKE_BINARY_DIR}/packaging/${TW_APP_ID}.metainfo.xml)
add_custom_command(
  OUTPUT ${TW_METAINFO}
  COMMAND ${TW_APPSTREAMCLI} news-to-metainfo --format=yaml ${CMAKE_SOURCE_DIR}/NEWS
          ${CMAKE_BINARY_DIR}/packaging/${TW_APP_ID}.metainfo-norelease.xml ${TW_METAINFO}
  DEPENDS ${CMAKE_SOURCE_DIR}/NEWS ${CMAKE_BINARY_DIR}/packaging/${TW_APP_ID}.metainfo-norelease.xml
  COMMENT "Adding the releases from NEWS to the AppStream file"
  VERBATIM)
add_custom_target(metainfo ALL DEPENDS ${TW_METAINFO})
install(FILES ${TW_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The screenshots, taken by the game itself (headless, packaging/make-screenshots.sh: a fixed
# input script and seed) from the data just built, so they always show what it draws now.
set(TW_SCREENSHOTS ${CMAKE_BINARY_DIR}/screenshots/screenshot-title.png ${CMAKE_BINARY_DIR}/screenshots/screenshot-game.png)
add_custom_command(
  OUTPUT ${TW_SCREENSHOTS}
  COMMAND bash ${CMAKE_SOURCE_DIR}/packaging/make-screenshots.sh $<TARGET_FILE:tinselwick> ${CMAKE_BINARY_DIR}/screenshots
  DEPENDS tinselwick music sound_effects content_images levels icons demo_run ${CMAKE_SOURCE_DIR}/packaging/make-screenshots.sh
  COMMENT "Taking the screenshots"
  VERBATIM)
add_custom_target(screenshots ALL DEPENDS ${TW_SCREENSHOTS})

install(FILES ${CMAKE_BINARY_DIR}/icons/tinselwick.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TW_APP_ID}.svg)
# The icons are drawn by tools/iconmake into <build>/icons, one per size of TW_ICON_SIZES.
foreach(size ${TW_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/tinselwick-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${TW_APP_ID}.png)
endforeach()

# The manual page, and the Debian changelog for an install outside a package, compressed as
# Debian installs them (gzip -9n: no time stamp).
find_program(TW_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/tinselwick.6.gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${TW_GZIP} -9n -c ${CMAKE_BINARY_DIR}/packaging/tinselwick.6 > ${CMAKE_BINARY_DIR}/packaging/tinselwick.6.gz
  COMMAND ${TW_GZIP} -9n -c ${CMAKE_SOURCE_DIR}/debian/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/tinselwick.6 ${CMAKE_SOURCE_DIR}/debian/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(compressed_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/tinselwick.6.gz
                                              ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_dependencies(compressed_docs man_page)
install(FILES ${CMAKE_BINARY_DIR}/packaging/tinselwick.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/Game.ini.example ${CMAKE_SOURCE_DIR}/NEWS
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs FILES_MATCHING PATTERN "*.md")
# The screenshots the build made (tools/screenshots), for the README's readers and the metainfo.
install(DIRECTORY ${CMAKE_BINARY_DIR}/screenshots/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/screenshots)
if(TINSELWICK_DEBIAN_DOCS)
  # Debian's machine-readable copyright file holds both licence texts; LICENSE and LICENSES/
  # come along for installs outside a package.
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/LICENSES DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
