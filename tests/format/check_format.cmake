# Fails when any C++ source of the project differs from what clang-format makes of it.
# -DCLANG_FORMAT=clang-format -DROOT=source folder
file(GLOB_RECURSE sources
    "${ROOT}/host/*.h" "${ROOT}/host/*.cpp" "${ROOT}/core/*.h" "${ROOT}/core/*.cpp"
    "${ROOT}/config/*.h" "${ROOT}/config/*.cpp" "${ROOT}/hud/*.h" "${ROOT}/hud/*.cpp"
    "${ROOT}/events/*.h" "${ROOT}/events/*.cpp" "${ROOT}/papyrus/*.h" "${ROOT}/papyrus/*.cpp"
    "${ROOT}/tools/*.h" "${ROOT}/tools/*.cpp" "${ROOT}/tests/*.h" "${ROOT}/tests/*.cpp"
    "${ROOT}/bench/*.h" "${ROOT}/bench/*.cpp")
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run -Werror ${sources}
                RESULT_VARIABLE result ERROR_VARIABLE complaints)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Sources not formatted by the root .clang-format:\n${complaints}")
endif()
