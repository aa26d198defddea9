# Installs the engine and game libraries with their headers into a scratch prefix, then
# configures and builds a small program outside the project against that prefix. Both are
# removed again when the program has run, since they hold a copy of the libraries.
set(prefix ${BINARY}/consumer/prefix)
set(work ${BINARY}/consumer/build)
file(REMOVE_RECURSE ${prefix} ${work})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARY} --prefix ${prefix}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE}/tests/consumer/project -B ${work}
                        -DRHYTHM_PREFIX=${prefix} "-DSANITIZE=${SANITIZE}"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configure failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${work} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "build failed")
endif()
execute_process(COMMAND ${work}/consumer RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "consumer program failed")
endif()
file(REMOVE_RECURSE ${prefix} ${work})
