#pragma once
// How a number is written to be read: by a class from a wall, in a table, or aloud by a
// speech engine. One rule for every such text; the exact texts (the y2 field, the messages'
// first lines) do not use it, and ExactNumber below is the full-digit view beside it.
//
// ReadingNumber(value, scale, voice):
// - value 0 (either sign) is "0", not rounded;
// - noise: a nonzero value with |value| < scale × NoiseFraction is written "0", rounded.
//   scale is the size of what the value is measured against: the world window's width or
//   height for a coordinate, 1 for an entry of a rotation's unit part (cos α, sin α). A
//   billionth of the window is far below a pixel of the 500-pixel surface, and far above the
//   noise that the 6-byte angle leaves (about 10^-12 of the scale). NoScale (0), a negative or
//   a non-finite scale turns the noise rule off;
// - otherwise six significant digits (ReadingDigits), the last rounded to nearest, ties to
//   even on the exact binary value; trailing zeros dropped ("2.5", "1", "-0.000123");
// - numbers from 10^-4 up to below 10^6 (after the rounding) are written in positional
//   notation; others with a power of ten and never with "e": Written "1.5 × 10⁻⁵" (UTF-8
//   superscripts), Spoken "1.5 times 10 to the power of -5" (a speech engine reads
//   "-5" as minus five; it would spell "e-" out);
// - rounded is true exactly when the text does not read back to the same double (then
//   ExactNumber(value) shows digits the text lacks): the place for the mark;
// - infinity is "∞" / "infinity" with its sign, NaN "?" / "not a number"; both rounded.
// The minus sign is ASCII '-' and the decimal point '.', whatever the locale.
//
// The mark is the caller's to place, where it reads best: MarkedNumber puts it in front of
// one number ("≈5" / "about 5"); EqualsOrAbout gives " = " or " ≈ " for a name and its
// value or a whole point ("A′ ≈ (5, 0)").

#include <string>

namespace kelvane {

enum class TNumberVoice { Written, Spoken };

inline constexpr int ReadingDigits = 6;
inline constexpr double NoiseFraction = 1e-9;
inline constexpr double NoScale = 0;

struct TReadingNumber {
    std::string text;
    bool rounded = false;  // the exact value differs from what the text says
};

TReadingNumber ReadingNumber(double value, double scale, TNumberVoice voice = TNumberVoice::Written);
// The reading text with the mark in front when it is rounded: "≈5" (Written), "about 5" (Spoken).
std::string MarkedNumber(double value, double scale, TNumberVoice voice = TNumberVoice::Written);
// " = " or, for a rounded value, " ≈ " (Written); " is " or " is about " (Spoken).
std::string EqualsOrAbout(bool rounded, TNumberVoice voice = TNumberVoice::Written);

// The full digits: the shortest text that reads back to the same double, as in C's locale
// ("0.1", "7.443547480486623e-13", "1e+20" written "1e20"). For the full view and the exact
// values of the copied text, never for speech.
std::string ExactNumber(double value);

}  // namespace kelvane
