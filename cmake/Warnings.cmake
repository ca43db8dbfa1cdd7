# Warnings on, and treated as errors, for the project's own targets.
function(veilora_warnings target)
    # Clang has no -Wshadow=local (a local hiding a local); its -Wshadow is the nearest, and
    # stricter.
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic $<IF:$<CXX_COMPILER_ID:Clang>,-Wshadow,-Wshadow=local>
        -Wconversion -Wno-sign-conversion -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
        -Werror)
endfunction()
