# The translations: po/tinselwick.pot lists every text the code marks with Tr("..."), po/ja.po
# holds their Japanese. msgfmt compiles ja.po when the game is built and the catalog's bytes
# are compiled into the program (the desktop and the page read it the same way).
#   cmake --build build --target pot    rewrites po/tinselwick.pot from the code and merges it into po/ja.po
find_program(TW_MSGFMT msgfmt REQUIRED)
find_program(TW_XGETTEXT xgettext)
find_program(TW_MSGMERGE msgmerge)
find_program(TW_MSGCMP msgcmp)

set(TW_PO_DIR ${CMAKE_SOURCE_DIR}/po)
set(TW_CATALOG_MO ${CMAKE_BINARY_DIR}/po/ja.mo)
set(TW_CATALOG_SOURCE ${CMAKE_BINARY_DIR}/generated/TranslationCatalogs.cpp)
add_custom_command(OUTPUT ${TW_CATALOG_MO}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po
  COMMAND ${TW_MSGFMT} --check --output-file=${TW_CATALOG_MO} ${TW_PO_DIR}/ja.po
  DEPENDS ${TW_PO_DIR}/ja.po
  COMMENT "Compiling the Japanese messages"
  VERBATIM)
add_custom_command(OUTPUT ${TW_CATALOG_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${TW_CATALOG_MO} -DOUTPUT=${TW_CATALOG_SOURCE} -DSYMBOL=kJapaneseCatalog
          -P ${CMAKE_SOURCE_DIR}/cmake/EmbedCatalog.cmake
  DEPENDS ${TW_CATALOG_MO} ${CMAKE_SOURCE_DIR}/cmake/EmbedCatalog.cmake
  VERBATIM)
set(TW_TRANSLATION_SOURCES ${TW_CATALOG_SOURCE})
# For targets in other folders that compile it (the fuzzers' platform library).
add_custom_target(translation_catalogs DEPENDS ${TW_CATALOG_SOURCE})

# The source files xgettext reads: every file of the game's own code, in a fixed order.
if(TW_XGETTEXT AND TW_MSGMERGE)
  add_custom_target(pot
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DXGETTEXT=${TW_XGETTEXT} -DOUTPUT=${TW_PO_DIR}/tinselwick.pot
            -P ${CMAKE_SOURCE_DIR}/cmake/MakePot.cmake
    COMMAND ${TW_MSGMERGE} --quiet --update --backup=none --no-wrap --add-location=file --sort-output
            ${TW_PO_DIR}/ja.po ${TW_PO_DIR}/tinselwick.pot
    COMMENT "Updating po/tinselwick.pot and po/ja.po from the marked texts"
    VERBATIM)
endif()
