# `veilora-sim check` on a file with 200,000 custom entries: the check's work must grow with the
# number of entries, not with its square, which at this size takes minutes instead of seconds.
# The test's time limit is what fails a check that grows too fast.
#
#   cmake -DSIM=program -DCOMPLETE=complete.ini -DWORK=folder -DPLATFORM=native|windows
#         -DORACLE=player_options [-DEMULATOR=wrapper|its|arguments] -P check_many_entries.cmake
foreach(required IN ITEMS SIM COMPLETE WORK PLATFORM)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "check_many_entries.cmake needs -D${required}=...")
    endif()
endforeach()

include("${CMAKE_CURRENT_LIST_DIR}/../support/player_options.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/play_check.cmake")

set(last 200000)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(checked "${WORK}/many_entries.ini")
# A complete file whose [Custom] section ends the file with its entry 1.
veilora_expand_player_options("${COMPLETE}" "@LINE@" "${checked}")
execute_process(COMMAND seq -f "%.0f = HUDMovieBaseInstance.MessagesBlock" 2 ${last}
                OUTPUT_VARIABLE entries RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
    message(FATAL_ERROR "seq could not write the entries")
endif()
file(APPEND "${checked}" "${entries}")

veilora_play_check("${checked}" "${WORK}" status output errors)
file(WRITE "${WORK}/actual.out" "${output}")
string(REGEX MATCH "\nline [0-9]+: Custom:${last} = [^\n]* is used\r?\n" used "${output}")
if(NOT status STREQUAL "0" OR NOT used)
    message(FATAL_ERROR "exit status ${status}, expected 0, and Custom:${last} used; see "
                        "${WORK}/actual.out\n${errors}")
endif()
