# Cross compiling "Veilora.dll" and its tools for 64-bit Windows: clang and lld for the x86_64
# mingw-w64 target, against mingw-w64's own runtime and GCC's C++ library. clang writes CodeView
# debug information, which lld gathers into a PDB beside the DLL: the crash loggers players run
# read PDBs, not DWARF.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VEILORA_LLVM_VERSION 14)
set(veilora_target x86_64-w64-mingw32)
# A build folder configured before the build moved to clang keeps the compiler it found then, and
# the link fails on lld's options: say so, and how to start it afresh.
set(veilora_found_compiler "${CMAKE_BINARY_DIR}/CMakeFiles/${CMAKE_VERSION}/CMakeCXXCompiler.cmake")
if(EXISTS "${veilora_found_compiler}")
    file(STRINGS "${veilora_found_compiler}" veilora_found REGEX "^set\\(CMAKE_CXX_COMPILER \"")
    if(NOT veilora_found MATCHES "clang\\+\\+-${VEILORA_LLVM_VERSION}\"")
        message(FATAL_ERROR "${CMAKE_BINARY_DIR} was configured with another compiler "
                            "(${veilora_found}); the Windows build is clang++-${VEILORA_LLVM_VERSION} "
                            "now: configure it afresh with `cmake --preset windows --fresh`")
    endif()
endif()
set(CMAKE_C_COMPILER clang-${VEILORA_LLVM_VERSION})
set(CMAKE_CXX_COMPILER clang++-${VEILORA_LLVM_VERSION})
set(CMAKE_C_COMPILER_TARGET ${veilora_target})
set(CMAKE_CXX_COMPILER_TARGET ${veilora_target})
set(CMAKE_RC_COMPILER ${veilora_target}-windres)

# GCC's folder of the C++ library and its runtime. clang looks for it by a version number alone,
# and Debian names it after the threading model as well (12-posix), so it is given here.
execute_process(COMMAND ${veilora_target}-g++-posix -print-libgcc-file-name
                OUTPUT_VARIABLE veilora_libgcc OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS "${veilora_libgcc}")
    message(FATAL_ERROR "mingw-w64's C++ library is missing: install it with "
                        "scripts/install-deps windows")
endif()
get_filename_component(veilora_gcc_folder "${veilora_libgcc}" DIRECTORY)
set(veilora_cxx_headers "${veilora_gcc_folder}/include/c++")
string(JOIN " " CMAKE_CXX_FLAGS_INIT -nostdinc++ "-isystem ${veilora_cxx_headers}"
       "-isystem ${veilora_cxx_headers}/${veilora_target}" "-isystem ${veilora_cxx_headers}/backward")
string(APPEND CMAKE_C_FLAGS_INIT " -gcodeview")
string(APPEND CMAKE_CXX_FLAGS_INIT " -gcodeview")
# The C++ library is built on winpthreads, which GCC's own driver links without being asked.
# The link is given the compile flags as well, which it does not use.
foreach(kind IN ITEMS EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT
        "-fuse-ld=lld -pthread -L${veilora_gcc_folder} -Wno-unused-command-line-argument")
endforeach()

set(CMAKE_FIND_ROOT_PATH /usr/${veilora_target})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Windows programs run under wine, each in a private prefix and game folder.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run")
