// The hash of a path's text, the same whether its length is known or its text ends at a NUL:
// every script write to the HUD hashes a NUL-terminated path, in one pass that finds its end
// and its hash together, a word at a time, with no separate strlen; inline where the text
// begins at a word's start, as a text the heap holds does, out of line elsewhere.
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

Hashed Of(std::string_view text);
// Of(std::string_view(text)) for a text that does not begin at a word's start; never inline, as
// it is the rare case and would only lengthen the code of every script write.
[[gnu::noinline]] Hashed OfUnaligned(const char* text);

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

// Equal to Of(std::string_view(text)); each word a chunk.
inline Hashed Of(const char* text) {
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(text);
    if (start % wordSize != 0) {
        return OfUnaligned(text);
    }
    std::uintptr_t at = start;
    std::uint64_t hash = 0;
    std::size_t index = 0;
    for (;;) {
        const std::uint64_t word = AlignedWordAt(at);
        const std::uint64_t zeros = ZeroBytes(word);
        if (zeros != 0) {
            hash += UpToEnd(word, zeros) * ChunkFactor(index);
            const std::size_t size =
                at + static_cast<std::uintptr_t>(std::countr_zero(zeros)) / 8 - start;
            return {size, hash};
        }
        hash += word * ChunkFactor(index++);
        at += wordSize;
    }
}

}  // namespace Plugin::PathHash
