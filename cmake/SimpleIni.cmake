# SimpleIni as Debian ships it: natively its prebuilt library (built against ICU); for Windows
# its header alone, whose implementation one source compiles under SI_IMPLEMENTATION.
find_file(SIMPLEINI_HEADER SimpleIni.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)

add_library(simpleini INTERFACE)
if(WIN32)
    # The cross compiler must not see the host's /usr/include, so the header gets a folder of
    # its own.
    set(simpleini_dir "${CMAKE_BINARY_DIR}/simpleini")
    file(COPY "${SIMPLEINI_HEADER}" DESTINATION "${simpleini_dir}")
    target_include_directories(simpleini SYSTEM INTERFACE "${simpleini_dir}")
    target_compile_definitions(simpleini INTERFACE VEILORA_SIMPLEINI_HEADER_ONLY)
else()
    find_library(SIMPLEINI_LIBRARY simpleini REQUIRED)
    find_path(ICU_INCLUDE_DIR unicode/ustring.h REQUIRED)
    target_compile_definitions(simpleini INTERFACE SI_CONVERT_ICU)
    target_include_directories(simpleini SYSTEM INTERFACE "${ICU_INCLUDE_DIR}")
    target_link_libraries(simpleini INTERFACE "${SIMPLEINI_LIBRARY}")
endif()
