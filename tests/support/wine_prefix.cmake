# The wine prefix that the Windows suite's tests share: prepared once by the suite's first test,
# its wineserver stopped by its last, so that no program of a test waits for a prefix of its own
# to be made (the listing of the unit-test programs' tests, which comes before the first test,
# runs in it too: scripts/wine-run prepares it for that when it is not there yet). An outside VEILORA_WINEPREFIX (scripts/test prepares one) wins: scripts/wine-run
# then uses that one, and this prefix is neither made nor stopped.
#
#   cmake -DACTION=setup|cleanup -DPREFIX=folder -DSCRIPTS=folder -P wine_prefix.cmake
foreach(required IN ITEMS ACTION PREFIX SCRIPTS)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "wine_prefix.cmake needs -D${required}=...")
    endif()
endforeach()

if(NOT "$ENV{VEILORA_WINEPREFIX}" STREQUAL "")
    message(STATUS "the tests run in the prefix VEILORA_WINEPREFIX names: $ENV{VEILORA_WINEPREFIX}")
    return()
endif()

if(ACTION STREQUAL "setup")
    execute_process(COMMAND "${SCRIPTS}/wine-prefix" "${PREFIX}"
                    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status STREQUAL "0")
        message(FATAL_ERROR "scripts/wine-prefix ${PREFIX}: exit status ${status}\n${errors}")
    endif()
elseif(ACTION STREQUAL "cleanup")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env "WINEPREFIX=${PREFIX}"
                            /usr/lib/wine/wineserver -k
                    OUTPUT_QUIET ERROR_QUIET)
else()
    message(FATAL_ERROR "wine_prefix.cmake: ACTION is setup or cleanup, not ${ACTION}")
endif()
