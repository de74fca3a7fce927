#pragma once
// A double as text and back, as std::to_chars writes it and std::from_chars reads it: where
// the standard library has them for floating point, those; elsewhere (emscripten's libc++ 13
// has only the integer ones) the same texts from {fmt}'s shortest digits and the C library's
// printf, and the C library's strtod (numerics/CharConvFallback.cpp).

#include <charconv>
#include <version>

namespace kelvane {

namespace portable {

// The shortest text that reads back to the same double, in fixed or scientific notation,
// whichever is shorter (fixed on a tie), as std::to_chars(first, last, value).
std::to_chars_result ShortestToChars(char* first, char* last, double value);
// The same in fixed or scientific notation, as std::to_chars(first, last, value, format).
std::to_chars_result ShortestToChars(char* first, char* last, double value, std::chars_format format);
// The value with a precision, as std::to_chars(first, last, value, format, precision), that
// is, as printf's %.*f, %.*e and %.*g (hex: %.*a without its "0x").
std::to_chars_result PrecisionToChars(char* first, char* last, double value, std::chars_format format, int precision);
// The longest decimal number at first, as std::from_chars(first, last, value) reads it in its
// general format: an optional minus, no space, no plus; value unchanged unless one was read.
std::from_chars_result FromChars(const char* first, const char* last, double& value);

}  // namespace portable

#if defined(__cpp_lib_to_chars)
inline std::to_chars_result ToChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
inline std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format) {
    return std::to_chars(first, last, value, format);
}
inline std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision) {
    return std::to_chars(first, last, value, format, precision);
}
inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#else
inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return portable::FromChars(first, last, value);
}
inline std::to_chars_result ToChars(char* first, char* last, double value) {
    return portable::ShortestToChars(first, last, value);
}
inline std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format) {
    return portable::ShortestToChars(first, last, value, format);
}
inline std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision) {
    return portable::PrecisionToChars(first, last, value, format, precision);
}
#endif

}  // namespace kelvane
