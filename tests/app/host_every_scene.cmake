# Opens every scene that `game-host --help` lists for a second of game time: each must open
# and run without an error.
execute_process(COMMAND ${HOST} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "game-host --help exited with ${rc}")
endif()
string(FIND "${help}" "scenes:\n" at)
string(SUBSTRING "${help}" ${at} -1 list)
string(REGEX MATCHALL "\n  [a-z0-9_-]+" names "${list}")
foreach(name IN LISTS names)
  string(STRIP "${name}" name)
  file(REMOVE_RECURSE ${WRITABLE}/${name})
  execute_process(COMMAND ${HOST} --assets ${ASSETS} --writable ${WRITABLE}/${name} --seconds 1
                          --scene ${name}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "game-host --scene ${name} exited with ${rc}\n${out}\n${err}")
  endif()
  message(STATUS "scene ${name}: opened")
endforeach()
