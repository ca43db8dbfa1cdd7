# The files of tests/support/player_options.h for the tests that run as CMake scripts: a line
# "<comment> ini-options: WHAT" in a scenario or a checked file stands for the file that
# `player_options WHAT` prints (player_options_text.cpp says what it prints).
#
#   veilora_player_options(WHAT OUTPUT_VARIABLE)
#       the file, with "\n" line ends
#   veilora_expand_player_options(TEXT COMMENT FORMAT OUTPUT_VARIABLE)
#       TEXT with each directive line "COMMENT ini-options: WHAT" replaced by the file's lines,
#       each written through FORMAT, in which "@LINE@" stands for the line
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

function(veilora_expand_player_options text comment format output_variable)
    set(expanded "")
    set(rest "${text}")
    while(rest MATCHES "(^|\n)${comment} ini-options: ([^\r\n]*)\r?(\n|$)")
        set(what "${CMAKE_MATCH_2}")
        string(FIND "${rest}" "${CMAKE_MATCH_0}" at)
        string(LENGTH "${CMAKE_MATCH_0}" length)
        string(LENGTH "${CMAKE_MATCH_1}" before)
        math(EXPR head "${at} + ${before}")
        math(EXPR tail "${at} + ${length}")
        string(SUBSTRING "${rest}" 0 ${head} kept)
        string(SUBSTRING "${rest}" ${tail} -1 rest)
        veilora_player_options("${what}" file)
        string(APPEND expanded "${kept}")
        # The file's comments start with ';', CMake's list separator: it travels as @SEMICOLON@.
        string(REGEX REPLACE "\n$" "" file "${file}")
        string(REPLACE ";" "@SEMICOLON@" file "${file}")
        string(REPLACE "\n" ";" lines "${file}")
        foreach(line IN LISTS lines)
            string(REPLACE "@SEMICOLON@" ";" line "${line}")
            string(REPLACE "@LINE@" "${line}" written "${format}")
            string(APPEND expanded "${written}\n")
        endforeach()
    endwhile()
    string(APPEND expanded "${rest}")
    set(${output_variable} "${expanded}" PARENT_SCOPE)
endfunction()
