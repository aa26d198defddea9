# Runs the host program and checks what it prints. HOST, ASSETS, WRITABLE, ARGS (a
# list) and EXPECT (a list of texts that must appear in this order) are given by the test; the
# lists come joined with "^^". PREPARE, when given, is a script that writes into WRITABLE.
string(REPLACE "^^" ";" ARGS "${ARGS}")
string(REPLACE "^^" ";" EXPECT "${EXPECT}")
file(REMOVE_RECURSE ${WRITABLE})
if(PREPARE)
  include(${PREPARE})
endif()
execute_process(COMMAND ${HOST} --assets ${ASSETS} --writable ${WRITABLE} ${ARGS}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "game-host exited with ${rc}\n${out}\n${err}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/expect_in_order.cmake)
expect_in_order("" "${out}" ${EXPECT})
