# The Linux program on Qt, hardened as a distribution builds its packages. The optimised build
# (the one the .deb ships) takes Debian's own build flags with every hardening feature
# (dpkg-buildflags: fortified functions, strong stack protector, full RELRO with immediate
# binding; PIE is the compiler's default). Its path mappings are left out: they name the folder
# cmake runs in (cmake/reproducible.cmake maps the project's own).
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  foreach(flags CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND env "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
              dpkg-buildflags --get ${flags}
      OUTPUT_VARIABLE debian_${flags} OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  string(APPEND CMAKE_CXX_FLAGS " ${debian_CPPFLAGS} ${debian_CXXFLAGS}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${debian_LDFLAGS}")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${debian_LDFLAGS}")
endif()
