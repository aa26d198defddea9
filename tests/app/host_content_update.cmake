# Two launches of the host against the loopback content server on one writable folder: the
# first goes into the tutorial song (a tap on the splash), the second performs the content
# update with its progress lines and goes on to the tap screen.
file(REMOVE_RECURSE ${WRITABLE})
file(MAKE_DIRECTORY ${WRITABLE})
set(settings ${WRITABLE}/../content-update-settings.json)
foreach(run first second)
  execute_process(COMMAND ${SERVER} --root ${ROOT} --settings-out ${settings} --
                          ${HOST} --assets ${ASSETS} --writable ${WRITABLE} --settings ${settings}
                          --seconds 6 --tap 360,640@3
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${run} run: exited with ${rc}\n${out}\n${err}")
  endif()
  set(${run}_out "${out}")
endforeach()
string(FIND "${first_out}" "splash: tapped" tapped)
string(FIND "${first_out}" "content update: a pass" updated)
if(tapped EQUAL -1 OR NOT updated EQUAL -1)
  message(FATAL_ERROR "the first launch is tapped and has no content update\n${first_out}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/expect_in_order.cmake)
# The tap screen's own timer runs on virtual time while the files arrive in real time, so its
# line may come before, between or after the update's lines.
expect_in_order("second run: " "${second_out}" "content update: a pass of 1 file(s)" "content update: 100% (file 1 of 1)"
                "content update: a pass of 2 file(s)" "content update: 50% (file 1 of 2)" "content update: 100% (file 2 of 2)" "content update: phase ended, updates on, content version 2")
expect_in_order("second run: " "${second_out}" "splash: tap accepted")
if(NOT EXISTS ${WRITABLE}/resources/song/icon/song_1003.png)
  message(FATAL_ERROR "the package did not arrive")
endif()
