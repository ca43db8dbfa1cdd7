# Fails when any C++ source of the project differs from what clang-format makes of it; with
# -DFIX=ON it formats them instead (scripts/format).
#   cmake -DROOT=source folder [-DFIX=ON] -P check_format.cmake
# The style's output changes between clang-format's major versions: this is the version that
# scripts/install-deps installs, the major version of the fuzz build's clang.
find_program(clang_format NAMES clang-format-14)
if(NOT clang_format)
    message(FATAL_ERROR "clang-format-14 is missing: run scripts/install-deps native")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/Folders.cmake")
set(patterns "")
foreach(folder IN LISTS VEILORA_PRODUCT_FOLDERS VEILORA_SIMULATION_FOLDERS VEILORA_PROGRAM_FOLDERS)
    list(APPEND patterns "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
endforeach()
file(GLOB_RECURSE sources ${patterns})
if(FIX)
    execute_process(COMMAND "${clang_format}" -i ${sources} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "clang-format failed")
    endif()
    return()
endif()
execute_process(COMMAND "${clang_format}" --dry-run -Werror ${sources}
                RESULT_VARIABLE result ERROR_VARIABLE complaints)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Sources not formatted by the root .clang-format (scripts/format "
                        "formats them):\n${complaints}")
endif()
