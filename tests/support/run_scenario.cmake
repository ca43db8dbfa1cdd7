# Plays one scenario with veilora-sim and compares its standard output with the expected text.
#
#   cmake -DSIM=program -DSCENARIO=file.scn -DEXPECTED=file.out -DWORK=folder
#         -DPLATFORM=native|windows [-DEMULATOR=wrapper|its|arguments]
#         [-DARGS=program|arguments] [-DORACLE=program] [-DLOG_AFTER_HOST=line]
#         [-DLOG_CONFIRMED=line]
#         -P run_scenario.cmake
#
# ARGS go to the program before the scenario. LOG_AFTER_HOST is a line the log must hold right
# after each of the host's version lines, beyond what EXPECTED shows.
#
# Directives in the scenario: a first line "# platform: native" (or windows) plays it only on
# that build; "# expect-exit: N" on a line of its own expects exit status N instead of 0, and
# "# expect-stderr: TEXT" expects TEXT somewhere in the standard error. A line
# "# ini-options: WHAT" (first-start, only KEY..., section NAME...) stands for the "ini" lines of
# the player's options (player_options.cmake); a scenario with one is played from its expanded
# copy in WORK, so played by hand it starts without that file.
# Natively the game and documents folders are fresh folders under WORK; on Windows the program
# finds them itself, and the scenario travels on the standard input so that no path needs
# translating.
include("${CMAKE_CURRENT_LIST_DIR}/expected_output.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/log_catalogue.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/player_options.cmake")

foreach(required IN ITEMS SIM SCENARIO EXPECTED WORK PLATFORM)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "run_scenario.cmake needs -D${required}=...")
    endif()
endforeach()

file(READ "${SCENARIO}" scenario_text)
if(scenario_text MATCHES "^# platform: ([^\r\n]*)")
    set(only_on "${CMAKE_MATCH_1}")
    if(NOT only_on MATCHES "^(native|windows)$")
        message(FATAL_ERROR "${SCENARIO}: unknown platform '${only_on}' (native or windows)")
    endif()
    if(NOT only_on STREQUAL PLATFORM)
        message("scenario skipped: it runs on ${only_on} builds only")
        return()
    endif()
endif()
set(expected_status 0)
if(scenario_text MATCHES "(^|\n)# expect-exit: ([0-9]+)")
    set(expected_status "${CMAKE_MATCH_2}")
endif()
set(expected_error "")
if(scenario_text MATCHES "(^|\n)# expect-stderr: ([^\r\n]*)")
    set(expected_error "${CMAKE_MATCH_2}")
endif()

string(REPLACE "|" ";" emulator "${EMULATOR}")
string(REPLACE "|" ";" arguments "${ARGS}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(played "${SCENARIO}")
if(scenario_text MATCHES "(^|\n)# ini-options: ")
    set(played "${WORK}/scenario.scn")
    veilora_expand_player_options("${SCENARIO}" "ini \"@LINE@\"" "${played}")
endif()
if(PLATFORM STREQUAL "native")
    file(MAKE_DIRECTORY "${WORK}/game" "${WORK}/documents")
    execute_process(
        COMMAND ${emulator} "${SIM}" ${arguments} --game-dir "${WORK}/game"
                --documents "${WORK}/documents" "${played}"
        WORKING_DIRECTORY "${WORK}"
        OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE status)
else()
    execute_process(
        COMMAND ${emulator} "${SIM}" ${arguments} -
        INPUT_FILE "${played}"
        WORKING_DIRECTORY "${WORK}"
        OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE status)
endif()
set(failures "")
if(NOT status STREQUAL expected_status)
    string(APPEND failures "exit status ${status}, expected ${expected_status}\n")
endif()
if(expected_error)
    string(FIND "${errors}" "${expected_error}" found)
    if(found EQUAL -1)
        string(APPEND failures "the standard error does not say: ${expected_error}\n")
    endif()
endif()
# Through the game's image the binding names the executable it chose, right after the host's
# version line: each such line must be there, and is then compared as the other builds' output,
# which does not have it.
if(DEFINED LOG_AFTER_HOST)
    string(REPLACE "\r\n" "\n" actual "${actual}")
    # The host's version line up to the version it fills in, as a regular expression.
    veilora_log_line(hostVersion host_line_format)
    string(FIND "${host_line_format}" "%" filled_at)
    string(SUBSTRING "${host_line_format}" 0 ${filled_at} host_line_start)
    string(REGEX REPLACE "([][.*+?^$()|\\])" "\\\\\\1" host_line_start "${host_line_start}")
    string(REGEX MATCHALL "${host_line_start}[^\n]*\n" host_lines "${actual}")
    foreach(host_line IN LISTS host_lines)
        string(FIND "${actual}" "${host_line}${LOG_AFTER_HOST}\n" at)
        if(at EQUAL -1)
            string(STRIP "${host_line}" host_line)
            string(APPEND failures "the line after \"${host_line}\" is not: ${LOG_AFTER_HOST}\n")
        endif()
    endforeach()
    string(REPLACE "${LOG_AFTER_HOST}\n" "" actual "${actual}")
endif()
# So does the line that says the game's objects were confirmed, wherever the HUD was first
# checked (the exported table checks nothing); tests/image/confirmed shows where it comes.
if(DEFINED LOG_CONFIRMED)
    string(REPLACE "\r\n" "\n" actual "${actual}")
    string(REPLACE "${LOG_CONFIRMED}\n" "" actual "${actual}")
endif()
veilora_compare_output("${actual}" "${EXPECTED}" "${WORK}" failures)

if(failures)
    message(NOTICE "${failures}")
    if(errors)
        message(NOTICE "standard error:\n${errors}")
    endif()
    message(FATAL_ERROR "scenario ${SCENARIO} failed")
endif()
