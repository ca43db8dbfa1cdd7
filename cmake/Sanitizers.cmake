# Sanitized builds for the whole tree, the tests and GoogleTest included.
#   VEILORA_SANITIZE  ""       no sanitizer
#                     address  AddressSanitizer with UndefinedBehaviorSanitizer
#                     thread   ThreadSanitizer
#   VEILORA_FUZZ      ON adds libFuzzer's coverage to every target and builds the fuzz targets
#                     (clang only)
# Every report stops the program, so that a test with a report fails.
set(VEILORA_SANITIZE "" CACHE STRING "Sanitizer for the whole build: empty, address or thread")
set_property(CACHE VEILORA_SANITIZE PROPERTY STRINGS "" address thread)
option(VEILORA_FUZZ "Build the libFuzzer targets (clang)" OFF)

if(VEILORA_SANITIZE STREQUAL "address")
    set(veilora_sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all)
elseif(VEILORA_SANITIZE STREQUAL "thread")
    set(veilora_sanitizer_flags -fsanitize=thread)
elseif(NOT VEILORA_SANITIZE STREQUAL "")
    message(FATAL_ERROR "VEILORA_SANITIZE must be empty, address or thread, not '${VEILORA_SANITIZE}'")
endif()

if(VEILORA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "VEILORA_FUZZ needs clang's libFuzzer")
    endif()
    # The fuzz targets link libFuzzer itself with -fsanitize=fuzzer.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(veilora_sanitizer_flags)
    # Frame pointers give the reports whole stacks.
    add_compile_options(${veilora_sanitizer_flags} -fno-omit-frame-pointer)
    # GCC's flow analysis sees the sanitizers' checks and warns of uninitialized reads inside
    # the standard library that cannot happen.
    add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
    add_link_options(${veilora_sanitizer_flags})
endif()

# Clang puts the sanitizer and coverage runtimes into programs alone: a shared library built
# with them leaves their symbols to the program that loads it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND (veilora_sanitizer_flags OR VEILORA_FUZZ))
    set(VEILORA_RUNTIME_IN_PROGRAM ON)
else()
    set(VEILORA_RUNTIME_IN_PROGRAM OFF)
endif()
