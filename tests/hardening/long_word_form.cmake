# Writes OUTPUT: the main window's description (SOURCE) with the status box's stored line
# replaced by one word of BYTES letters, no break point in it.
file(READ "${SOURCE}" form)
string(REPEAT "w" ${BYTES} word)
set(stored "Lines.Strings = (\n      '')")
string(FIND "${form}" "${stored}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${SOURCE} stores no empty line in the status box")
endif()
string(REPLACE "${stored}" "Lines.Strings = (\n      '${word}')" form "${form}")
file(WRITE "${OUTPUT}" "${form}")
