#include "words/DrawnAngle.h"

#include <mpfr.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "numerics/CharConv.h"
#include "words/ReadingNumber.h"

namespace kelvane {

namespace {

constexpr mpfr_prec_t TypedPrecision = 512;
constexpr mpfr_prec_t TurnPrecision = 1500;  // 2π to well beyond the largest 6-byte real, 2^127

// An MPFR number that clears itself.
struct TBig {
    mpfr_t v;
    explicit TBig(mpfr_prec_t precision) { mpfr_init2(v, precision); }
    ~TBig() { mpfr_clear(v); }
    TBig(const TBig&) = delete;
    TBig& operator=(const TBig&) = delete;
};

// A 6-byte real's value in full: all its integer digits where it is a whole number beyond the
// doubles' exact integers, the shortest text otherwise.
std::string HeldText(double value) {
    if (std::fabs(value) >= 9007199254740992.0 && std::fabs(value) < 1e30 && value == std::trunc(value)) {
        char buffer[48];
        const auto written = ToChars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
        if (written.ec == std::errc()) return std::string(buffer, written.ptr);
    }
    return ExactNumber(value);
}

// A decimal number as its significant digits, without leading or trailing zeros, and the
// power of ten of the last of them: value = digits × 10^power (no digits: zero).
struct TDecimal {
    bool negative = false;
    std::string digits;
    long power = 0;
};

// Significant digits and a last power from digits with the point after `whole` of them.
void Normalise(TDecimal& number, std::string_view all, long whole, long exponent) {
    const std::size_t first = all.find_first_not_of('0');
    if (first == std::string_view::npos) return;  // zero
    const std::size_t last = all.find_last_not_of('0');
    number.digits.assign(all.substr(first, last - first + 1));
    number.power = exponent + whole - static_cast<long>(last) - 1;
}

// The field's text (spaces stripped) as a decimal number, by the field's grammar: [+|-] digits
// [. digits] [(E|e) [+|-] digit {digit}], either run of mantissa digits possibly empty. None
// for any other text, or an exponent beyond ±10000.
std::optional<TDecimal> TypedDecimal(std::string_view text) {
    TDecimal number;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';
    std::string all;
    long whole = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++whole) all += text[i];
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) all += text[i];
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool down = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (i == text.size()) return std::nullopt;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            exponent = exponent * 10 + (text[i] - '0');
            if (exponent > 10000) return std::nullopt;
        }
        if (down) exponent = -exponent;
    }
    if (i != text.size()) return std::nullopt;
    Normalise(number, all, whole, exponent);
    return number;
}

// A double's exact value as a decimal number: every double is a whole number times a power of
// two, whose decimal digits end.
TDecimal ExactDecimal(double value) {
    TDecimal number;
    number.negative = std::signbit(value);
    if (value == 0) return number;
    int exponent = 0;
    // value = whole × 2^(exponent - 53), whole odd once its trailing zero bits are gone.
    auto whole = static_cast<std::uint64_t>(std::ldexp(std::fabs(std::frexp(value, &exponent)), 53));
    int power = exponent - 53;
    while ((whole & 1) == 0) whole >>= 1, ++power;
    char buffer[1100];
    const auto written =
        ToChars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, power >= 0 ? 0 : -power);
    const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t point = text.find('.');
    std::string all(text.substr(0, point));
    if (point != std::string_view::npos) all += text.substr(point + 1);
    Normalise(number, all, static_cast<long>(point == std::string_view::npos ? text.size() : point), 0);
    return number;
}

// 40 significant bits: the last one is 2^(floor(log2 |radians|) - 39); none of 0.
double LastBitRadians(double radians) {
    if (radians == 0) return 0;
    int exponent = 0;
    std::frexp(radians, &exponent);
    return std::ldexp(1.0, exponent - 1 - 39);
}

// x mod m in [0, m).
void PositiveMod(mpfr_t x, const mpfr_t m) {
    mpfr_fmod(x, x, m, MPFR_RNDN);
    if (mpfr_sgn(x) < 0) mpfr_add(x, x, m, MPFR_RNDN);
}

}  // namespace

std::optional<TDrawnAngle> DrawnAngle(std::string_view typed, double held, double radians) {
    // The field's text without its spaces; a mantissa without digits ("." or "e5") is 0.
    const std::size_t first = typed.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    const std::string text(typed.substr(first, typed.find_last_not_of(' ') - first + 1));
    const std::size_t e = text.find_first_of("eE");
    const bool digits = text.substr(0, e).find_first_of("0123456789") != std::string::npos;

    TBig alpha(TypedPrecision);
    if (digits) {
        char* end = nullptr;
        mpfr_strtofr(alpha.v, text.c_str(), &end, 10, MPFR_RNDN);
        if (end != text.c_str() + text.size()) return std::nullopt;
    } else {
        mpfr_set_zero(alpha.v, 1);
    }
    if (!mpfr_number_p(alpha.v)) return std::nullopt;

    TDrawnAngle angle;
    angle.heldDiffers = mpfr_cmp_d(alpha.v, held) != 0;
    TBig full(TypedPrecision);
    mpfr_set_ui(full.v, 360, MPFR_RNDN);
    PositiveMod(alpha.v, full.v);
    angle.typedMod360 = mpfr_get_d(alpha.v, MPFR_RNDN);

    // The turn drawn: the radians mod 2π, in degrees.
    TBig pi(TurnPrecision), turn(TurnPrecision), drawn(TurnPrecision);
    mpfr_const_pi(pi.v, MPFR_RNDN);
    mpfr_mul_ui(turn.v, pi.v, 2, MPFR_RNDN);
    mpfr_set_d(drawn.v, radians, MPFR_RNDN);
    PositiveMod(drawn.v, turn.v);
    mpfr_mul_ui(drawn.v, drawn.v, 180, MPFR_RNDN);
    mpfr_div(drawn.v, drawn.v, pi.v, MPFR_RNDN);
    angle.drawnDegrees = mpfr_get_d(drawn.v, MPFR_RNDN);
    if (angle.drawnDegrees >= 360) angle.drawnDegrees = 0;  // a turn a hair short of whole reads as 0

    angle.lastBitRadians = LastBitRadians(radians);
    angle.turnLost = TurnLost(radians);
    return angle;
}

std::optional<bool> HeldAsTyped(std::string_view typed, double held) {
    const std::size_t first = typed.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    const std::optional<TDecimal> text = TypedDecimal(typed.substr(first, typed.find_last_not_of(' ') - first + 1));
    if (!text) return std::nullopt;
    if (text->digits.empty()) return held == 0;  // zero, of either sign
    const long lead = text->power + static_cast<long>(text->digits.size()) - 1;
    if (text->digits.size() > 40 || lead < -60 || lead > 60) return std::nullopt;
    if (held == 0 || text->negative != (held < 0)) return false;
    // A text that reads as another double is not held; else the digits decide.
    double read = 0;
    const std::string shown = (text->negative ? "-" : "") + text->digits + "e" + std::to_string(text->power);
    FromChars(shown.data(), shown.data() + shown.size(), read);
    if (read != held) return false;
    const TDecimal exact = ExactDecimal(held);
    return exact.digits == text->digits && exact.power == text->power;
}

bool TurnLost(double radians) { return LastBitRadians(radians) > 2 * 3.141592653589793 * LostTurnFraction; }

std::string DrawnAngleClause(std::string_view typed, double held, double radians) {
    if (HeldAsTyped(typed, held).value_or(false) && !TurnLost(radians)) return {};
    const std::optional<TDrawnAngle> angle = DrawnAngle(typed, held, radians);
    if (!angle || (!angle->heldDiffers && !angle->turnLost)) return {};
    const std::size_t first = typed.find_first_not_of(' ');
    const std::string text(typed.substr(first, typed.find_last_not_of(' ') - first + 1));
    std::string clause = "the turn drawn is not \u03B1 as typed: \u03B1 = " + text;
    if (angle->heldDiffers) clause += " is held as the 6-byte real " + HeldText(held) + "\u00B0";
    else clause += " is held as it is typed";
    if (angle->turnLost) {
        clause += ", which is " + HeldText(radians) + " rad, whose last bit is worth " +
                  HeldText(angle->lastBitRadians) + " rad, more than a millionth of a turn; the turn drawn is " +
                  MarkedNumber(angle->drawnDegrees, NoScale) + "\u00B0";
    } else {
        clause += "; the turn drawn is " + ExactNumber(angle->drawnDegrees) + "\u00B0";
    }
    return clause + ", where \u03B1 mod 360 as typed is " + MarkedNumber(angle->typedMod360, NoScale) + "\u00B0";
}

}  // namespace kelvane
