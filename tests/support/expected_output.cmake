# Compares a program's standard output with the text of an expected-output file.
#
#   veilora_compare_output(ACTUAL EXPECTED_FILE WORK FAILURES_VARIABLE)
#
# Line ends count as "\n" on both sides. The actual output is left in WORK/actual.out; when it
# differs, the expected text goes to WORK/expected.out and a line saying so, with a unified
# diff, is appended to the variable FAILURES_VARIABLE in the caller's scope.
#
# With the environment variable VEILORA_ACCEPT_OUTPUT set to 1, an output that differs (or has
# no expected file yet) is written over EXPECTED_FILE instead and counts as a pass; the change
# is then reviewed with git diff. tests/README.md shows how. A run that already failed for
# another reason (its exit status, its standard error) is not accepted: its output is compared
# as usual, so that a broken run never becomes the expected text.
function(veilora_compare_output actual expected_file work failures_variable)
    set(failures "${${failures_variable}}")
    string(REPLACE "\r\n" "\n" actual "${actual}")
    file(WRITE "${work}/actual.out" "${actual}")
    if("$ENV{VEILORA_ACCEPT_OUTPUT}" STREQUAL "1" AND failures STREQUAL "")
        set(expected "")
        if(EXISTS "${expected_file}")
            file(READ "${expected_file}" expected)
            string(REPLACE "\r\n" "\n" expected "${expected}")
        endif()
        if(NOT EXISTS "${expected_file}" OR NOT actual STREQUAL expected)
            file(WRITE "${expected_file}" "${actual}")
            message(NOTICE "accepted the output as ${expected_file}")
        endif()
        return()
    endif()
    if(NOT EXISTS "${expected_file}")
        string(APPEND failures "no expected output ${expected_file}; the output was:\n${actual}")
    else()
        file(READ "${expected_file}" expected)
        string(REPLACE "\r\n" "\n" expected "${expected}")
        if(NOT actual STREQUAL expected)
            file(WRITE "${work}/expected.out" "${expected}")
            find_program(DIFF_PROGRAM diff)
            if(DIFF_PROGRAM)
                execute_process(
                    COMMAND "${DIFF_PROGRAM}" -u --label expected --label actual
                            "${work}/expected.out" "${work}/actual.out"
                    OUTPUT_VARIABLE difference)
                string(REPLACE "\r\n" "\n" difference "${difference}")
            else()
                set(difference "--- expected\n${expected}+++ actual\n${actual}")
            endif()
            string(APPEND failures "the output differs from ${expected_file}:\n${difference}")
        endif()
    endif()
    set(${failures_variable} "${failures}" PARENT_SCOPE)
endfunction()
