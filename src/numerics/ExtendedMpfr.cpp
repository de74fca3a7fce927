#include "numerics/ExtendedMpfr.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace kelvane {
inline namespace KELVANE_BACKEND {
namespace mpfr {

namespace {

constexpr int Bias = 16383;
constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t QuietBit = std::uint64_t{1} << 62;

#if GMP_NUMB_BITS == 64
void SetLimbs(mp_limb_t* limbs, std::uint64_t significand) { limbs[0] = significand; }
std::uint64_t GetLimbs(const mp_limb_t* limbs) { return limbs[0]; }
#elif GMP_NUMB_BITS == 32
void SetLimbs(mp_limb_t* limbs, std::uint64_t significand) {
    limbs[0] = static_cast<mp_limb_t>(significand);
    limbs[1] = static_cast<mp_limb_t>(significand >> 32);
}
std::uint64_t GetLimbs(const mp_limb_t* limbs) { return (static_cast<std::uint64_t>(limbs[1]) << 32) | limbs[0]; }
#else
#error "64- or 32-bit limbs"
#endif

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

}  // namespace

HeapFree::HeapFree() {
    mp_get_memory_functions(&arena.allocate, &arena.reallocate, &arena.free);
    // MPFR keeps the integers of its working numbers in a pool across calls: emptied now, the
    // pool holds no heap blocks to be grown in the arena's time, and emptied again at the end,
    // no arena blocks afterwards.
    mpfr_free_pool();
    mp_set_memory_functions(ArenaAllocate, ArenaReallocate, ArenaFree);
}

HeapFree::~HeapFree() {
    mpfr_free_pool();
    if (arena.live == 0) arena.used = arena.top = 0;
    mp_set_memory_functions(arena.allocate, arena.reallocate, arena.free);
}

Number::Number() {
    mpfr_custom_init(limbs_, Precision);
    mpfr_custom_init_set(value_, MPFR_NAN_KIND, 0, Precision, limbs_);
}

Number::Number(Extended x) {
    mpfr_custom_init(limbs_, Precision);
    const int sign = Signbit(x) ? -1 : 1;
    const int biased = x.SignAndExponent() & 0x7FFF;
    std::uint64_t significand = x.Significand();
    if (biased == 0x7FFF) {
        mpfr_custom_init_set(value_, sign * ((significand << 1) == 0 ? MPFR_INF_KIND : MPFR_NAN_KIND), 0, Precision,
                             limbs_);
        return;
    }
    if (significand == 0) {
        mpfr_custom_init_set(value_, sign * MPFR_ZERO_KIND, 0, Precision, limbs_);
        return;
    }
    // A subnormal has the exponent of the smallest normal, without the integer bit.
    const int shift = std::countl_zero(significand);
    significand <<= shift;
    SetLimbs(limbs_, significand);
    const mpfr_exp_t exponent = (biased == 0 ? 1 : biased) - Bias + 1 - shift;
    mpfr_custom_init_set(value_, sign * MPFR_REGULAR_KIND, exponent, Precision, limbs_);
}

Extended Number::ToExtended() const {
    const std::uint16_t sign = mpfr_signbit(value_) ? 0x8000 : 0;
    if (mpfr_nan_p(value_)) return Extended::FromBits(0xFFFF, IntegerBit | QuietBit);
    if (mpfr_inf_p(value_)) return Extended::FromBits(sign | 0x7FFF, IntegerBit);
    if (mpfr_zero_p(value_)) return Extended::FromBits(sign, 0);
    std::uint64_t significand = GetLimbs(limbs_);
    long biased = static_cast<long>(mpfr_get_exp(value_)) + Bias - 1;
    if (biased < 1) {  // subnormal: the low bits shifted out are zero after subnormalising
        significand >>= 1 - biased;
        biased = 0;
    }
    return Extended::FromBits(static_cast<std::uint16_t>(sign | biased), significand);
}

Extended Subnormalised(Number& result, int ternary) {
    mpfr_subnormalize(result, ternary, MPFR_RNDN);
    return result.ToExtended();
}

}  // namespace mpfr

void SinCos(Extended x, Extended& sine, Extended& cosine) {
    // The reduction of a large argument uses pi to its magnitude's precision, which MPFR
    // computes once and caches per thread; warming the cache with the largest double keeps
    // the first Start with a large angle as cheap as the next.
    thread_local const bool warmed = [] {
        mpfr::Number s, c, largest(Extended(0x1.fffffffffffffp1023));
        mpfr_sin_cos(s, c, largest, MPFR_RNDN);
        return true;
    }();
    (void)warmed;

    mpfr::HeapFree heapFree;
    mpfr::X87Range range;
    mpfr::Number in(x), s, c;
    // The combined ternary value: sine's in the low two bits (1 above, 2 below), cosine's above.
    const int ternary = mpfr_sin_cos(s, c, in, MPFR_RNDN);
    const auto Ternary = [](int t) { return t == 0 ? 0 : t == 1 ? 1 : -1; };
    sine = mpfr::Subnormalised(s, Ternary(ternary & 3));
    cosine = mpfr::Subnormalised(c, Ternary(ternary >> 2));
}

}  // namespace KELVANE_BACKEND
}  // namespace kelvane
