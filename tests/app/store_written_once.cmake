# A store written by one ordinary run of the home scene, as a player's earlier session leaves
# it (today's sign-in, daily challenge and launch state stored), for a run that then meets a
# store refusing its saves: only what that run does is refused.
execute_process(COMMAND ${HOST} --assets ${ASSETS} --writable ${WRITABLE} --seconds 1 --scene home
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run that writes the store exited with ${rc}\n${out}\n${err}")
endif()
