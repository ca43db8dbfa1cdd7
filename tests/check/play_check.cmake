# Runs `veilora-sim check` on one file, as the release tests do.
#
#   veilora_play_check(CHECKED WORK STATUS_VARIABLE OUTPUT_VARIABLE ERRORS_VARIABLE)
#
# CHECKED is an absolute path; on Windows it is given as wine sees it (Z: is the root folder).
# The program runs in WORK, through the emulator when there is one; SIM, PLATFORM and EMULATOR
# ('|' between its words) come from the calling script.
function(veilora_play_check checked work status_variable output_variable errors_variable)
    string(REPLACE "|" ";" emulator "${EMULATOR}")
    set(argument "${checked}")
    if(PLATFORM STREQUAL "windows")
        set(argument "Z:${checked}")
    endif()
    execute_process(COMMAND ${emulator} "${SIM}" check "${argument}"
                    WORKING_DIRECTORY "${work}"
                    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
    set(${status_variable} "${status}" PARENT_SCOPE)
    set(${output_variable} "${output}" PARENT_SCOPE)
    set(${errors_variable} "${errors}" PARENT_SCOPE)
endfunction()
