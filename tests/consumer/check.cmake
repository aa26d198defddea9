# Installs the engine and game libraries with their headers and CMake package into a scratch
# prefix, then configures and builds a small program outside the project that finds them with
# find_package. Both are removed again when the program has run, since they hold a copy of
# the libraries.
set(prefix ${BINARY}/consumer/prefix)
set(work ${BINARY}/consumer/build)
file(REMOVE_RECURSE ${prefix} ${work})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARY} --prefix ${prefix}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed")
endif()
# The headers lie in one folder of the project's name, never loose in include/.
file(GLOB loose LIST_DIRECTORIES true ${prefix}/include/*)
if(NOT loose STREQUAL "${prefix}/include/rhythm_core")
  message(FATAL_ERROR "include/ holds ${loose}, not only rhythm_core/")
endif()
# The store's faults on purpose stay in the project: no installed header declares them.
file(GLOB_RECURSE headers ${prefix}/include/*.h)
foreach(header ${headers})
  file(STRINGS ${header} hooks REGEX "(failCommits|refuseWritingOpen|stopPersistingAfterCommits)[A-Za-z]*\\(|StoreFaults::")
  if(hooks)
    message(FATAL_ERROR "${header} declares the store's fault hooks: ${hooks}")
  endif()
endforeach()
# The targets carry no folder of the build machine: every include path lies in the prefix, and
# the dependencies' own come from the targets the package's config finds.
file(STRINGS ${prefix}/lib/cmake/rhythm_core/rhythm_coreTargets.cmake includes
     REGEX "INTERFACE_(SYSTEM_)?INCLUDE_DIRECTORIES")
foreach(line ${includes})
  string(REGEX REPLACE ".*INCLUDE_DIRECTORIES +\"([^\"]*)\".*" "\\1" paths "${line}")
  foreach(path ${paths})
    if(NOT path MATCHES "^\\$\\{_IMPORT_PREFIX\\}/")
      message(FATAL_ERROR "an installed target carries the include folder ${path}")
    endif()
  endforeach()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE}/tests/consumer/project -B ${work}
                        -DCMAKE_PREFIX_PATH=${prefix} -DRHYTHM_PREFIX=${prefix} "-DSANITIZE=${SANITIZE}"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configure failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${work} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "build failed")
endif()
execute_process(COMMAND ${work}/consumer RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "consumer program failed")
endif()
file(REMOVE_RECURSE ${prefix} ${work})
