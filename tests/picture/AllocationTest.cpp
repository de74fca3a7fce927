// Drawing and transforming allocate nothing: the global operator new of this test program,
// and GMP's memory functions (through which MPFR allocates), count what is allocated while
// the counter is armed, around the measured calls only.

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <ostream>
#include <string>

#include <gmp.h>

#include "geometry/Transforms.h"
#include "picture/Picture.h"

namespace {

// Counting happens only while this is true, so allocations by gtest, by the fixture's SetUp and by
// the warm-up call are never counted.
std::atomic<bool> armed{false};
// Relaxed atomics are enough: only the total matters, and the test reads it on the same thread
// after the measured calls.
std::atomic<long> allocations{0};

// A request for zero bytes is passed to malloc as one byte, so a zero-size new still gets its own
// non-null pointer; a failed malloc throws bad_alloc at once.
void* Allocate(std::size_t size) {
    if (armed.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

// posix_memalign needs an alignment that is a power of two and a multiple of sizeof(void*), so
// smaller alignments are raised: an alignment of 4 on a 64-bit build becomes 8.
void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (armed.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    void* p = nullptr;
    if (posix_memalign(&p, align < sizeof(void*) ? sizeof(void*) : align, size ? size : 1) == 0) return p;
    throw std::bad_alloc();
}

// While one lives, GMP's allocations and reallocations count too, passed on to the functions
// in place before.
class CountingGmpMemory {
public:
    // GMP takes plain function pointers, so the lambdas cannot capture; the functions in place
    // before are saved in static members, which the lambdas reach directly.
    CountingGmpMemory() {
        mp_get_memory_functions(&allocate, &reallocate, &free);
        mp_set_memory_functions(
            [](std::size_t size) {
                // GMP's calls count whether or not armed is set, because the object itself lives
                // only around the measured calls.
                allocations.fetch_add(1, std::memory_order_relaxed);
                return allocate(size);
            },
            [](void* p, std::size_t old, std::size_t size) {
                // Each reallocation counts as one allocation, whether it grows or shrinks the
                // block.
                allocations.fetch_add(1, std::memory_order_relaxed);
                return reallocate(p, old, size);
            },
            [](void* p, std::size_t size) { free(p, size); });
    }
    // Putting the saved functions back means GMP work after the measured calls is neither counted
    // nor routed through these lambdas.
    ~CountingGmpMemory() { mp_set_memory_functions(allocate, reallocate, free); }
    CountingGmpMemory(const CountingGmpMemory&) = delete;
    CountingGmpMemory& operator=(const CountingGmpMemory&) = delete;

private:
    // Static so that the capture-free lambdas can reach them; they hold whatever was installed
    // when the last object was built.
    static inline void* (*allocate)(std::size_t);
    static inline void* (*reallocate)(void*, std::size_t, std::size_t);
    static inline void (*free)(void*, std::size_t);
};

}  // namespace

// Every form of the global operator new and delete, so that all of them meet the same
// malloc and free (the sanitizers check that the pairs match).
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The nothrow forms turn the bad_alloc from Allocate into nullptr, as the nothrow contract
// requires.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, alignment);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, alignment);
    } catch (...) {
        return nullptr;
    }
}
// Every new form gets its memory from malloc or posix_memalign, and both are released with
// std::free, so every delete form, sized and aligned ones included, frees the same way.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace kelvane {
namespace {

// One operation on a drawing window under the default world window.
struct AllocationCase {
    // Used both as the test's name suffix and in failure messages, so it must be unique and made
    // of letters, digits and underscores.
    const char* name;
    // The drawing cases draw on the fixture's picture; the matrix cases ignore it.
    void (*call)(TPicture&);
};
// gtest prints a parameter through this, so failures show the case name instead of raw bytes.
void PrintTo(const AllocationCase& c, std::ostream* out) { *out << c.name; }

// The operations as the Start command uses them, and the rasteriser in each of its cases.
// clang-format off
const AllocationCase AllocationCases[] = {
    {"raster_line_horizontal",  [](TPicture& d) { d.RasterLine({10, 10}, {400, 10}, 0, 160, 160); }},
    {"raster_line_vertical",    [](TPicture& d) { d.RasterLine({10, 400}, {10, 10}, 0, 160, 160); }},
    {"raster_line_diagonal",    [](TPicture& d) { d.RasterLine({10, 10}, {400, 400}, 0, 160, 160); }},
    {"raster_line_steep",       [](TPicture& d) { d.RasterLine({300, 10}, {10, 490}, 0, 160, 160); }},
    {"raster_line_shallow",     [](TPicture& d) { d.RasterLine({10, 300}, {490, 10}, 0, 160, 160); }},
    {"raster_line_rejected",    [](TPicture& d) { d.RasterLine({10, 10}, {500, 10}, 0, 160, 160); }},
    {"mark_point",              [](TPicture& d) { d.MarkPoint({1, 2, 1}, 5, 0, 0, 200); }},
    {"raster_segment",          [](TPicture& d) { d.RasterSegment({1, 1, 1}, {5, 2, 1}, 0, 160, 160); }},
    {"raster_triangle",         [](TPicture& d) { d.RasterTriangle({1, 1, 1}, {5, 2, 1}, {4, 0, 1}, 0, 160, 160); }},
    {"pen_line_slanted",        [](TPicture& d) { d.PenLine({-1, -1, 1}, {6, 5, 1}, 255, 0, 0); }},
    {"horz_pen_line",           [](TPicture& d) { d.HorzPenLine(-1, 6, 0, 255, 0, 0); }},
    {"vert_pen_line",           [](TPicture& d) { d.VertPenLine(-1, 6, 0, 255, 0, 0); }},
    {"translation_matrix",      [](TPicture&) { TMatrix3 m; TranslationMatrix({1, 2, 1}, m); }},
    {"rotation_matrix",         [](TPicture&) { TMatrix3 m; RotationMatrix(1.0471975511965976, m); }},
    {"rotation_matrix_huge",    [](TPicture&) { TMatrix3 m; RotationMatrix(1e300, m); }},
    {"matrix_product",          [](TPicture&) {
        TMatrix3 a, b;
        RotationMatrix(0.5, a);
        TranslationMatrix({3, 4, 1}, b);
        // The product's output is also its first input, so the measured path includes writing over
        // an operand.
        MatrixProduct(a, b, a);
    }},
    {"rotation_about_point",    [](TPicture&) { TMatrix3 m; RotationAboutPoint({1, 2, 1}, 1.0471975511965976, m); }},
    {"transform_point",         [](TPicture&) {
        TMatrix3 m;
        TranslationMatrix({1, 2, 1}, m);
        THPoint p{5, 2, 1};
        // The point is transformed in place: source and destination are the same object.
        TransformPoint(p, m, p);
    }},
    {"transform_triangle",      [](TPicture&) {
        TMatrix3 m;
        RotationAboutPoint({1, 2, 1}, 1.0471975511965976, m);
        THPoint a{1, 1, 1}, b{5, 2, 1}, c{4, 0, 1};
        // All three outputs are the inputs themselves, the in-place form of the triangle
        // transform.
        TransformTriangle(a, b, c, m, a, b, c);
    }},
};
// clang-format on

class Allocations : public testing::TestWithParam<AllocationCase> {
protected:
    void SetUp() override {
        // Set up before anything is armed, so the surface's own buffers never reach the count.
        draw.SetDrawSize(500, 500);
        draw.SetWindow(-1, 6, -1, 6);
    }

    TPicture draw;
};

TEST_P(Allocations, NoneWhileDrawingOrTransforming) {
    const AllocationCase& c = GetParam();
    c.call(draw);  // warm-up: whatever is made once (the label glyphs, Qt's caches) is made here
    // Reset after the warm-up, so only the measured calls below are counted.
    allocations = 0;
    {
        // GMP counting goes in before arming and comes out after disarming, when this scope
        // closes.
        const CountingGmpMemory gmp;
        armed = true;
        // Two measured calls, so an allocation made only on a repeated call still shows.
        c.call(draw);
        c.call(draw);
        armed = false;
    }
    // Read after the scope closes, so the total includes GMP's allocations as well as operator
    // new's.
    EXPECT_EQ(allocations.load(), 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Picture, Allocations, testing::ValuesIn(AllocationCases),
                         [](const testing::TestParamInfo<AllocationCase>& info) {
                             // Each test is named after its case, e.g.
                             // Picture/Allocations.NoneWhileDrawingOrTransforming/mark_point.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kelvane
