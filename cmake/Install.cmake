# Install layout (PREFIX is CMAKE_INSTALL_PREFIX; DESTDIR stages it for packagers):
#   PREFIX/TINSELWICK_INSTALL_BINDIR/tinselwick                the program (default bin)
#   PREFIX/TINSELWICK_INSTALL_DATADIR/Resource/                its data (default share/tinselwick)
#   PREFIX/share/applications/<id>.desktop                     menu entry
#   PREFIX/share/metainfo/<id>.metainfo.xml                    AppStream description
#   PREFIX/share/icons/hicolor/NxN/apps/<id>.png               icons, 16 to 256 pixels
#   PREFIX/share/man/man6/tinselwick.6.gz                      manual page
#   PREFIX/share/doc/tinselwick/                               README.md, docs/*.md, Game.ini.example, NEWS,
#                                                              LICENSE, LICENSES/, copyright, changelog.gz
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
set(TINSELWICK_SCREENSHOT_URL "https://tinselwick.example.org/docs" CACHE STRING
    "Web address of the repository's docs/ folder, for the screenshots in the AppStream file")
set(TINSELWICK_HOMEPAGE_URL "https://tinselwick.example.org/" CACHE STRING "The game's home page")
set(TINSELWICK_BUGTRACKER_URL "https://tinselwick.example.org/issues" CACHE STRING "Where players report bugs")
set(TINSELWICK_MAINTAINER "The Tinselwick developers <maintainers@tinselwick.example.org>" CACHE STRING
    "Maintainer named in the Debian package and its changelog")

# Build-time folders for the data lookup; only the file that uses them is rebuilt on a change.
set(TW_FULL_BINDIR ${CMAKE_INSTALL_PREFIX}/${TINSELWICK_INSTALL_BINDIR})
set(TW_FULL_DATADIR ${CMAKE_INSTALL_PREFIX}/${TINSELWICK_INSTALL_DATADIR})
file(RELATIVE_PATH TW_DATA_FROM_PROGRAM ${TW_FULL_BINDIR} ${TW_FULL_DATADIR})
set_source_files_properties(${CMAKE_SOURCE_DIR}/app/DataFolders.cpp PROPERTIES COMPILE_DEFINITIONS
  "TINSELWICK_DATA_FROM_PROGRAM=\"${TW_DATA_FROM_PROGRAM}\";TINSELWICK_INSTALLED_DATA=\"${TW_FULL_DATADIR}\"")

install(TARGETS tinselwick RUNTIME DESTINATION ${TINSELWICK_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/Resource DESTINATION ${TINSELWICK_INSTALL_DATADIR})

# Releases for the AppStream file and the Debian changelog, from NEWS.
tw_read_news(${CMAKE_SOURCE_DIR}/NEWS tinselwick "${TINSELWICK_MAINTAINER}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/NEWS)
if(NOT TW_NEWS_LATEST_VERSION STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "NEWS names version ${TW_NEWS_LATEST_VERSION} first, the project is ${PROJECT_VERSION}")
endif()

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${TW_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${TW_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${TW_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${TW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons are drawn by tools/iconmake into <build>/icons, one per size of TW_ICON_SIZES.
foreach(size ${TW_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/tinselwick-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${TW_APP_ID}.png)
endforeach()

# Debian's copyright file (machine-readable, with both licence texts) and the changelog; the
# manual page and the changelog compressed as Debian installs them (gzip -9n: no time stamp).
include(${CMAKE_CURRENT_LIST_DIR}/DebianFiles.cmake)
tw_write_debian_copyright(${CMAKE_BINARY_DIR}/packaging/copyright)
file(WRITE ${CMAKE_BINARY_DIR}/packaging/changelog "${TW_NEWS_DEBIAN_CHANGELOG}")
find_program(TW_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/tinselwick.6.gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${TW_GZIP} -9n -c ${CMAKE_BINARY_DIR}/packaging/tinselwick.6 > ${CMAKE_BINARY_DIR}/packaging/tinselwick.6.gz
  COMMAND ${TW_GZIP} -9n -c ${CMAKE_BINARY_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/tinselwick.6 ${CMAKE_BINARY_DIR}/packaging/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(compressed_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/tinselwick.6.gz
                                              ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_dependencies(compressed_docs man_page)
install(FILES ${CMAKE_BINARY_DIR}/packaging/tinselwick.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/Game.ini.example ${CMAKE_SOURCE_DIR}/NEWS
              ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/packaging/copyright
              ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/LICENSES DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs FILES_MATCHING PATTERN "*.md")

include(${CMAKE_CURRENT_LIST_DIR}/DebianPackage.cmake)
