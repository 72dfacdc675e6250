# cmake -DTESTCON=EXE -DSCRIPT=FILE.jsonl -DEXPECTED=FILE.expected -DACTUAL=FILE -P RunTranscript.cmake
# Runs the test container on a script and compares its standard output byte for byte with the
# expected transcript; on a mismatch it prints a unified diff and fails.
foreach(var TESTCON SCRIPT EXPECTED ACTUAL)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "RunTranscript.cmake needs -D${var}=...")
    endif()
endforeach()

execute_process(
    COMMAND ${TESTCON} ${SCRIPT}
    OUTPUT_VARIABLE actual
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
file(WRITE ${ACTUAL} "${actual}")

# 0: the script ran to its end; 2: it stopped at a malformed line, which the transcript shows.
if(NOT status STREQUAL "0" AND NOT status STREQUAL "2")
    message(FATAL_ERROR "ebron-testcon ended with ${status}\n${errors}\n${actual}")
endif()
if(NOT EXISTS ${EXPECTED})
    message(FATAL_ERROR "no expected transcript ${EXPECTED}; this run wrote ${ACTUAL}")
endif()

file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
    find_program(DIFF diff)
    if(DIFF)
        # Straight to the test's output, so that message() does not reflow the diff.
        execute_process(COMMAND ${DIFF} -u ${EXPECTED} ${ACTUAL})
    else()
        message("--- ${EXPECTED}\n${expected}\n+++ ${ACTUAL}\n${actual}")
    endif()
    message(FATAL_ERROR "transcript differs from ${EXPECTED}")
endif()
