# A PDB beside a Windows library, from which a crash logger names the function, the source file
# and the line of an address in it (players' crash loggers read PDBs, not DWARF): NAME.pdb for
# NAME.dll, written by lld from clang's CodeView. The library names it by its file name alone,
# never by a path of the build machine. The DWARF that GCC's runtime libraries bring is taken out
# of the library after the link, so that its debug information lies in the PDB alone; the build
# then fails unless the PDB is there and is the one linked with the library (check_pdb.cmake
# says which fact does not hold). The target's VEILORA_PDB_FILE names the PDB.
#   veilora_pdb(TARGET)
find_program(VEILORA_LLVM_READOBJ NAMES llvm-readobj-${VEILORA_LLVM_VERSION} REQUIRED)
find_program(VEILORA_LLVM_PDBUTIL NAMES llvm-pdbutil-${VEILORA_LLVM_VERSION} REQUIRED)
if(NOT CMAKE_OBJCOPY)
    message(FATAL_ERROR "no objcopy to take the DWARF out of the libraries: install LLVM with "
                        "scripts/install-deps windows")
endif()

function(veilora_pdb target)
    set(pdb "$<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_BASE_NAME:${target}>.pdb")
    set_target_properties(${target} PROPERTIES VEILORA_PDB_FILE "${pdb}")
    target_link_options(${target} PRIVATE "LINKER:--pdb=${pdb}"
        "LINKER:-Xlink=-pdbaltpath:%_PDB%")
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND "${CMAKE_OBJCOPY}" --strip-debug "$<TARGET_FILE:${target}>"
        COMMAND "${CMAKE_COMMAND}" "-DLIBRARY=$<TARGET_FILE:${target}>" "-DPDB=${pdb}"
            "-DREADOBJ=${VEILORA_LLVM_READOBJ}" "-DPDBUTIL=${VEILORA_LLVM_PDBUTIL}"
            -P "${PROJECT_SOURCE_DIR}/cmake/check_pdb.cmake"
        VERBATIM)
endfunction()
