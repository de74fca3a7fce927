#pragma once
// A double as text, as std::to_chars writes it: where the standard library has the
// floating-point std::to_chars, that; elsewhere (emscripten's libc++ 13 has only the integer
// one) the same texts from {fmt}'s shortest digits and the C library's printf
// (numerics/CharConvFallback.cpp).

#include <charconv>
#include <version>

namespace kelvane {

namespace portable {

// The shortest text that reads back to the same double, in fixed or scientific notation,
// whichever is shorter (fixed on a tie), as std::to_chars(first, last, value).
std::to_chars_result ShortestToChars(char* first, char* last, double value);
// The value with a precision, as std::to_chars(first, last, value, format, precision), that
// is, as printf's %.*f, %.*e and %.*g (hex: %.*a without its "0x").
std::to_chars_result PrecisionToChars(char* first, char* last, double value, std::chars_format format, int precision);

}  // namespace portable

#if defined(__cpp_lib_to_chars)
inline std::to_chars_result ToChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
inline std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision) {
    return std::to_chars(first, last, value, format, precision);
}
#else
inline std::to_chars_result ToChars(char* first, char* last, double value) {
    return portable::ShortestToChars(first, last, value);
}
inline std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision) {
    return portable::PrecisionToChars(first, last, value, format, precision);
}
#endif

}  // namespace kelvane
