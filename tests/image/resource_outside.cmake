# Copies the game's image PROGRAM to OUTPUT with the resource directory's entry in its headers
# pointing past the end of its image (SizeOfImage): a version resource outside the image.
#
#   cmake -DPROGRAM=veilora-image.exe -DOUTPUT=image-version-outside.exe -P resource_outside.cmake
foreach(required IN ITEMS PROGRAM OUTPUT)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "resource_outside.cmake needs -D${required}=...")
    endif()
endforeach()

# The little-endian number of `size` bytes at `offset` of PROGRAM.
function(read_number offset size variable)
    file(READ "${PROGRAM}" hex OFFSET ${offset} LIMIT ${size} HEX)
    set(value 0)
    math(EXPR last "${size} - 1")
    foreach(index RANGE ${last} 0 -1)
        math(EXPR at "${index} * 2")
        string(SUBSTRING "${hex}" ${at} 2 byte)
        math(EXPR value "(${value} << 8) + 0x${byte}")
    endforeach()
    set(${variable} ${value} PARENT_SCOPE)
endfunction()

# The PE format: e_lfanew at 0x3C; in the 64-bit optional header (24 bytes after it) the image's
# size at 56 and the resource directory's entry (the third of the data directories) at 128.
read_number(60 4 headers)  # 0x3C
math(EXPR size_at "${headers} + 24 + 56")
math(EXPR entry_at "${headers} + 24 + 128")
read_number(${size_at} 4 image_size)
math(EXPR outside "${image_size} + 0x1000")

file(COPY_FILE "${PROGRAM}" "${OUTPUT}")
# The four bytes, little-endian, as printf's octal escapes.
set(escaped "")
foreach(index RANGE 0 3)
    math(EXPR byte "(${outside} >> (8 * ${index})) & 0xFF")
    math(EXPR high "${byte} >> 6")
    math(EXPR middle "(${byte} >> 3) & 7")
    math(EXPR low "${byte} & 7")
    string(APPEND escaped "\\${high}${middle}${low}")
endforeach()
execute_process(
    COMMAND sh -c "printf '${escaped}' | dd of='${OUTPUT}' bs=1 seek=${entry_at} conv=notrunc status=none"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot patch ${OUTPUT}")
endif()
