# A content update through the host against the loopback content server.
add_test(NAME host_content_update
         COMMAND ${CMAKE_COMMAND} -DHOST=$<TARGET_FILE:game-host> -DSERVER=$<TARGET_FILE:content-server>
                 -DASSETS=${CMAKE_SOURCE_DIR}/assets -DROOT=${CMAKE_SOURCE_DIR}/tests/fixtures/startup/server
                 -DWRITABLE=${CMAKE_BINARY_DIR}/host-run/content-update/writable
                 -P ${CMAKE_SOURCE_DIR}/tests/app/host_content_update.cmake)

# The first launch into the tutorial song and to its results, then a later launch home.
add_test(NAME host_first_and_later_launch
         COMMAND ${CMAKE_COMMAND} -DHOST=$<TARGET_FILE:game-host> -DASSETS=${CMAKE_SOURCE_DIR}/assets
                 -DROAD=${CMAKE_SOURCE_DIR}/scripts/road -DWRITABLE=${CMAKE_BINARY_DIR}/host-run/first-and-later-launch
                 -P ${CMAKE_SOURCE_DIR}/tests/app/host_first_and_later_launch.cmake)
set_tests_properties(host_first_and_later_launch PROPERTIES TIMEOUT 600)
