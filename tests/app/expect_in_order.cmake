# expect_in_order(LABEL OUTPUT TEXT...): fails unless every TEXT appears in OUTPUT, in this
# order. Included by the scripts that run the host program.
function(expect_in_order label output)
  set(rest "${output}")
  foreach(text IN LISTS ARGN)
    string(FIND "${rest}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${label}missing, or out of order: '${text}'\n--- output ---\n${output}")
    endif()
    string(LENGTH "${text}" length)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${rest}" ${after} -1 rest)
  endforeach()
endfunction()
