// The hash of a path's text, the same whether its length is known or its text ends at a NUL:
// every script write to the HUD hashes a NUL-terminated path, in one pass that finds its end
// and its hash together, a word at a time and inline, with no separate strlen.
//
// The hash is the sum of the text's eight-byte chunks, the last one padded with zero bytes,
// each multiplied by an odd factor of its place. A product's high bits depend on every bit of
// its chunk, so a table takes its slot from the hash's high bits, and the hash needs no mixing
// at its end: the probe waits on nothing but the last chunk's product. Chunks past the text
// would be zero and add nothing, so the pass over a NUL-terminated text may hash whole words up
// to its end. Texts that differ only in NUL bytes at their end hash alike, and are told apart
// by their length.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace Plugin::PathHash {

// Chunks are read as the processor stores numbers, least significant byte first.
static_assert(std::endian::native == std::endian::little);

inline constexpr std::size_t wordSize = sizeof(std::uint64_t);
// Odd constants from the golden ratio and a mixer's rounds: each chunk is multiplied apart from
// the others, so that the processor works on them side by side rather than one after another.
inline constexpr std::uint64_t chunkFactors[] = {0x9e3779b97f4a7c15, 0xbf58476d1ce4e5b9,
                                                 0x94d049bb133111eb, 0xd6e8feb86659fd93};

struct Hashed {
    std::size_t size = 0;
    std::uint64_t hash = 0;
};

inline std::uint64_t ChunkFactor(std::size_t index) {
    return chunkFactors[index % std::size(chunkFactors)];
}

inline Hashed Of(std::string_view text) {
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

// The word at `address`, which is a multiple of the word size, read whole: it may hold bytes
// past the end of the text it is read for, but it lies within one page with a byte of the text,
// so the read cannot fault. The bytes past the end are never used, so the sanitizers are told
// not to count the read.
__attribute__((no_sanitize("address", "thread"))) inline std::uint64_t AlignedWordAt(
    std::uintptr_t address) {
    std::uint64_t word;
    std::memcpy(&word, reinterpret_cast<const void*>(address), wordSize);
    return word;
}

// A mark in the top bit of each zero byte of `word`; the lowest mark is always the first zero
// byte's, while a mark above it may be wrong, as a borrow runs up from that byte.
inline std::uint64_t ZeroBytes(std::uint64_t word) {
    constexpr std::uint64_t lowBits = 0x0101010101010101;
    constexpr std::uint64_t highBits = 0x8080808080808080;
    return (word - lowBits) & ~word & highBits;
}

// The bytes of `word` before its first zero byte, as `zeros` (ZeroBytes) marks them, the others
// cleared; every byte when it has none.
inline std::uint64_t UpToEnd(std::uint64_t word, std::uint64_t zeros) {
    return word & (zeros ^ (zeros - 1));
}

// Equal to Of(std::string_view(text)).
inline Hashed Of(const char* text) {
    // Words are read from the one that holds the text's first byte.
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(text);
    const std::uintptr_t skipped = start % wordSize;
    std::uintptr_t at = start - skipped;
    std::uint64_t hash = 0;
    std::size_t index = 0;
    std::uint64_t word;
    std::uint64_t zeros;
    if (skipped == 0) {
        // The common case, as the game's strings begin at a word's start: each word a chunk.
        for (;;) {
            word = AlignedWordAt(at);
            zeros = ZeroBytes(word);
            if (zeros != 0) {
                break;
            }
            hash += word * ChunkFactor(index++);
            at += wordSize;
        }
        hash += UpToEnd(word, zeros) * ChunkFactor(index);
    } else {
        // Each chunk is put together from two words in a row. The bytes before the text are set,
        // so that none of them is taken for its end.
        const unsigned shift = static_cast<unsigned>(skipped * 8);
        word = AlignedWordAt(at) | ((std::uint64_t{1} << shift) - 1);
        zeros = ZeroBytes(word);
        word = UpToEnd(word, zeros);
        while (zeros == 0) {
            at += wordSize;
            const std::uint64_t next = AlignedWordAt(at);
            zeros = ZeroBytes(next);
            const std::uint64_t kept = UpToEnd(next, zeros);
            hash += (word >> shift | kept << (64 - shift)) * ChunkFactor(index++);
            word = kept;
        }
        hash += (word >> shift) * ChunkFactor(index);
    }
    const std::size_t size = at + static_cast<std::uintptr_t>(std::countr_zero(zeros)) / 8 - start;
    return {size, hash};
}

}  // namespace Plugin::PathHash
