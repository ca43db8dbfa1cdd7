# A line of the log's catalogue (core/log_catalogue.h), read from its entry, for the tests that
# CMake scripts run: they find the log's lines by the catalogue's text, not a copy of it.
#
#   veilora_log_line(ENTRY OUTPUT_VARIABLE)
#
# Sets OUTPUT_VARIABLE to the entry's line as a log read back without its time shows it,
# "[CATEGORY] FORMAT", its format as the catalogue writes it (a line that fills something in
# keeps its conversions). The entry must spell its category and its text as string literals.
function(veilora_log_line entry output_variable)
    file(READ "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../../core/log_catalogue.h" catalogue)
    if(NOT catalogue MATCHES "LogEntry ${entry}{([^}]*)};")
        message(FATAL_ERROR "core/log_catalogue.h has no entry ${entry}")
    endif()
    # Semicolons of the text stand aside while it is a CMake list.
    string(ASCII 1 semicolon)
    string(REPLACE ";" "${semicolon}" body "${CMAKE_MATCH_1}")
    string(REGEX MATCHALL "\"([^\"\\\\]|\\\\.)*\"" pieces "${body}")
    string(REGEX REPLACE "\"([^\"\\\\]|\\\\.)*\"" "" rest "${body}")
    string(REGEX REPLACE "[ \t\r\n,]" "" rest "${rest}")
    list(LENGTH pieces count)
    if(count LESS 2 OR NOT rest STREQUAL "")
        message(FATAL_ERROR "the entry ${entry} of core/log_catalogue.h is not all literals")
    endif()
    set(line "")
    foreach(piece IN LISTS pieces)
        string(REGEX REPLACE "^\"(.*)\"$" "\\1" piece "${piece}")
        string(REPLACE "\\\"" "\"" piece "${piece}")
        string(REPLACE "\\\\" "\\" piece "${piece}")
        if(line STREQUAL "")
            set(line "[${piece}] ")
        else()
            string(APPEND line "${piece}")
        endif()
    endforeach()
    string(REPLACE "${semicolon}" ";" line "${line}")
    set(${output_variable} "${line}" PARENT_SCOPE)
endfunction()
