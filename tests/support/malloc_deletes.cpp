// Every form of delete, for a program whose replaced operator new hands out blocks of the C
// library's malloc: each frees to the C library, so that nothing the replaced new gave out
// reaches another allocator. Built into such a program as one of its own sources.
#include <cstdlib>
#include <new>

namespace {

// Out of line, so that the compiler does not see a block from operator new reach free.
[[gnu::noinline]] void Free(void* block) noexcept {
    std::free(block);
}

}  // namespace

void operator delete(void* block) noexcept {
    Free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    Free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept {
    Free(block);
}

void operator delete[](void* block) noexcept {
    Free(block);
}

void operator delete[](void* block, std::size_t) noexcept {
    Free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Free(block);
}
