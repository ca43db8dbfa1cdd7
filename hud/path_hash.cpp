#include "hud/path_hash.h"

namespace Plugin::PathHash {

Hashed Of(std::string_view text) {
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::uint64_t hash = 0;
    std::size_t index = 0;
    std::size_t offset = 0;
    for (; offset + wordSize <= size; offset += wordSize) {
        std::uint64_t chunk;
        std::memcpy(&chunk, data + offset, wordSize);
        hash += chunk * ChunkFactor(index++);
    }
    if (offset < size) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, data + offset, size - offset);
        hash += chunk * ChunkFactor(index);
    }
    return {size, hash};
}

Hashed OfUnaligned(const char* text) {
    // Words are read from the one that holds the text's first byte, and each chunk is put
    // together from two words in a row. The bytes before the text are set, so that none of them
    // is taken for its end.
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(text);
    const std::uintptr_t skipped = start % wordSize;
    const auto shift = static_cast<unsigned>(skipped * 8);
    std::uintptr_t at = start - skipped;
    std::uint64_t word = AlignedWordAt(at) | ((std::uint64_t{1} << shift) - 1);
    std::uint64_t zeros = ZeroBytes(word);
    word = UpToEnd(word, zeros);
    std::uint64_t hash = 0;
    std::size_t index = 0;
    while (zeros == 0) {
        at += wordSize;
        const std::uint64_t next = AlignedWordAt(at);
        zeros = ZeroBytes(next);
        const std::uint64_t kept = UpToEnd(next, zeros);
        hash += (word >> shift | kept << (64 - shift)) * ChunkFactor(index++);
        word = kept;
    }
    hash += (word >> shift) * ChunkFactor(index);
    const std::size_t size = at + static_cast<std::uintptr_t>(std::countr_zero(zeros)) / 8 - start;
    return {size, hash};
}

}  // namespace Plugin::PathHash
