# Runs `veilora-sim check` on a FILE that is no INI file it can read, and expects one line that
# says what it is or the system's reason, exit status 2, no report, and nothing made in the
# temporary folder (natively, where the test names it; under wine the prefix names it).
#
#   cmake -DSIM=program -DCASE=pipe|device|missing|oversized|unreadable -DWORK=folder
#         -DPLATFORM=native|windows [-DEMULATOR=wrapper|its|arguments] -P check_odd_file.cmake
#
# oversized is larger than the plug-in reads; unreadable is a file without read permission, checked as an ordinary user: as root through
# setpriv, as nobody.
include("${CMAKE_CURRENT_LIST_DIR}/play_check.cmake")

foreach(required IN ITEMS SIM CASE WORK PLATFORM)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "check_odd_file.cmake needs -D${required}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/temporary")
file(CHMOD "${WORK}/temporary" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_WRITE GROUP_EXECUTE WORLD_READ WORLD_WRITE WORLD_EXECUTE)
# Wine keeps files of its own in the one it is given.
if(PLATFORM STREQUAL "native")
    set(ENV{TMPDIR} "${WORK}/temporary")
endif()

set(reason "[^\n]+")
if(CASE STREQUAL "pipe")
    set(checked "${WORK}/Veilora.ini")
    execute_process(COMMAND mkfifo "${checked}" RESULT_VARIABLE made)
    if(NOT made STREQUAL "0")
        message(FATAL_ERROR "mkfifo ${checked}: ${made}")
    endif()
    string(CONCAT expected "cannot check @FILE@: it is a named pipe, not a file; give the path of the INI "
                 "file itself")
elseif(CASE STREQUAL "device")
    set(checked "/dev/zero")
    string(CONCAT expected "cannot check @FILE@: it is a device, not a file; give the path of the INI file "
                 "itself")
elseif(CASE STREQUAL "missing")
    set(checked "${WORK}/Veilora.ini")
    string(CONCAT expected "cannot read @FILE@: @REASON@")
elseif(CASE STREQUAL "oversized")
    # Sparse: it takes no room on the disk, and the check reads none of it.
    set(checked "${WORK}/Veilora.ini")
    execute_process(COMMAND truncate --size=3G "${checked}" RESULT_VARIABLE made)
    if(NOT made STREQUAL "0")
        message(FATAL_ERROR "truncate ${checked}: ${made}")
    endif()
    string(CONCAT expected "cannot check @FILE@: it holds 3221225472 bytes, and Veilora reads a "
                           "file of at most 2147483647")
elseif(CASE STREQUAL "unreadable")
    set(checked "${WORK}/Veilora.ini")
    file(WRITE "${checked}" "[Tavrel]\nStart = Start\n")
    file(CHMOD "${checked}" PERMISSIONS OWNER_WRITE)
    string(CONCAT expected "cannot read @FILE@: Permission denied")
    execute_process(COMMAND id -u OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(user STREQUAL "0")
        find_program(setpriv setpriv REQUIRED)
        set(EMULATOR "${setpriv}|--reuid=nobody|--regid=nogroup|--clear-groups|--")
    endif()
else()
    message(FATAL_ERROR "check_odd_file.cmake: no case ${CASE}")
endif()

veilora_play_check("${checked}" "${WORK}" status actual errors)
set(shown "${checked}")
if(PLATFORM STREQUAL "windows")
    set(shown "Z:${checked}")
endif()
string(REPLACE "\r\n" "\n" errors "${errors}")
string(REPLACE "@FILE@" "${shown}" expected "veilora-sim: ${expected}")
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" pattern "${expected}")
string(REPLACE "@REASON@" "${reason}" pattern "${pattern}")
file(GLOB left "${WORK}/temporary/*")
if(NOT status STREQUAL "2" OR NOT errors MATCHES "^${pattern}\n$" OR NOT actual STREQUAL ""
   OR left)
    message(FATAL_ERROR "check on ${CASE} ${shown}: exit status ${status} (expected 2)\n"
                        "standard error:\n${errors}expected one line:\n${pattern}\n"
                        "standard output (expected none):\n${actual}"
                        "left in the temporary folder (expected nothing): ${left}")
endif()
