# The files of tests/support/player_options.h for the tests that run as CMake scripts: a line
# "; ini-options: WHAT" or "# ini-options: WHAT" in a scenario or a checked file stands for the
# lines of the options that WHAT names, with the file's own edits (player_options_text.cpp says
# which).
#
#   veilora_player_options(WHAT OUTPUT_VARIABLE)
#       the file `player_options WHAT` prints, with "\n" line ends
#   veilora_expand_player_options(INPUT_FILE FORMAT OUTPUT_FILE)
#       INPUT_FILE, byte for byte, with each directive line replaced by its lines, each written
#       through FORMAT, in which "@LINE@" stands for the line
#
# ORACLE (the program) and EMULATOR ('|' between its words) come from the calling script.
function(veilora_player_options what output_variable)
    if(NOT DEFINED ORACLE)
        message(FATAL_ERROR "a file of the player's options needs -DORACLE=player_options")
    endif()
    string(REPLACE "|" ";" emulator "${EMULATOR}")
    separate_arguments(arguments UNIX_COMMAND "${what}")
    execute_process(COMMAND ${emulator} "${ORACLE}" ${arguments}
                    OUTPUT_VARIABLE text ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status STREQUAL "0")
        message(FATAL_ERROR "player_options ${what}: exit status ${status}\n${errors}")
    endif()
    string(REPLACE "\r\n" "\n" text "${text}")
    set(${output_variable} "${text}" PARENT_SCOPE)
endfunction()

function(veilora_expand_player_options input format output)
    if(NOT DEFINED ORACLE)
        message(FATAL_ERROR "a file of the player's options needs -DORACLE=player_options")
    endif()
    string(REPLACE "|" ";" emulator "${EMULATOR}")
    execute_process(COMMAND ${emulator} "${ORACLE}" expand "${format}"
                    INPUT_FILE "${input}" OUTPUT_FILE "${output}"
                    ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status STREQUAL "0")
        message(FATAL_ERROR "player_options expand < ${input}: exit status ${status}\n${errors}")
    endif()
endfunction()
