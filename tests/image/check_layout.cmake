# Checks that the game's image executable is laid out as the game's: one section reaches from
# below the game's lowest offset past its highest, and every other section of the program's own
# code and data lies below the lowest offset. It exports no game table: the plug-in must find
# the game through the binding.
#
#   cmake -DOBJDUMP=x86_64-w64-mingw32-objdump -DPROGRAM=veilora-image.exe -P check_layout.cmake
set(lowest 0x00177DC0)
# The end of the highest object the game needs: the PlayerControls pointer at 0x02EC5BD8.
set(highest_end 0x02EC5BE0)

execute_process(COMMAND "${OBJDUMP}" -h -p "${PROGRAM}" OUTPUT_VARIABLE dump
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${PROGRAM}")
endif()
string(REGEX MATCH "ImageBase[ \t]+([0-9a-fA-F]+)" found "${dump}")
math(EXPR base "0x${CMAKE_MATCH_1}")

string(REGEX MATCHALL "\n +[0-9]+ [^ ]+ +[0-9a-f]+ +[0-9a-f]+" sections "${dump}")
set(image_found FALSE)
set(failures "")
foreach(section IN LISTS sections)
    string(REGEX MATCH "[0-9]+ ([^ ]+) +([0-9a-f]+) +([0-9a-f]+)" parts "${section}")
    set(name "${CMAKE_MATCH_1}")
    math(EXPR start "0x${CMAKE_MATCH_3} - ${base}")
    math(EXPR end "${start} + 0x${CMAKE_MATCH_2}")
    if(name STREQUAL ".image")
        set(image_found TRUE)
        if(start GREATER lowest OR end LESS highest_end)
            string(APPEND failures "the section .image does not cover the game's offsets\n")
        endif()
    elseif(end GREATER lowest)
        math(EXPR shown "${end}" OUTPUT_FORMAT HEXADECIMAL)
        string(APPEND failures "the section ${name} ends at ${shown}, above the lowest offset\n")
    endif()
endforeach()
if(dump MATCHES "gameImage")
    string(APPEND failures "it exports gameImage\n")
endif()
if(NOT image_found)
    string(APPEND failures "no section .image\n")
endif()
if(failures)
    message(FATAL_ERROR "${PROGRAM}:\n${failures}")
endif()
