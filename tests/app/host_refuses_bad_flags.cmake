# Runs the host program with flags it must refuse: each run exits with the usage error (2) and
# says which flag was wrong, before anything is launched.
set(cases
  "--scene^^shop^^--coins^^99999999999|--coins takes a whole number"
  "--scene^^songs^^--diamonds^^abc|--diamonds takes a whole number"
  "--scene^^pass^^--level^^1.5|--level takes a whole number"
  "--scene^^play^^--song^^12abc|--song takes a whole number"
  "--scene^^results^^--score^^-2147483649|--score takes a whole number"
  "--tap^^110,187@Results+8|--tap takes")
foreach(case IN LISTS cases)
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} args)
  math(EXPR after "${bar} + 1")
  string(SUBSTRING "${case}" ${after} -1 expected)
  string(REPLACE "^^" ";" args "${args}")
  execute_process(COMMAND ${HOST} --assets ${ASSETS} --writable ${WRITABLE} ${args}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "game-host ${args} exited with ${rc}, not the usage error\n${out}\n${err}")
  endif()
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1 OR NOT out STREQUAL "")
    message(FATAL_ERROR "game-host ${args}: no '${expected}' on stderr, or output on stdout\n${out}\n${err}")
  endif()
endforeach()
