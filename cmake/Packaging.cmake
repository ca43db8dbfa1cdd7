# The mod archive, Veilora-VERSION.zip, laid out as mod managers install into the game's Data
# folder: SKSE/Plugins/Veilora.dll, its Veilora.pdb beside it (where crash loggers look for it)
# and SKSE/Plugins/Veilora.ini. Windows builds only: players run the Windows plug-in.
#   cpack --config BUILD/CPackConfig.cmake -B FOLDER
if(NOT WIN32)
    return()
endif()

# The INI file in the archive is the one the plug-in writes at its first start: the build starts
# the plug-in once in the simulated game, with no INI file, and keeps what it wrote. The program
# runs under the cross-compiling emulator, so the paths it is given are wine's (Z: is /).
set(VEILORA_FIRST_START_INI "${CMAKE_BINARY_DIR}/first-start/Veilora.ini")
set(first_start_scenario "${CMAKE_BINARY_DIR}/first-start/first_start.scn")
file(CONFIGURE OUTPUT "${first_start_scenario}"
     CONTENT "load\ncopy-ini \"Z:${VEILORA_FIRST_START_INI}\"\n")
add_custom_command(OUTPUT "${VEILORA_FIRST_START_INI}"
    COMMAND veilora-sim "Z:${first_start_scenario}"
    DEPENDS veilora-sim Veilora "${first_start_scenario}"
    COMMENT "Starting Veilora in the simulated game for the INI file it writes"
    VERBATIM)
add_custom_target(first_start_ini ALL DEPENDS "${VEILORA_FIRST_START_INI}")

# The DLL as the build made and the tests ran it: its debug information lies in the PDB alone.
# The PDB must be the DLL's own, or no archive is made; the import library is for no one.
set(veilora_pdb_file "$<TARGET_GENEX_EVAL:Veilora,$<TARGET_PROPERTY:Veilora,VEILORA_PDB_FILE>>")
install(CODE "
    set(LIBRARY \"$<TARGET_FILE:Veilora>\")
    set(PDB \"${veilora_pdb_file}\")
    set(READOBJ \"${VEILORA_LLVM_READOBJ}\")
    set(PDBUTIL \"${VEILORA_LLVM_PDBUTIL}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/check_pdb.cmake\")" COMPONENT mod)
install(TARGETS Veilora
        RUNTIME DESTINATION SKSE/Plugins COMPONENT mod
        ARCHIVE DESTINATION lib COMPONENT development EXCLUDE_FROM_ALL)
install(FILES "${veilora_pdb_file}" "${VEILORA_FIRST_START_INI}" DESTINATION SKSE/Plugins
        COMPONENT mod)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
# The mod's files and nothing else that the build might install.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};mod;/")
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)
