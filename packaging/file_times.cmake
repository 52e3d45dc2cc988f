# cpack runs this after installing into its staging folder and before packing: every file and
# folder there gets the time of the last commit, SOURCE_DATE_EPOCH (from the environment, else
# from git), so the packages do not carry the time of the build.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git -C ${CPACK_XLIST_SOURCE_DIR} log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed ERROR_QUIET)
  if(failed)
    message(FATAL_ERROR "The packages' file times: SOURCE_DATE_EPOCH is not set and "
                        "${CPACK_XLIST_SOURCE_DIR} is no git checkout. Set SOURCE_DATE_EPOCH to "
                        "the sources' time in seconds since 1970.")
  endif()
endif()
execute_process(COMMAND find ${CPACK_TEMPORARY_INSTALL_DIRECTORY} -exec
                        touch --no-dereference --date=@${epoch} {} +
                COMMAND_ERROR_IS_FATAL ANY)
