# Runs the host program and checks what it prints. HOST, ASSETS, WRITABLE, ARGS (a
# list) and EXPECT (a list of texts that must appear in this order) are given by the test; the
# lists come joined with "^^".
string(REPLACE "^^" ";" ARGS "${ARGS}")
string(REPLACE "^^" ";" EXPECT "${EXPECT}")
file(REMOVE_RECURSE ${WRITABLE})
execute_process(COMMAND ${HOST} --assets ${ASSETS} --writable ${WRITABLE} ${ARGS}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "game-host exited with ${rc}\n${out}\n${err}")
endif()
set(rest "${out}")
foreach(text IN LISTS EXPECT)
  string(FIND "${rest}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing, or out of order: '${text}'\n--- output ---\n${out}")
  endif()
  string(LENGTH "${text}" length)
  math(EXPR after "${at} + ${length}")
  string(SUBSTRING "${rest}" ${after} -1 rest)
endforeach()
