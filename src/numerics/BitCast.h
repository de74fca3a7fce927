#pragma once
// std::bit_cast where the standard library has it; elsewhere (a C++ library older than
// C++20's, as emscripten's libc++ 13) the compiler's builtin that std::bit_cast is made of.

#include <version>

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace kelvane {

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

}  // namespace kelvane
