# Two builds of the same sources give the same bytes, wherever and whenever they run. The
# optimised build (the one the packages ship) writes no build path into what the compiler
# makes (debug information, __FILE__); the Windows link leaves the time out of the
# executable's header. The packages date their files by the last commit
# (packaging/file_times.cmake).
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>"
                      "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}=.>")
endif()
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
endif()
