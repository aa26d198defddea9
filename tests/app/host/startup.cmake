# A content update through the host against the loopback content server.
add_test(NAME host_content_update
         COMMAND ${CMAKE_COMMAND} -DHOST=$<TARGET_FILE:game-host> -DSERVER=$<TARGET_FILE:content-server>
                 -DASSETS=${CMAKE_SOURCE_DIR}/assets -DROOT=${CMAKE_SOURCE_DIR}/tests/fixtures/startup/server
                 -DWRITABLE=${CMAKE_BINARY_DIR}/host-run/content-update/writable
                 -P ${CMAKE_SOURCE_DIR}/tests/app/host_content_update.cmake)
