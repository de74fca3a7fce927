/*
 * Turns a double into text for reading or speech. ReadingNumber handles NaN, infinity, zero and
 * noise against the scale first. It then writes six significant digits in general format and reads
 * them back to set rounded. Any exponent is swapped for a written or spoken power of ten.
 * MarkedNumber and EqualsOrAbout place the mark from that rounded flag. ExactNumber stands apart:
 * it gives shortest round-trip digits with the exponent's sign and leading zeros trimmed.
 */
#include "words/ReadingNumber.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "numerics/CharConv.h"

namespace kelvane {

namespace {

// "10" and the exponent in superscript digits: "10⁵", "10⁻³²⁴".
std::string SuperscriptPower(int exponent) {
    static const char* const digits[] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                         "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
    std::string text = "10";
    if (exponent < 0) text += "\u207B";
    // Each decimal digit indexes the superscript table, so -324 gives "10⁻³²⁴".
    for (const char d : std::to_string(std::abs(exponent))) text += digits[d - '0'];
    return text;
}

}  // namespace

TReadingNumber ReadingNumber(double value, double scale, TNumberVoice voice) {
    const bool spoken = voice == TNumberVoice::Spoken;
    if (std::isnan(value)) return {spoken ? "not a number" : "?", true};
    if (std::isinf(value)) return {std::string(value < 0 ? "-" : "") + (spoken ? "infinity" : "\u221E"), true};
    // Negative zero also compares equal, so both signs give an unrounded "0" before the noise
    // rule.
    if (value == 0) return {"0", false};
    // With scale 500, |value| below 5e-7 reads "0" and is flagged rounded.
    if (scale > 0 && std::isfinite(scale) && std::fabs(value) < scale * NoiseFraction) return {"0", true};

    // Six significant digits as C's %g writes them: positional from 10^-4 to below 10^6.
    char buffer[32];
    const auto written = ToChars(buffer, buffer + sizeof buffer, value, std::chars_format::general, ReadingDigits);
    if (written.ec != std::errc()) return {"?", true};
    std::string text(buffer, written.ptr);

    double back = 0;
    const auto read = FromChars(text.data(), text.data() + text.size(), back);
    // 0.1 writes "0.1" and reads back equal, so it is not rounded; 1.0/3 writes "0.333333", which
    // differs, so it is rounded.
    const bool rounded = read.ec != std::errc() || back != value;

    const std::size_t e = text.find('e');
    if (e != std::string::npos) {
        // The exponent's sign is parsed too: "1.5e-05" gives -5, so the text becomes "1.5 × 10⁻⁵".
        const int exponent = std::atoi(text.c_str() + e + 1);
        text = text.substr(0, e) + (spoken ? " times 10 to the power of " + std::to_string(exponent)
                                           : " \u00D7 " + SuperscriptPower(exponent));
    }
    return {text, rounded};
}

std::string MarkedNumber(double value, double scale, TNumberVoice voice) {
    const TReadingNumber reading = ReadingNumber(value, scale, voice);
    if (!reading.rounded) return reading.text;
    return (voice == TNumberVoice::Spoken ? "about " : "\u2248") + reading.text;
}

std::string EqualsOrAbout(bool rounded, TNumberVoice voice) {
    if (voice == TNumberVoice::Spoken) return rounded ? " is about " : " is ";
    return rounded ? " \u2248 " : " = ";
}

std::string ExactNumber(double value) {
    char buffer[32];
    const auto [end, error] = ToChars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "?";
    // "1e+20" as "1e20", "1e-05" as "1e-5".
    std::string text(buffer, end);
    const std::size_t e = text.find('e');
    if (e == std::string::npos) return text;
    const bool negative = text[e + 1] == '-';
    // This skips the sign and leading zeros, so "1e-05" keeps "5"; an exponent of only zeros
    // becomes "0".
    const std::size_t digits = text.find_first_not_of("+-0", e + 1);
    return text.substr(0, e + 1) + (negative ? "-" : "") + (digits == std::string::npos ? "0" : text.substr(digits));
}

}  // namespace kelvane
