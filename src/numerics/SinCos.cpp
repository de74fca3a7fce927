// Sine and cosine, correctly rounded by MPFR, with MPFR's working numbers in a static arena
// so that a Start allocates nothing from the heap.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "numerics/ExtendedMpfr.h"

namespace kelvane {
inline namespace KELVANE_BACKEND {

namespace {

// The arena behind HeapFree: a bump allocator whose blocks are aligned for any type and never
// overlap, and the functions it stands in for.
struct Arena {
    static constexpr std::size_t Size = 64 * 1024;
    static constexpr std::size_t Align = alignof(std::max_align_t);

    alignas(Align) unsigned char bytes[Size];
    std::size_t used = 0;  // the start of the free space
    std::size_t top = 0;   // the start of the last block, which can grow in place
    long live = 0;         // blocks taken and not freed
    void* (*allocate)(std::size_t) = nullptr;
    void* (*reallocate)(void*, std::size_t, std::size_t) = nullptr;
    void (*free)(void*, std::size_t) = nullptr;

    bool Holds(const void* p) const {
        const auto address = reinterpret_cast<std::uintptr_t>(p), start = reinterpret_cast<std::uintptr_t>(bytes);
        return address >= start && address < start + Size;
    }
    std::size_t Offset(const void* p) const {
        return static_cast<std::size_t>(static_cast<const unsigned char*>(p) - bytes);
    }
    static std::size_t Rounded(std::size_t n) { return (n + Align - 1) / Align * Align; }  // n <= Size
};
Arena arena;

void* ArenaAllocate(std::size_t n) {
    if (n == 0) n = 1;
    if (n > Arena::Size - arena.used || Arena::Rounded(n) > Arena::Size - arena.used) return arena.allocate(n);
    arena.top = arena.used;
    arena.used += Arena::Rounded(n);
    ++arena.live;
    return arena.bytes + arena.top;
}

void ArenaFree(void* p, std::size_t n) {
    if (!arena.Holds(p)) return arena.free(p, n);
    --arena.live;
}

void* ArenaReallocate(void* p, std::size_t old, std::size_t n) {
    if (!arena.Holds(p)) return arena.reallocate(p, old, n);
    if (n <= old) return p;
    const std::size_t offset = arena.Offset(p);
    if (offset == arena.top && n <= Arena::Size - offset) {
        arena.used = offset + Arena::Rounded(n);
        return p;
    }
    void* moved = ArenaAllocate(n);
    std::memcpy(moved, p, old);
    ArenaFree(p, old);
    return moved;
}

// While one of these lives, GMP's memory functions, through which MPFR takes its working
// numbers, draw on the arena instead of the heap; the caller's functions again afterwards. A
// block that does not fit, and the realloc or free of a block from elsewhere, go to the
// caller's functions. GMP's memory functions are process-wide: this relies on the program
// having one thread, and one of these living at a time.
//
// Every block taken from the arena must be freed by the end, and the arena then starts over.
// The one kind of block that MPFR keeps beyond a call is a constant cache (pi, for the
// reduction of a large argument): built inside the arena's time, it would stay in the arena,
// and MPFR would later grow or free it with the heap's functions. SinCos builds that cache
// before it takes the arena, so there is none; a debug build checks it at every end.
class HeapFree {
public:
    HeapFree() {
        mp_get_memory_functions(&arena.allocate, &arena.reallocate, &arena.free);
        // MPFR keeps the integers of its working numbers in a pool across calls: emptied now,
        // the pool holds no heap blocks to be grown in the arena's time, and emptied again at
        // the end, no arena blocks afterwards.
        mpfr_free_pool();
        mp_set_memory_functions(ArenaAllocate, ArenaReallocate, ArenaFree);
    }
    ~HeapFree() {
        mpfr_free_pool();
        mp_set_memory_functions(arena.allocate, arena.reallocate, arena.free);
#ifndef NDEBUG
        if (arena.live != 0) {
            std::fprintf(stderr,
                         "kelvane: %ld block(s) of the sine arena still live at its end: a constant cache of "
                         "MPFR built inside it, which MPFR would later free on the heap\n",
                         arena.live);
            std::abort();
        }
#endif
        if (arena.live == 0) arena.used = arena.top = 0;
    }
    HeapFree(const HeapFree&) = delete;
    HeapFree& operator=(const HeapFree&) = delete;
};

}  // namespace

void SinCos(Extended x, Extended& sine, Extended& cosine) {
    // The reduction of a large argument uses pi to its magnitude's precision, which MPFR
    // computes once and caches per thread: built here, before the arena, on the heap, and to
    // the precision that the largest finite extended value needs. Every later call, whatever
    // its x, finds the cache large enough, or (when a rare second pass needs a few more bits)
    // grows it by reallocating that heap block, which the arena hands back to the heap.
    thread_local const bool warmed = [] {
        mpfr::Number s, c, largest(std::numeric_limits<Extended>::max());
        mpfr_sin_cos(s, c, largest, MPFR_RNDN);
        return true;
    }();
    (void)warmed;

    HeapFree heapFree;
    x87::MpfrRange range;
    mpfr::Number in(x), s, c;
    // The combined ternary value: sine's in the low two bits (1 above, 2 below), cosine's above.
    const int ternary = mpfr_sin_cos(s, c, in, MPFR_RNDN);
    const auto Ternary = [](int t) { return t == 0 ? 0 : t == 1 ? 1 : -1; };
    sine = mpfr::Subnormalised(s, Ternary(ternary & 3));
    cosine = mpfr::Subnormalised(c, Ternary(ternary >> 2));
}

}  // namespace KELVANE_BACKEND
}  // namespace kelvane
