# xlist_long_word_form(<output> <bytes>)
# Generates <output> at build time: the main window's description with the status box's stored
# line replaced by one word of <bytes> letters, no break point in it, for the tests and
# benchmarks of long text. Run as a script (-P), the same file writes it.
if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${SOURCE}" form)
  string(REPEAT "w" ${BYTES} word)
  set(stored "Lines.Strings = (\n      '')")
  string(FIND "${form}" "${stored}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${SOURCE} stores no empty line in the status box")
  endif()
  string(REPLACE "${stored}" "Lines.Strings = (\n      '${word}')" form "${form}")
  file(WRITE "${OUTPUT}" "${form}")
  return()
endif()

function(xlist_long_word_form output bytes)
  set(source ${PROJECT_SOURCE_DIR}/resources/main_window.form)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DOUTPUT=${output} -DBYTES=${bytes}
            -P ${PROJECT_SOURCE_DIR}/cmake/long_word_form.cmake
    DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/long_word_form.cmake
    VERBATIM)
endfunction()

# xlist_long_word_rc(<rc> <form>)
# Writes <rc>, the Windows resource script of a program whose description is <form>.
function(xlist_long_word_rc rc form)
  file(WRITE ${rc}
    "TFORM1 RCDATA \"${form}\"\nMAINICON ICON \"${PROJECT_SOURCE_DIR}/resources/xlist.ico\"\n")
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${form})
endfunction()
