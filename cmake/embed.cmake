# xlist_embed_resources(<target> NAME FILE [NAME FILE ...])
# Builds an object library <target> that carries the files as vcl::EmbeddedResources, each
# under its resource name. The table is generated at build time, so editing a file rebuilds it.
function(xlist_embed_resources target)
  xlist_embed_files(${target} vcl::EmbeddedResources vcl/embedded_resource.h ${ARGN})
endfunction()

# xlist_embed_files(<target> <table> <header> NAME FILE [NAME FILE ...])
# The same for any table of vcl::EmbeddedResource: <header> declares <table> (a qualified name),
# so test programs can carry data files beside the program's own resources.
function(xlist_embed_files target table header)
  set(pairs ${ARGN})
  set(files)
  list(LENGTH pairs count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 1 ${last} 2)
    list(GET pairs ${i} file)
    get_filename_component(file "${file}" ABSOLUTE)
    list(APPEND files "${file}")
  endforeach()
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} "-DOUTPUT=${output}" "-DPAIRS=${pairs}"
            "-DBASE=${CMAKE_CURRENT_SOURCE_DIR}"
            "-DTABLE=${table}" "-DHEADER=${header}" -P "${PROJECT_SOURCE_DIR}/cmake/embed_files.cmake"
    DEPENDS ${files} "${PROJECT_SOURCE_DIR}/cmake/embed_files.cmake"
    COMMENT "Embedding resources in ${target}"
    VERBATIM)
  add_library(${target} OBJECT "${output}")
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
