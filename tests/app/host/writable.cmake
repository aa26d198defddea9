# One writable folder serves one running game: a launch on a folder another process holds is
# refused before it reads or writes anything, and a killed holder leaves the folder free.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME host_refuses_a_folder_another_process_holds
           COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/app/one_folder_one_process.py
                   --host $<TARGET_FILE:game-host> --assets ${CMAKE_SOURCE_DIR}/assets
                   --work ${CMAKE_BINARY_DIR}/host-run/one-folder-one-process)
endif()
