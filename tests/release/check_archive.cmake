# Packs the mod archive with CPack into a scratch folder and checks what a mod manager would
# install from it: exactly SKSE/Plugins/Veilora.dll, SKSE/Plugins/Veilora.pdb and
# SKSE/Plugins/Veilora.ini, the DLL with the plug-in's two exports, the PDB the DLL's own, the INI
# the plug-in writes at its first start as the oracle of the player's options has it
# (tests/support/player_options.cmake).
#   cmake -DCPACK=cpack -DCONFIG=CPackConfig.cmake -DARCHIVE=name.zip -DWORK=folder
#         -DOBJDUMP=objdump -DCHECK_EXPORTS=check_exports.cmake -DCHECK_PDB=check_pdb.cmake
#         -DREADOBJ=llvm-readobj -DPDBUTIL=llvm-pdbutil -DORACLE=player_options
#         [-DEMULATOR=wrapper|its|arguments] -P check_archive.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../support/player_options.cmake")
foreach(required IN ITEMS CPACK CONFIG ARCHIVE WORK OBJDUMP CHECK_EXPORTS CHECK_PDB READOBJ PDBUTIL
                          ORACLE)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "check_archive.cmake needs -D${required}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/unpacked")
execute_process(COMMAND "${CPACK}" --config "${CONFIG}" -B "${WORK}"
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS "${WORK}/${ARCHIVE}")
    message(FATAL_ERROR "cpack did not make ${ARCHIVE}:\n${output}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E tar tf "${WORK}/${ARCHIVE}"
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot list ${ARCHIVE}")
endif()
string(REPLACE "\n" ";" entries "${listing}")
# Folder entries (ending in /) are only the way there.
list(FILTER entries EXCLUDE REGEX "(^|/)$")
list(SORT entries)
if(NOT entries STREQUAL "SKSE/Plugins/Veilora.dll;SKSE/Plugins/Veilora.ini;SKSE/Plugins/Veilora.pdb")
    message(FATAL_ERROR "${ARCHIVE} holds '${entries}', expected the DLL, its PDB and the INI in "
                        "SKSE/Plugins and nothing else")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${WORK}/${ARCHIVE}"
                WORKING_DIRECTORY "${WORK}/unpacked" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot unpack ${ARCHIVE}")
endif()
set(plugins "${WORK}/unpacked/SKSE/Plugins")

execute_process(COMMAND "${CMAKE_COMMAND}" "-DLIBRARY=${plugins}/Veilora.dll"
                        "-DOBJDUMP=${OBJDUMP}" -DWINDOWS=ON -P "${CHECK_EXPORTS}"
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the archive's Veilora.dll:\n${output}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" "-DLIBRARY=${plugins}/Veilora.dll"
                        "-DPDB=${plugins}/Veilora.pdb" "-DREADOBJ=${READOBJ}" "-DPDBUTIL=${PDBUTIL}"
                        -P "${CHECK_PDB}"
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the archive's Veilora.pdb:\n${output}")
endif()

veilora_player_options(first-start expected)
string(REGEX MATCHALL "\n" expected_line_ends "${expected}")
list(LENGTH expected_line_ends expected_lines)

# Windows line ends on every line, and the lines of a first start. file(READ) would drop the
# carriage returns, so the line ends are counted in the file's bytes.
file(READ "${plugins}/Veilora.ini" hex HEX)
string(REGEX REPLACE "(..)" " \\1" bytes "${hex}")
string(LENGTH "${bytes}" length)
string(REPLACE " 0d 0a" "" without_crlf "${bytes}")
string(LENGTH "${without_crlf}" length_without_crlf)
string(REPLACE " 0a" "" without_lf "${bytes}")
string(LENGTH "${without_lf}" length_without_lf)
math(EXPR lines "(${length} - ${length_without_crlf}) / 6")
math(EXPR line_feeds "(${length} - ${length_without_lf}) / 3")
if(NOT bytes MATCHES " 0d 0a$" OR NOT lines EQUAL line_feeds)
    message(FATAL_ERROR "the archive's Veilora.ini has lines that do not end in CR LF")
endif()
if(NOT lines EQUAL expected_lines)
    message(FATAL_ERROR "the archive's Veilora.ini has ${lines} lines, expected ${expected_lines}")
endif()
file(READ "${plugins}/Veilora.ini" ini)
string(REPLACE "\r\n" "\n" ini "${ini}")
if(NOT ini STREQUAL expected)
    message(FATAL_ERROR "the archive's Veilora.ini differs from the first start of "
                        "tests/support/player_options.h:\n${ini}")
endif()
message(STATUS "${ARCHIVE}: ${entries}; 2 exports; the DLL's PDB; ${lines} INI lines")
