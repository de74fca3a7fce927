// std::to_chars and std::from_chars for doubles where the C++ library lacks them: the
// shortest digits from {fmt} (Dragonbox, header-only), laid out as std::to_chars lays them
// out; a text with a precision from {fmt} too, as the C library's printf writes it, which
// std::to_chars is defined by; reading through fast_float (header-only, correctly rounded,
// the reader of libstdc++'s own std::from_chars) on the part of the text that
// std::from_chars would take. The C library's strtod reads the same, but in WebAssembly it
// works through software long double, many times slower.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#define FMT_HEADER_ONLY
#include <fast_float/fast_float.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include "numerics/CharConv.h"

namespace kelvane::portable {

namespace {

std::to_chars_result Copy(char* first, char* last, const char* text, std::size_t length) {
    if (length > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, std::errc()};
}

// The printf text of the value, whole, whatever its length.
template <class... Arguments>
std::string Printed(const char* format, Arguments... arguments) {
    const int length = std::snprintf(nullptr, 0, format, arguments...);
    std::string text(static_cast<std::size_t>(length < 0 ? 0 : length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, arguments...);
    text.pop_back();
    return text;
}

}  // namespace

std::to_chars_result ShortestToChars(char* first, char* last, double value) {
    return ShortestToChars(first, last, value, std::chars_format{});
}

std::to_chars_result ShortestToChars(char* first, char* last, double value, std::chars_format format) {
    if (format != std::chars_format{} && format != std::chars_format::fixed && format != std::chars_format::scientific)
        return {first, std::errc::invalid_argument};  // the general and hex forms are not needed
    const bool negative = std::signbit(value);
    const std::string sign = negative ? "-" : "";
    if (std::isnan(value) || std::isinf(value) || value == 0) {
        const std::string text = sign + (std::isnan(value)                         ? "nan"
                                         : std::isinf(value)                       ? "inf"
                                         : format == std::chars_format::scientific ? "0e+00"
                                                                                   : "0");
        return Copy(first, last, text.data(), text.size());
    }
    // {fmt}'s shortest text, in whichever notation it chose: its digits and the decimal
    // exponent of the first, value = d.ddd × 10^exponent.
    char shortest[64];
    const char* const end = fmt::format_to_n(shortest, sizeof shortest, FMT_COMPILE("{}"), std::fabs(value)).out;
    std::string digits;
    int whole = 0;  // digits before the point
    bool point = false;
    const char* p = shortest;
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.') {
            point = true;
        } else {
            digits += *p;
            if (!point) ++whole;
        }
    }
    const int power = p != end ? std::atoi(std::string(p + 1, end).c_str()) : 0;
    const std::size_t leading = digits.find_first_not_of('0');
    digits.erase(0, leading);
    whole -= static_cast<int>(leading);
    digits.erase(digits.find_last_not_of('0') + 1);
    const int n = static_cast<int>(digits.size());
    const int exponent = whole + power - 1;

    // Scientific: d[.ddd]e±XX, the exponent with at least two digits.
    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    const int magnitude = exponent < 0 ? -exponent : exponent;
    scientific += (exponent < 0 ? "e-" : "e+") + std::string(magnitude < 10 ? "0" : "") + std::to_string(magnitude);
    // Fixed, as long as the shortest digits make it; without a format, the shorter of the two,
    // fixed on a tie.
    const int fixedLength = exponent >= n - 1 ? exponent + 1 : exponent >= 0 ? n + 1 : n + 1 - exponent;
    std::string text;
    if (format == std::chars_format::scientific ||
        (format == std::chars_format{} && fixedLength > static_cast<int>(scientific.size()))) {
        text = scientific;
    } else if (exponent >= n - 1) {
        // A whole number: its exact digits, as std::to_chars writes them (1.2345678901234567e21
        // is 1234567890123456774144).
        text = Printed("%.0f", std::fabs(value));
    } else if (exponent >= 0) {
        text = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    } else {
        text = "0." + std::string(-exponent - 1, '0') + digits;
    }
    text.insert(0, sign);
    return Copy(first, last, text.data(), text.size());
}

std::to_chars_result PrecisionToChars(char* first, char* last, double value, std::chars_format format, int precision) {
    if (format == std::chars_format::hex) {
        std::string text = Printed("%.*a", precision < 0 ? 6 : precision, value);
        const std::size_t prefix = text.find("0x");
        if (prefix != std::string::npos) text.erase(prefix, 2);
        return Copy(first, last, text.data(), text.size());
    }
    // {fmt}'s fixed, scientific and general forms are printf's %f, %e and %g, digit for digit,
    // in integer arithmetic (the C library's printf goes through long double, which
    // WebAssembly has only in software).
    const int digits = precision < 0 ? 6 : precision;
    fmt::memory_buffer text;
    if (format == std::chars_format::fixed)
        fmt::format_to(std::back_inserter(text), FMT_COMPILE("{:.{}f}"), value, digits);
    else if (format == std::chars_format::scientific)
        fmt::format_to(std::back_inserter(text), FMT_COMPILE("{:.{}e}"), value, digits);
    else fmt::format_to(std::back_inserter(text), FMT_COMPILE("{:.{}g}"), value, digits);
    return Copy(first, last, text.data(), text.size());
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWithWord(const char* p, const char* last, const char* word) {
    for (; *word; ++p, ++word)
        if (p == last || (*p | 0x20) != *word) return false;
    return true;
}

// The end of the text that std::from_chars reads in the general format: [-] then digits with
// at most one point (one digit at least) and an exponent e[+-]digits where one follows, or
// inf, infinity, nan, nan(chars).
const char* NumberEnd(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (StartsWithWord(p, last, "infinity")) return p + 8;
    if (StartsWithWord(p, last, "inf")) return p + 3;
    if (StartsWithWord(p, last, "nan")) {
        p += 3;
        const char* q = p;
        if (q != last && *q == '(') {
            for (++q; q != last && (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_'); ++q) {}
            if (q != last && *q == ')') return q + 1;
        }
        return p;
    }
    int digits = 0;
    for (; p != last && IsDigit(*p); ++p) ++digits;
    if (p != last && *p == '.')
        for (++p; p != last && IsDigit(*p); ++p) ++digits;
    if (digits == 0) return first;
    if (p != last && (*p | 0x20) == 'e') {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q)) ++q;
            p = q;
        }
    }
    return p;
}

}  // namespace

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    const char* const end = NumberEnd(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    double read = 0;
    const auto [parsed, error] = fast_float::from_chars(first, end, read);
    if (parsed != end || error != std::errc()) return {first, std::errc::invalid_argument};
    // Out of range: a number beyond the largest double, or one not zero below the smallest.
    const std::string_view text(first, static_cast<std::size_t>(end - first));
    const std::size_t mantissaEnd = std::min(text.find_first_of("eE"), text.size());
    const bool word = text.find_first_of("iInN") != std::string_view::npos;
    if (!word && (std::isinf(read) || (read == 0 && text.find_first_of("123456789") < mantissaEnd)))
        return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc()};
}

}  // namespace kelvane::portable
