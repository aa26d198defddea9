# --verbose names each missing file once on the main road, as the summary line promises.
add_test(NAME host_verbose_names_each_missing_file_once
         COMMAND ${CMAKE_COMMAND} -DHOST=$<TARGET_FILE:game-host> -DASSETS=${CMAKE_SOURCE_DIR}/assets
                 -DWRITABLE=${CMAKE_BINARY_DIR}/host-run/verbose-road
                 -P ${CMAKE_SOURCE_DIR}/tests/app/host_verbose_names_once.cmake)
