# The translations are complete (ctest: translations_complete):
# - po/tinselwick.pot is what the code marks now (xgettext again, compared whole), so a text
#   marked with Tr("...") cannot be missing from it, nor an unmarked one left in it;
# - po/ja.po has every message of the template, each with a Japanese text that is neither empty
#   nor fuzzy, and msgfmt --check accepts it (the printf directives of both texts agree).
# Needs SOURCE_DIR, WORK (a scratch folder), XGETTEXT, MSGFMT and MSGCMP.
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DXGETTEXT=${XGETTEXT} -DOUTPUT=${WORK}/now.pot
                        -P ${SOURCE_DIR}/cmake/MakePot.cmake
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not make the template from the code")
endif()
file(READ ${WORK}/now.pot now)
file(READ ${SOURCE_DIR}/po/tinselwick.pot kept)
if(NOT now STREQUAL kept)
  execute_process(COMMAND diff -u ${SOURCE_DIR}/po/tinselwick.pot ${WORK}/now.pot)
  message(FATAL_ERROR "po/tinselwick.pot is not what the code marks ('+' in the code only): "
                      "run `cmake --build build --target pot` and translate the new texts in po/ja.po")
endif()

execute_process(COMMAND ${MSGCMP} ${SOURCE_DIR}/po/ja.po ${SOURCE_DIR}/po/tinselwick.pot
                RESULT_VARIABLE status ERROR_VARIABLE missing)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "po/ja.po lacks messages of the template:\n${missing}")
endif()
execute_process(COMMAND ${MSGFMT} --check --statistics --output-file=${WORK}/ja.mo ${SOURCE_DIR}/po/ja.po
                RESULT_VARIABLE status ERROR_VARIABLE statistics)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "msgfmt refuses po/ja.po:\n${statistics}")
endif()
if(statistics MATCHES "fuzzy|untranslated")
  message(FATAL_ERROR "po/ja.po has messages without a finished Japanese text: ${statistics}")
endif()
# Every message of the template has its Japanese in the compiled catalog (msgfmt leaves out
# empty and fuzzy ones): the two counts agree.
file(STRINGS ${SOURCE_DIR}/po/tinselwick.pot ids REGEX "^msgid ")
list(LENGTH ids count)
math(EXPR count "${count} - 1")  # the header
if(NOT statistics MATCHES "^${count} translated message")
  message(FATAL_ERROR "the template has ${count} messages, po/ja.po translates: ${statistics}")
endif()
message(STATUS "${count} messages, all in English and Japanese")
