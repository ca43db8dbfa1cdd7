cmake_minimum_required(VERSION 3.25)
# Fails when a source of the tree includes a header that its layer must not reach.
#   cmake -DROOT=tree [-DEXPECTED=file] -P check_layering.cmake
# With EXPECTED the check reports exactly the faults that the file lists, one a line, and fails
# otherwise: the test of this check itself, on a tree that breaks every rule.
#
# The layers, from the bottom: host/ (the seam), with sim/ (the simulated game) beside the
# plug-in; core/'s leaf (the log, the use count, the identity, the framework's thread forms);
# config/; hud/; papyrus/ and events/; core/'s root (the entry points, the handshake, the
# instance), which wires them together. tools/, tests/ and bench/ sit above everything and may
# include anything. cmake/Folders.cmake names both kinds of folder; a folder of ROOT that holds
# C++ sources and is named in neither is a fault of its own.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/Folders.cmake")
# The plug-in beside its seam, and its subsystems beside core/.
set(plugin_folders ${VEILORA_PRODUCT_FOLDERS})
list(REMOVE_ITEM plugin_folders host)
set(subsystem_folders ${plugin_folders})
list(REMOVE_ITEM subsystem_folders core)

# The root of core/: what builds and publishes the instance.
set(core_root "core/instance.h" "core/handshake.h" "core/host_services.h")
# The files outside core/ that reach the published instance, and why.
set(reaches_instance
    # The manager reads its owner's configuration.
    "hud/hud.cpp"
    # The handler reads its owner's configuration, mod-event source and HUD manager.
    "events/tavrel_event_handler.cpp"
    # The overrides ask the running instance's HUD manager.
    "papyrus/ui_functions.cpp")

set(patterns "")
foreach(folder IN LISTS VEILORA_PRODUCT_FOLDERS)
    list(APPEND patterns "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
endforeach()
file(GLOB_RECURSE sources RELATIVE "${ROOT}" ${patterns})

set(faults "")
# A folder's sources sit in it or one folder down; build folders hold none that deep.
file(GLOB near_sources RELATIVE "${ROOT}"
    "${ROOT}/*/*.h" "${ROOT}/*/*.cpp" "${ROOT}/*/*/*.h" "${ROOT}/*/*/*.cpp")
set(unplaced "")
foreach(source IN LISTS near_sources)
    string(REGEX MATCH "^[^/]+" folder "${source}")
    if(NOT folder IN_LIST VEILORA_PRODUCT_FOLDERS AND NOT folder IN_LIST VEILORA_SIMULATION_FOLDERS
       AND NOT folder IN_LIST VEILORA_PROGRAM_FOLDERS
       AND NOT folder IN_LIST unplaced)
        list(APPEND unplaced "${folder}")
        list(APPEND faults "${folder}/ holds C++ sources but cmake/Folders.cmake names it in no list")
    endif()
endforeach()

foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" layer "${source}")
    file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
        string(REGEX MATCH "^[^/]+" target "${included}")
        set(why "")
        if(included MATCHES "^sim/" AND NOT source MATCHES "^sim/")
            set(why "only the simulated game and its programs include sim/")
        elseif(layer STREQUAL "host" AND target IN_LIST plugin_folders)
            set(why "the seam includes nothing of the plug-in")
        elseif(layer STREQUAL "config" AND target MATCHES "^(hud|events|papyrus)$")
            set(why "the configuration knows nothing of hud/, events/ or papyrus/")
        elseif(layer STREQUAL "hud" AND target MATCHES "^(events|papyrus)$")
            set(why "the HUD manager knows nothing of events/ or papyrus/")
        elseif(layer STREQUAL "papyrus" AND target STREQUAL "events")
            set(why "the UI overrides know nothing of events/")
        elseif(included IN_LIST core_root AND NOT layer STREQUAL "core"
               AND NOT source IN_LIST reaches_instance)
            set(why "only core/ and the files named in this check reach core/'s root")
        elseif(layer STREQUAL "core" AND NOT source IN_LIST core_root
               AND NOT source MATCHES "^core/(instance|handshake|entry_points)\\.cpp$"
               AND (included IN_LIST core_root OR target IN_LIST subsystem_folders))
            set(why "core/'s leaf includes neither core/'s root nor a subsystem")
        endif()
        if(why)
            list(APPEND faults "${source} includes ${included}: ${why}")
        endif()
    endforeach()
endforeach()

# The simulated game's headers refuse to build outside its programs.
set(simulation_patterns "")
foreach(folder IN LISTS VEILORA_SIMULATION_FOLDERS)
    list(APPEND simulation_patterns "${ROOT}/${folder}/*.h")
endforeach()
file(GLOB_RECURSE simulation_headers RELATIVE "${ROOT}" ${simulation_patterns})
foreach(source IN LISTS simulation_headers)
    if(source MATCHES "^sim/.*\\.h$" AND NOT source STREQUAL "sim/simulation_only.h")
        file(STRINGS "${ROOT}/${source}" guard REGEX "^#include \"sim/simulation_only.h\"")
        if(NOT guard)
            list(APPEND faults "${source} lacks sim/simulation_only.h: the plug-in could include it")
        endif()
    endif()
endforeach()

list(LENGTH sources checked)
if(checked EQUAL 0)
    message(FATAL_ERROR "no sources found under ${ROOT}")
endif()
list(SORT faults)
string(REPLACE ";" "\n" shown "${faults}")
if(DEFINED EXPECTED)
    file(STRINGS "${EXPECTED}" expected)
    list(SORT expected)
    if(NOT faults STREQUAL expected)
        string(REPLACE ";" "\n" wanted "${expected}")
        message(FATAL_ERROR "The check reported:\n${shown}\nbut should have reported:\n${wanted}")
    endif()
    return()
endif()
if(faults)
    message(FATAL_ERROR "Includes that break the layering:\n${shown}")
endif()
