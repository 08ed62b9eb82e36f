# Writes OUTPUT, the template of every text the game's code marks with Tr("..."), read by
# XGETTEXT from the code under SOURCE_DIR. The messages are sorted and their locations name the
# file only, so that moving code leaves the template as it is; the creation date is left out for
# the same reason.
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/app/*.h
  ${SOURCE_DIR}/framework/*.cpp ${SOURCE_DIR}/framework/*.h
  ${SOURCE_DIR}/platform/*.cpp ${SOURCE_DIR}/platform/*.h
  ${SOURCE_DIR}/scenes/*.cpp ${SOURCE_DIR}/scenes/*.h
  ${SOURCE_DIR}/world/*.cpp ${SOURCE_DIR}/world/*.h)
list(SORT sources)
execute_process(
  COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --keyword= --keyword=Tr --keyword=TrLater --add-comments=TRANSLATORS:
          --add-location=file --sort-output --no-wrap --package-name=tinselwick
          --output=${OUTPUT}.new ${sources}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE status
  ERROR_VARIABLE complaints)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "xgettext failed: ${complaints}")
endif()
file(READ ${OUTPUT}.new text)
string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\"\n" "" text "${text}")
string(REPLACE "charset=CHARSET" "charset=UTF-8" text "${text}")
file(WRITE ${OUTPUT} "${text}")
file(REMOVE ${OUTPUT}.new)
