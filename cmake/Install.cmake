# Install layout (PREFIX is CMAKE_INSTALL_PREFIX; DESTDIR stages it for packagers):
#   PREFIX/bin/tinselwick                                      the program
#   PREFIX/share/tinselwick/Resource/                          its pictures, sounds, music, level
#   PREFIX/share/applications/<id>.desktop                     menu entry
#   PREFIX/share/metainfo/<id>.metainfo.xml                    AppStream description
#   PREFIX/share/icons/hicolor/{256x256,48x48}/apps/<id>.png   icon drawn from the game's art
#   PREFIX/share/doc/tinselwick/                               README.md, Game.ini.example
# The program finds its data through app/DataFolders: beside itself, then ../share/tinselwick
# relative to itself (a moved or staged tree), then PREFIX/share/tinselwick.
include(GNUInstallDirs)

set(TW_APP_ID org.tinselwick.tinselwick)
set(TW_DATA_DIR ${CMAKE_INSTALL_DATADIR}/tinselwick)
set(TINSELWICK_SCREENSHOT_URL "https://tinselwick.invalid/docs" CACHE STRING
    "Web address of the repository's docs/ folder, for the screenshots in the AppStream file")

# Build-time folders for the data lookup; only the file that uses them is rebuilt on a change.
file(RELATIVE_PATH TW_DATA_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/tinselwick)
set_source_files_properties(${CMAKE_SOURCE_DIR}/app/DataFolders.cpp PROPERTIES COMPILE_DEFINITIONS
  "TINSELWICK_DATA_FROM_PROGRAM=\"${TW_DATA_FROM_PROGRAM}\";TINSELWICK_INSTALLED_DATA=\"${CMAKE_INSTALL_FULL_DATADIR}/tinselwick\"")

install(TARGETS tinselwick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/Resource DESTINATION ${TW_DATA_DIR})

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${TW_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${TW_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${TW_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${TW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons are drawn by tools/iconmake into <build>/icons.
foreach(size 256 48)
  install(FILES ${CMAKE_BINARY_DIR}/icons/tinselwick-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${TW_APP_ID}.png)
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/Game.ini.example
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
