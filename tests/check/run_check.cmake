# Runs `veilora-sim check` on one INI file and compares its standard output with the expected
# text; the file must come out byte for byte as it went in.
#
#   cmake -DSIM=program -DINI=file.ini -DEXPECTED=file.out -DWORK=folder
#         -DPLATFORM=native|windows [-DEMULATOR=wrapper|its|arguments] -P run_check.cmake
#
# A line "; expect-exit: N" in the INI file gives the exit status expected (default 1), and a
# line "; ini-options: WHAT" stands for those lines of the player's options, in a UTF-16 file too
# (tests/support/player_options.cmake; ORACLE names its program). Without INI the check
# is run without its FILE, which is a usage error (exit status 2). With -DFOLDER=ON it is given a
# folder named like the INI file, which it cannot check (exit status 2, and a line that says so,
# the same in both builds). With -DFOLDER_OPTIONS=ON it is given --game-dir and --documents,
# which it refuses (exit status 2).
# The checked file is a copy in WORK, given by its absolute path; on Windows as wine sees it.
include("${CMAKE_CURRENT_LIST_DIR}/../support/expected_output.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../support/player_options.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/play_check.cmake")

foreach(required IN ITEMS SIM WORK PLATFORM)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "run_check.cmake needs -D${required}=...")
    endif()
endforeach()

string(REPLACE "|" ";" emulator "${EMULATOR}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

if(FOLDER)
    set(folder "${WORK}/Veilora.ini")
    file(MAKE_DIRECTORY "${folder}")
    veilora_play_check("${folder}" "${WORK}" status actual errors)
    if(PLATFORM STREQUAL "windows")
        set(folder "Z:${folder}")
    endif()
    string(CONCAT expected "veilora-sim: cannot check ${folder}: it is a folder; give the path "
                           "of the INI file itself\n")
    string(REPLACE "\r\n" "\n" errors "${errors}")
    if(NOT status STREQUAL "2" OR NOT errors STREQUAL expected OR NOT actual STREQUAL "")
        message(FATAL_ERROR "check on a folder: exit status ${status} (expected 2)\n"
                            "standard error:\n${errors}expected:\n${expected}"
                            "standard output (expected none):\n${actual}")
    endif()
    return()
endif()

if(FOLDER_OPTIONS)
    # The check plays in folders of its own: it refuses those of a game, and makes none of them.
    execute_process(COMMAND ${emulator} "${SIM}" --game-dir "${WORK}/game"
                            --documents "${WORK}/documents" check "${WORK}/Veilora.ini"
                    WORKING_DIRECTORY "${WORK}"
                    OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status STREQUAL "2" OR NOT errors MATCHES "check plays its start in folders of its own"
       OR EXISTS "${WORK}/game" OR EXISTS "${WORK}/documents")
        message(FATAL_ERROR "check with folder options: exit status ${status}, expected 2\n"
                            "${errors}")
    endif()
    return()
endif()

if(NOT INI)
    execute_process(COMMAND ${emulator} "${SIM}" check
                    WORKING_DIRECTORY "${WORK}"
                    OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status STREQUAL "2" OR NOT errors MATCHES "check needs the INI FILE")
        message(FATAL_ERROR "check without FILE: exit status ${status}, expected 2\n${errors}")
    endif()
    return()
endif()

file(READ "${INI}" ini_text)
set(expected_status 1)
if(ini_text MATCHES "(^|\n); expect-exit: ([0-9]+)")
    set(expected_status "${CMAKE_MATCH_2}")
endif()

get_filename_component(name "${INI}" NAME)
set(checked "${WORK}/${name}")
veilora_expand_player_options("${INI}" "@LINE@" "${checked}")
file(SHA256 "${checked}" before)
veilora_play_check("${checked}" "${WORK}" status actual errors)
set(failures "")
if(NOT status STREQUAL expected_status)
    string(APPEND failures "exit status ${status}, expected ${expected_status}\n")
endif()
file(SHA256 "${checked}" after)
if(NOT after STREQUAL before)
    string(APPEND failures "the check changed the file it checked\n")
endif()
veilora_compare_output("${actual}" "${EXPECTED}" "${WORK}" failures)
if(failures)
    message(FATAL_ERROR "${failures}standard error:\n${errors}")
endif()
