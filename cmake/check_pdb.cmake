# Whether PDB holds the debug information of the Windows library LIBRARY: the library names it in
# its debug directory by its file name alone, with the signature and age the PDB carries, and
# holds no debug sections of its own. Fails with a line that says which of these does not hold.
# Run by the build after linking Veilora.dll, by the packaging and by the tests.
#   cmake -DLIBRARY=Veilora.dll -DPDB=Veilora.pdb -DREADOBJ=llvm-readobj -DPDBUTIL=llvm-pdbutil
#         -P check_pdb.cmake
foreach(required IN ITEMS LIBRARY PDB READOBJ PDBUTIL)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "check_pdb.cmake needs -D${required}=...")
    endif()
endforeach()
get_filename_component(library_name "${LIBRARY}" NAME)
get_filename_component(pdb_name "${PDB}" NAME)

if(NOT EXISTS "${PDB}")
    message(FATAL_ERROR "${pdb_name} is missing beside ${library_name}: there is no ${PDB}")
endif()

execute_process(COMMAND "${READOBJ}" --coff-debug-directory --sections "${LIBRARY}"
                OUTPUT_VARIABLE headers ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${READOBJ} cannot read ${LIBRARY}: ${errors}")
endif()
if(NOT headers MATCHES "PDBGUID: \\(([0-9A-F ]+)\\)\n *PDBAge: ([0-9]+)\n *PDBFileName: ([^\n]*)")
    message(FATAL_ERROR "${library_name} names no PDB in its debug directory")
endif()
set(named_age "${CMAKE_MATCH_2}")
set(named_file "${CMAKE_MATCH_3}")
# The signature's bytes as they lie in the file: a GUID whose first three fields are stored
# little-endian, as the PDB's own reader shows it.
string(REPLACE " " ";" bytes "${CMAKE_MATCH_1}")
set(named_signature "")
foreach(index IN ITEMS 3 2 1 0 - 5 4 - 7 6 - 8 9 - 10 11 12 13 14 15)
    if(index STREQUAL "-")
        string(APPEND named_signature "-")
    else()
        list(GET bytes ${index} byte)
        string(APPEND named_signature "${byte}")
    endif()
endforeach()
if(NOT named_file STREQUAL pdb_name)
    message(FATAL_ERROR "${library_name} names its PDB \"${named_file}\", not \"${pdb_name}\" by "
                        "its file name alone")
endif()
string(REGEX MATCH "Name: (\\.debug_[^ \n]*)" debug_section "${headers}")
if(debug_section)
    message(FATAL_ERROR "${library_name} still holds the debug section ${CMAKE_MATCH_1}: its "
                        "debug information belongs in ${pdb_name} alone")
endif()

execute_process(COMMAND "${PDBUTIL}" dump --summary "${PDB}"
                OUTPUT_VARIABLE summary ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT summary MATCHES "Age: ([0-9]+)\n *GUID: {([-0-9A-F]+)}")
    message(FATAL_ERROR "${pdb_name} is no PDB that ${PDBUTIL} can read: ${errors}")
endif()
set(pdb_age "${CMAKE_MATCH_1}")
set(pdb_signature "${CMAKE_MATCH_2}")
if(NOT pdb_signature STREQUAL named_signature OR NOT pdb_age STREQUAL named_age)
    message(FATAL_ERROR "${pdb_name} belongs to another build: it is {${pdb_signature}} age "
                        "${pdb_age}, ${library_name} names {${named_signature}} age ${named_age}")
endif()
message(STATUS "${pdb_name} is the PDB of ${library_name}: {${pdb_signature}} age ${pdb_age}")
