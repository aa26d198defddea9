# Runs the host program with command lines it must refuse: each run exits with the usage error
# (2), prints nothing on stdout, writes nothing into the writable folder, and says what is wrong
# on the last line of a short stderr. Each case is "ARG^^ARG...|TEXT OF THE LAST LINE".
set(not_json ${WRITABLE}-not-json.json)
set(a_file ${WRITABLE}-a-file)
file(WRITE ${not_json} "{\"configServer\": ")
file(WRITE ${a_file} "not a folder")
set(cases
  # Values out of a whole-number option's range, or not whole numbers at all.
  "--scene^^shop^^--coins^^99999999999|--coins takes a whole number from 0 to 2147483647"
  "--scene^^shop^^--coins^^-100|--coins takes a whole number from 0 to 2147483647"
  "--scene^^songs^^--diamonds^^abc|--diamonds takes a whole number"
  "--scene^^pass^^--level^^1.5|--level takes a whole number"
  "--scene^^play^^--song^^12abc|--song takes a whole number"
  "--scene^^play^^--song^^-5|--song takes a whole number from 0 to 1000000"
  "--scene^^results^^--score^^-2147483649|--score takes a whole number"
  "--scene^^reward^^--reward-code^^99|--reward-code takes a whole number from 0 to 7"
  "--scene^^songs^^--tab^^9|--tab takes a tab from 0 to 7"
  # Words and forms a scene does not know.
  "--scene^^results^^--bar^^abc|--bar takes a percentage from 0 to 100"
  "--scene^^songs^^--video^^9|--video takes 3 or 4"
  # The play scene takes the modes its help lists; boss and daily rounds have scenes of their own.
  "--scene^^play^^--mode^^3|--mode takes 0, 1, 2 or 4"
  "--scene^^play^^--mode^^5|--mode takes 0, 1, 2 or 4"
  "--scene^^leaderboard^^--rank-tab^^daily|--rank-tab takes all or weekly"
  "--scene^^wardrobe^^--wardrobe-tab^^hats|--wardrobe-tab takes hero, GF or note"
  "--scene^^stage^^--until^^-3|--until takes a number of seconds"
  "--scene^^weekly^^--completed^^1.x|--completed takes a list of WEEK.LEVEL"
  "--scene^^settings^^--drag^^100,100,900,100@1|--drag takes X1,Y1,X2,Y2@SECONDS"
  "--scene^^rename^^--type^^abc|--type takes TEXT@SECONDS"
  "--scene^^pass^^--claim^^free:x|--claim takes a list of free:LEVEL"
  "--scene^^profile^^--grades^^1,2,3|--grades takes five counts"
  # Taps: lanes 0 to 3, points on the 720 x 1440 window, scene classes the game runs.
  "--scene^^play^^--tap^^9@1|--tap takes"
  "--tap^^800,640@1|--tap takes"
  "--tap^^360,-1@1|--tap takes"
  "--tap^^360,1500@1|--tap takes"
  "--tap^^110,187@Results+8|--tap takes"
  # Options of another scene, and scenes that do not exist.
  "--scene^^home^^--song^^1001|--song is not an option of the home scene"
  "--scene^^shop^^--autoplay|--autoplay is not an option of the shop scene"
  "--scene^^shop^^--video^^3|--video is not an option of the shop scene"
  "--scene^^nowhere|unknown scene nowhere"
  "--help^^nowhere|unknown scene nowhere"
  # The folders and the settings file a run reads.
  "--assets^^${WRITABLE}-no-such-folder|no such folder"
  "--assets^^${CMAKE_CURRENT_LIST_DIR}|is not an asset folder"
  "--writable^^${a_file}|is not a folder"
  "--settings^^${WRITABLE}-no-such.json|cannot be read"
  "--settings^^${not_json}|is not a JSON object")
foreach(case IN LISTS cases)
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} args)
  math(EXPR after "${bar} + 1")
  string(SUBSTRING "${case}" ${after} -1 expected)
  string(REPLACE "^^" ";" args "${args}")
  file(REMOVE_RECURSE ${WRITABLE})
  # The case's own --assets or --writable comes last and wins.
  execute_process(COMMAND ${HOST} --assets ${ASSETS} --writable ${WRITABLE} ${args}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "game-host ${args} exited with ${rc}, not the usage error\n${out}\n${err}")
  endif()
  string(STRIP "${err}" err)
  string(REGEX MATCHALL "\n" breaks "${err}")
  list(LENGTH breaks lines)
  string(REGEX REPLACE ".*\n" "" last "${err}")
  string(FIND "${last}" "${expected}" at)
  if(at EQUAL -1 OR lines GREATER 5 OR NOT out STREQUAL "")
    message(FATAL_ERROR "game-host ${args}: '${expected}' is not the last line of a short stderr, or stdout "
                        "is not empty\n${out}\n${err}")
  endif()
  if(EXISTS ${WRITABLE})
    message(FATAL_ERROR "game-host ${args}: the refused run wrote into the writable folder")
  endif()
endforeach()
