# The main road twice on one writable folder, with the taps scripts/run gives (scripts/road):
# the first launch goes from the splash into the tutorial song, played automatically to its
# results, and by the results' home button (tapped once its exit row is up) to the home scene;
# the second goes from the splash home, and no tap of the road is left over.
file(REMOVE_RECURSE ${WRITABLE})
foreach(run first second)
  execute_process(COMMAND ${ROAD} ${WRITABLE} OUTPUT_VARIABLE road RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scripts/road exited with ${rc}")
  endif()
  string(STRIP "${road}" road)
  string(REPLACE "\n" ";" road "${road}")
  execute_process(COMMAND ${HOST} --assets ${ASSETS} --writable ${WRITABLE} --seconds 8 ${road}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 300)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${run} launch: exited with ${rc}\n${out}\n${err}")
  endif()
  set(${run}_out "${out}")
  # The road reads clean: the assets the sample set lacks are counted in one line, not named.
  string(REGEX MATCHALL "\n" lines "\n${err}")
  list(LENGTH lines count)
  string(FIND "${err}" "--verbose names them" counted)
  if(count GREATER 31 OR counted EQUAL -1)
    message(FATAL_ERROR "${run} launch: more than 30 lines on stderr, or no count of the missing assets\n${err}")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/expect_in_order.cmake)
expect_in_order("first launch: " "${first_out}" "scene: SplashScene" "content update: phase ended" "splash: tap accepted"
                "waits for a tap: the splash's tap screen" "splash: tapped" "scene: GameScene"
                "scene: GameOver" "play: complete yes, percentage 100, grade S+, score 29200" "tap (110, 187)"
                "scene: HomeScene" "diamonds 10, tickets 1")
# The statistics tables are counted once the splash has read them, as the profile shows them.
expect_in_order("first launch: " "${first_out}" "statistics tables: read when the update phase ends"
                "content update: phase ended" "statistics tables: achievements 4")
expect_in_order("second launch: " "${second_out}" "scene: SplashScene" "splash: tapped" "scene: HomeScene")
string(FIND "${second_out}" "scene: GameScene" played)
if(NOT played EQUAL -1)
  message(FATAL_ERROR "the second launch went into play again\n${second_out}")
endif()
string(FIND "${second_out}" "not given" left)
if(NOT left EQUAL -1)
  message(FATAL_ERROR "the second launch was given a tap it never reaches\n${second_out}")
endif()
