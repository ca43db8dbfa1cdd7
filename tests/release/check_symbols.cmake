# What a crash logger reads from the plug-in as shipped: copies LIBRARY, and PDB when given, into
# WORK as Veilora.dll and Veilora.pdb, checks that the PDB is the DLL's own (cmake/check_pdb.cmake
# fails with the line that says why not), and turns an address inside each function back into
# its name, source file and line from those two files alone, with LLVM's PDB reader: the entry
# point ENTRY_POINT, found in the DLL's exports, and FUNCTION, found by its name in the PDB. The
# line must lie in the function's definition in SOURCE_ROOT.
#   cmake -DLIBRARY=Veilora.dll [-DPDB=Veilora.pdb] -DWORK=folder -DENTRY_POINT=name
#         -DFUNCTION=qualified::name -DSOURCE_ROOT=folder -DCHECK_PDB=check_pdb.cmake
#         -DREADOBJ=llvm-readobj -DPDBUTIL=llvm-pdbutil -DSYMBOLIZER=llvm-symbolizer
#         -P check_symbols.cmake
foreach(required IN ITEMS LIBRARY WORK ENTRY_POINT FUNCTION SOURCE_ROOT CHECK_PDB READOBJ PDBUTIL
                          SYMBOLIZER)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "check_symbols.cmake needs -D${required}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(dll "${WORK}/Veilora.dll")
file(COPY_FILE "${LIBRARY}" "${dll}")
if(PDB)
    file(COPY_FILE "${PDB}" "${WORK}/Veilora.pdb")
endif()

set(LIBRARY "${dll}")
set(PDB "${WORK}/Veilora.pdb")
include("${CHECK_PDB}")

execute_process(COMMAND "${READOBJ}" --file-headers --sections --coff-exports "${dll}"
                OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT headers MATCHES "ImageBase: (0x[0-9A-F]+)")
    message(FATAL_ERROR "${READOBJ} cannot read Veilora.dll's headers")
endif()
set(base "${CMAKE_MATCH_1}")

# The RVA of each function: the entry point's from the export table; the other's from its
# procedure record in the PDB (section:offset), placed by the DLL's section table.
if(NOT headers MATCHES "Name: ${ENTRY_POINT}\n *RVA: (0x[0-9A-F]+)")
    message(FATAL_ERROR "Veilora.dll exports no ${ENTRY_POINT}")
endif()
math(EXPR rva_${ENTRY_POINT} "${CMAKE_MATCH_1}" OUTPUT_FORMAT HEXADECIMAL)

execute_process(COMMAND "${PDBUTIL}" dump --symbols "${PDB}"
                OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
string(REPLACE "::" "_" function_key "${FUNCTION}")
string(REGEX MATCH "S_GPROC32 \\[[^]]*\\] `${FUNCTION}`\n *parent = [0-9]+, end = [0-9]+, addr = ([0-9]+):([0-9]+)"
       found "${symbols}")
if(NOT found)
    message(FATAL_ERROR "Veilora.pdb holds no function named ${FUNCTION}")
endif()
math(EXPR section_index "${CMAKE_MATCH_1}")
set(section_offset "${CMAKE_MATCH_2}")
string(REGEX MATCHALL "VirtualAddress: 0x[0-9A-F]+" section_starts "${headers}")
math(EXPR section_index "${section_index} - 1")
list(GET section_starts ${section_index} section_start)
string(REPLACE "VirtualAddress: " "" section_start "${section_start}")
math(EXPR rva_${function_key} "${section_start} + ${section_offset}" OUTPUT_FORMAT HEXADECIMAL)

# Where each is defined: from the line that names it to the first closing brace at the line's
# start after it.
function(definition_lines name source out_first out_last)
    file(STRINGS "${source}" lines)
    string(REGEX REPLACE ".*::" "" short "${name}")
    set(number 0)
    set(first 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(first EQUAL 0 AND line MATCHES "[ :]${short}\\(" AND NOT line MATCHES ";$")
            set(first ${number})
        elseif(first GREATER 0 AND line MATCHES "^}")
            set(${out_first} ${first} PARENT_SCOPE)
            set(${out_last} ${number} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "${source} defines no ${name}")
endfunction()

foreach(name IN ITEMS ${ENTRY_POINT} ${FUNCTION})
    string(REPLACE "::" "_" key "${name}")
    # One byte into the function: an address inside it, as a crash's would be.
    math(EXPR address "${base} + ${rva_${key}} + 1" OUTPUT_FORMAT HEXADECIMAL)
    execute_process(COMMAND "${SYMBOLIZER}" "--obj=${dll}" "${address}"
                    OUTPUT_VARIABLE answer RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT answer MATCHES "^([^\n]+)\n([^\n]+):([0-9]+):[0-9]+\n")
        message(FATAL_ERROR "${SYMBOLIZER} cannot read ${address} in Veilora.dll: ${answer}")
    endif()
    set(function "${CMAKE_MATCH_1}")
    set(file "${CMAKE_MATCH_2}")
    set(line "${CMAKE_MATCH_3}")
    # A member function reads back with its parameters, "Plugin::HUD::Hide()".
    string(REGEX REPLACE "\\(.*\\)$" "" function_name "${function}")
    if(NOT function_name STREQUAL name)
        message(FATAL_ERROR "${address} in Veilora.dll reads back as ${function}, not ${name}")
    endif()
    file(TO_CMAKE_PATH "${file}" file)
    string(FIND "${file}" "${SOURCE_ROOT}/" at)
    if(NOT at EQUAL 0)
        message(FATAL_ERROR "${name} reads back in ${file}, no source file of the plug-in")
    endif()
    definition_lines("${name}" "${file}" first last)
    if(line LESS first OR line GREATER last)
        message(FATAL_ERROR "${name} reads back at line ${line} of ${file}, outside its "
                            "definition (lines ${first} to ${last})")
    endif()
    file(RELATIVE_PATH shown "${SOURCE_ROOT}" "${file}")
    message(STATUS "Veilora.dll+${rva_${key}}+1 (${address}): ${function} at ${shown}:${line}")
endforeach()
