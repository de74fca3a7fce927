// Float48 and its two-decimal text. The first 6 bytes are a Float48 as stored; the next 10,
// when present, are the 80 bits of an extended value for ToFloat48.
//
// ToFloat48 keeps 40 significant bits, a half rounding away from zero; below 2^-128 it
// gives 0, from 2^127 up "Floating point overflow" (checked against integer arithmetic).
// The text of a Float48 is "-?(0|[1-9][0-9]*).dd" below 2^120 and "[ -]d.dE[+-]dddd" from
// there, and its value is the Float48 rounded to 18 significant digits (ties to even), then
// at the last digit shown (a half away from zero), exactly; FieldValue reads it back as
// the correctly rounded value of that text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "numerics/DecimalText.h"
#include "numerics/Errors.h"
#include "numerics/FieldValue.h"
#include "numerics/Float48.h"

namespace kelvane::fuzz {
namespace {

std::string Describe(const Float48::Bytes& bytes) {
    std::string out = "Float48 [";
    for (std::uint8_t b : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", b);
        out += hex;
    }
    return out + "]";
}

bool AllDigits(std::string_view text) { return text.find_first_not_of("0123456789") == std::string_view::npos; }

// "-?(0|[1-9][0-9]*).dd" or "[ -][1-9].dE[+-]dddd"; the decimal exponent of the unit of
// the last digit shown.
std::optional<long> UnitExponent(const std::string& text, bool scientific) {
    if (!scientific) {
        const std::string_view body = std::string_view(text).substr(text.starts_with('-') ? 1 : 0);
        const auto point = body.find('.');
        if (point == std::string_view::npos || point == 0 || body.size() != point + 3) return std::nullopt;
        const std::string_view whole = body.substr(0, point);
        if (!AllDigits(whole) || !AllDigits(body.substr(point + 1)) || (whole.size() > 1 && whole[0] == '0'))
            return std::nullopt;
        return -2;
    }
    if (text.size() != 10 || (text[0] != ' ' && text[0] != '-') || text[1] < '1' || text[1] > '9' || text[2] != '.' ||
        !AllDigits(text.substr(3, 1)) || text[4] != 'E' || (text[5] != '+' && text[5] != '-') ||
        !AllDigits(text.substr(6)))
        return std::nullopt;
    const long exponent = std::stol(text.substr(6));
    return (text[5] == '-' ? -exponent : exponent) - 1;
}

void CheckText(const Float48& value) {
    const Float48::Bytes& bytes = value.bytes();
    const std::string text = TwoDecimalText(value);
    const auto shown = [&] { return Describe(bytes) + " as '" + text + "'"; };

    // The value exactly: +-(2^39 + fraction) * 2^(exponent - 129 - 39).
    mpq_t exact, rounded, shownValue, unit, scaled;
    for (mpq_ptr q : {exact, rounded, shownValue, unit, scaled}) mpq_init(q);
    const bool negative = bytes[0] != 0 && (bytes[5] & 0x80) != 0;
    if (bytes[0] != 0) {
        std::uint64_t fraction = bytes[5] & 0x7F;
        for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
        mpz_set_ui(mpq_numref(exact), (std::uint64_t{1} << 39) | fraction);
        const long scale = bytes[0] - 129 - 39;
        if (scale >= 0) mpz_mul_2exp(mpq_numref(exact), mpq_numref(exact), static_cast<unsigned long>(scale));
        else mpz_mul_2exp(mpq_denref(exact), mpq_denref(exact), static_cast<unsigned long>(-scale));
        mpq_canonicalize(exact);
    }
    const bool scientific = bytes[0] != 0 && bytes[0] - 129 >= 120;  // |value| >= 2^120

    const std::optional<long> unitExponent = UnitExponent(text, scientific);
    FUZZ_REQUIRE(unitExponent.has_value(), shown() + ": not of the documented form");
    FUZZ_REQUIRE(text.starts_with('-') == negative, shown() + ": wrong sign");

    // Rounded to 18 significant digits, ties to even: 10^17 <= |value| / 10^(e - 17) < 10^18.
    if (mpq_sgn(exact) != 0) {
        mpq_abs(exact, exact);
        long e = static_cast<long>(mpz_sizeinbase(mpq_numref(exact), 10)) -
                 static_cast<long>(mpz_sizeinbase(mpq_denref(exact), 10));
        mpz_t q, r, power;
        mpz_inits(q, r, power, nullptr);
        const auto setPower = [&](mpq_t target, long exponent) {  // target = 10^exponent
            mpz_ui_pow_ui(power, 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
            mpq_set_ui(target, 1, 1);
            if (exponent >= 0) mpz_set(mpq_numref(target), power);
            else mpz_set(mpq_denref(target), power);
        };
        mpq_t bound;
        mpq_init(bound);
        for (;;) {  // settle e with 10^e <= |value| < 10^(e + 1)
            setPower(bound, e);
            if (mpq_cmp(exact, bound) < 0) {
                --e;
                continue;
            }
            setPower(bound, e + 1);
            if (mpq_cmp(exact, bound) >= 0) {
                ++e;
                continue;
            }
            break;
        }
        setPower(bound, e - 17);
        mpq_div(scaled, exact, bound);
        mpz_fdiv_qr(q, r, mpq_numref(scaled), mpq_denref(scaled));
        mpz_mul_2exp(r, r, 1);
        const int half = mpz_cmp(r, mpq_denref(scaled));
        if (half > 0 || (half == 0 && mpz_odd_p(q))) mpz_add_ui(q, q, 1);
        mpq_set_z(rounded, q);
        mpq_mul(rounded, rounded, bound);
        mpq_clear(bound);
        mpz_clears(q, r, power, nullptr);
    }

    // The text's value: |rounded| / unit rounded half away from zero, times the unit.
    const std::optional<Decimal> decimal = ParseDecimal(text);
    FUZZ_REQUIRE(decimal.has_value(), shown() + ": not a field number");
    Decimal magnitude = *decimal;
    magnitude.negative = false;
    SetRational(shownValue, magnitude);
    Decimal unitText{false, "1", *unitExponent};
    SetRational(unit, unitText);
    mpq_div(scaled, rounded, unit);
    mpz_t k, r;
    mpz_inits(k, r, nullptr);
    mpz_fdiv_qr(k, r, mpq_numref(scaled), mpq_denref(scaled));
    mpz_mul_2exp(r, r, 1);
    if (mpz_cmp(r, mpq_denref(scaled)) >= 0) mpz_add_ui(k, k, 1);
    mpq_set_z(scaled, k);
    mpq_mul(scaled, scaled, unit);
    FUZZ_REQUIRE(mpq_equal(scaled, shownValue) != 0,
                 shown() + ": not the 18-digit value rounded at the last digit shown");
    mpz_clears(k, r, nullptr);
    for (mpq_ptr q : {exact, rounded, shownValue, unit, scaled}) mpq_clear(q);

    // FieldValue reads it back.
    const Expected expected = ExpectedExtended(*decimal);
    try {
        const ExtendedPattern back = BitsOf(FieldValue(text));
        FUZZ_REQUIRE(!expected.overflow && back == expected.bits, shown() + ": read back as " + Hex(back));
    } catch (const KelvaneError& error) {
        FUZZ_REQUIRE(false, shown() + ": reading it back raised " + error.message());
    }
}

// The Float48 that ToFloat48 must give for a finite nonzero value, or nothing for overflow.
std::optional<Float48::Bytes> ExpectedFloat48(const ExtendedPattern& bits) {
    Float48::Bytes bytes{};
    std::uint64_t significand = bits.significand;
    long scale =
        (bits.BiasedExponent() == 0 ? 1 : bits.BiasedExponent()) - x87::Bias - 63;  // value = significand * 2^scale
    if (significand == 0) return bytes;
    const int length = 64 - __builtin_clzll(significand);
    if (length > 40) {
        const int drop = length - 40;
        const std::uint64_t rest = significand & ((std::uint64_t{1} << drop) - 1);
        significand >>= drop;
        scale += drop;
        if (rest >= std::uint64_t{1} << (drop - 1)) ++significand;  // a half rounds away from zero
        if (significand == std::uint64_t{1} << 40) significand >>= 1, ++scale;
    } else {
        significand <<= 40 - length;
        scale -= 40 - length;
    }
    const long leading = scale + 39;  // the value's binary exponent
    if (leading >= 127) return std::nullopt;
    if (leading < -128) return bytes;
    const std::uint64_t fraction = significand & ((std::uint64_t{1} << 39) - 1);
    bytes[0] = static_cast<std::uint8_t>(leading + 129);
    for (int i = 1; i <= 5; ++i) bytes[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
    if (bits.Negative()) bytes[5] |= 0x80;
    return bytes;
}

void CheckToFloat48(const std::uint8_t* data) {
    std::uint64_t significand;
    std::memcpy(&significand, data, 8);
    const int biased = (data[8] | (data[9] << 8)) & x87::ExponentMask;
    if (biased == x87::ExponentMask) return;  // not finite
    const Extended x = ExtendedFromBits((data[9] & 0x80) != 0, biased, significand);
    const ExtendedPattern bits = BitsOf(x);
    const std::optional<Float48::Bytes> expected = ExpectedFloat48(bits);
    try {
        const Float48 value = ToFloat48(x);
        FUZZ_REQUIRE(expected.has_value(),
                     "ToFloat48 of " + Hex(bits) + " must overflow, gave " + Describe(value.bytes()));
        FUZZ_REQUIRE(value.bytes() == *expected, "ToFloat48 of " + Hex(bits) + " gave " + Describe(value.bytes()) +
                                                     ", expected " + Describe(*expected));
        CheckText(value);
    } catch (const FloatingPointError& error) {
        FUZZ_REQUIRE(!expected.has_value() && error.kind() == FloatingPointError::Kind::Overflow &&
                         error.message() == "Floating point overflow",
                     "ToFloat48 of " + Hex(bits) + " raised " + error.message());
    }
}

}  // namespace
}  // namespace kelvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvane;
    if (size < 6) return 0;
    Float48::Bytes bytes;
    std::memcpy(bytes.data(), data, 6);
    fuzz::CheckText(Float48::FromBytes(bytes));
    if (size >= 16) fuzz::CheckToFloat48(data + 6);
    return 0;
}
