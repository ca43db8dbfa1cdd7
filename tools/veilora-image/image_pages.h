// Writes into the image's own sections, whatever their protection: code and read-only data are
// made writable for the write and given their protection back after it.
#pragma once

#include <cstddef>

namespace image {

void WriteIntoImage(void* at, const void* bytes, std::size_t size);

}  // namespace image
