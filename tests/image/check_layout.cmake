# Checks that the game's image executable is laid out as the game's: a code section reaching from
# below the game's lowest offset past its highest code (the game's __RTDynamicCast and a jump
# written there), a read-only data section between code and data, and a writable data section
# from below the lowest type descriptor past the highest object; every other section of the
# program's own lies below the lowest offset. It exports no game table: the plug-in must find the
# game through the binding.
#
#   cmake -DOBJDUMP=x86_64-w64-mingw32-objdump -DPROGRAM=veilora-image.exe
#         -DOFFSETS=tools/veilora-image/game_offsets.h -P check_layout.cmake

# The lowest code offset and the end of the highest singleton, read from the image's own list of
# the game's offsets (OFFSETS): each offset's number, then the names its lists `code` and `data`
# hold.
file(READ "${OFFSETS}" offsets_text)
string(REGEX MATCHALL "std::uint32_t [A-Za-z0-9]+ = 0x[0-9A-Fa-f]+" numbered "${offsets_text}")
foreach(entry IN LISTS numbered)
    string(REGEX MATCH "std::uint32_t ([A-Za-z0-9]+) = (0x[0-9A-Fa-f]+)" parts "${entry}")
    set("offset_${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
endforeach()
function(offsets_of list out)
    string(REGEX MATCH "std::uint32_t ${list}\\[\\] = {([^}]*)}" found "${offsets_text}")
    string(REGEX MATCHALL "[A-Za-z0-9]+" names "${CMAKE_MATCH_1}")
    set(values "")
    foreach(name IN LISTS names)
        if(NOT DEFINED "offset_${name}")
            message(FATAL_ERROR "${OFFSETS}: ${list} names ${name}, which has no number there")
        endif()
        list(APPEND values "${offset_${name}}")
    endforeach()
    if(NOT values)
        message(FATAL_ERROR "${OFFSETS} has no list ${list}")
    endif()
    set(${out} "${values}" PARENT_SCOPE)
endfunction()
offsets_of(code code_offsets)
offsets_of(data data_offsets)
list(GET code_offsets 0 lowest)
foreach(offset IN LISTS code_offsets)
    if(offset LESS lowest)
        set(lowest "${offset}")
    endif()
endforeach()
set(highest_end 0)
foreach(offset IN LISTS data_offsets)
    math(EXPR end "${offset} + 8")
    if(end GREATER highest_end)
        set(highest_end "${end}")
    endif()
endforeach()

# __RTDynamicCast at 0x0134BDB0 and the 14-byte jump the image writes at a function.
set(code_end 0x0134BDBE)
# Where virtual tables and their locators go, between the code and the writable data.
set(read_only_start 0x01350000)
set(read_only_end 0x01E10000)
# The lowest type descriptor.
set(data_start 0x01E10DE0)

execute_process(COMMAND "${OBJDUMP}" -h -p "${PROGRAM}" OUTPUT_VARIABLE dump
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${PROGRAM}")
endif()
string(REGEX MATCH "ImageBase[ \t]+([0-9a-fA-F]+)" found "${dump}")
math(EXPR base "0x${CMAKE_MATCH_1}")

# Each section's line, then the line of its flags.
string(REGEX MATCHALL "\n +[0-9]+ [^ ]+ +[0-9a-f]+ +[0-9a-f]+[^\n]*\n[^\n]*" sections "${dump}")
set(code_found FALSE)
set(read_only_found FALSE)
set(data_found FALSE)
set(failures "")
foreach(section IN LISTS sections)
    string(REGEX MATCH "[0-9]+ ([^ ]+) +([0-9a-f]+) +([0-9a-f]+)[^\n]*\n([^\n]*)" parts
        "${section}")
    set(name "${CMAKE_MATCH_1}")
    set(flags "${CMAKE_MATCH_4}")
    math(EXPR start "0x${CMAKE_MATCH_3} - ${base}")
    math(EXPR end "${start} + 0x${CMAKE_MATCH_2}")
    if(end LESS_EQUAL lowest)
        continue()
    endif()
    if(flags MATCHES "CODE" AND start LESS_EQUAL lowest AND end GREATER_EQUAL code_end)
        set(code_found TRUE)
    elseif(flags MATCHES "READONLY" AND NOT flags MATCHES "CODE"
           AND start LESS_EQUAL read_only_start AND end GREATER_EQUAL read_only_end)
        set(read_only_found TRUE)
    elseif(NOT flags MATCHES "READONLY|CODE"
           AND start LESS_EQUAL data_start AND end GREATER_EQUAL highest_end)
        set(data_found TRUE)
    else()
        math(EXPR shown "${end}" OUTPUT_FORMAT HEXADECIMAL)
        string(APPEND failures
            "the section ${name} (${flags}) ends at ${shown}, above the lowest offset\n")
    endif()
endforeach()
if(dump MATCHES "gameTable")
    string(APPEND failures "it exports gameTable\n")
endif()
if(NOT code_found)
    string(APPEND failures "no code section covers the game's code offsets\n")
endif()
if(NOT read_only_found)
    string(APPEND failures "no read-only data section covers [${read_only_start}, ${read_only_end})\n")
endif()
if(NOT data_found)
    string(APPEND failures "no writable data section covers [${data_start}, ${highest_end})\n")
endif()
if(failures)
    message(FATAL_ERROR "${PROGRAM}:\n${failures}")
endif()
