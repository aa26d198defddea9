# Fuzz targets: every fuzz/<Name>Fuzz.cpp defines LLVMFuzzerTestOneInput. With RHYTHM_FUZZ they
# are libFuzzer programs (clang); otherwise, with the tests, each is linked with FuzzDriver.cpp
# and CTest runs it once over fuzz/corpus/<Name>/ and fuzz/regressions/<Name>/.
file(GLOB FUZZ_TARGET_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*Fuzz.cpp)
if(NOT RHYTHM_FUZZ AND NOT RHYTHM_TESTS)
  return()
endif()
add_library(fuzz_support STATIC ${CMAKE_SOURCE_DIR}/fuzz/FuzzSupport.cpp)
target_link_libraries(fuzz_support PUBLIC game)
target_compile_options(fuzz_support PRIVATE ${RHYTHM_WARNINGS})
foreach(fuzz_source ${FUZZ_TARGET_SOURCES})
  get_filename_component(fuzz_file ${fuzz_source} NAME_WE)
  string(REGEX REPLACE "Fuzz$" "" fuzz_name ${fuzz_file})
  if(RHYTHM_FUZZ)
    add_executable(fuzz_${fuzz_name} ${fuzz_source})
    target_link_options(fuzz_${fuzz_name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(fuzz_${fuzz_name} ${fuzz_source} ${CMAKE_SOURCE_DIR}/fuzz/FuzzDriver.cpp)
    add_test(NAME fuzz_${fuzz_name}
             COMMAND fuzz_${fuzz_name} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${fuzz_name}
                     ${CMAKE_SOURCE_DIR}/fuzz/regressions/${fuzz_name})
    set_tests_properties(fuzz_${fuzz_name} PROPERTIES TIMEOUT 300)
  endif()
  target_link_libraries(fuzz_${fuzz_name} PRIVATE fuzz_support)
  target_compile_options(fuzz_${fuzz_name} PRIVATE ${RHYTHM_WARNINGS})
endforeach()
