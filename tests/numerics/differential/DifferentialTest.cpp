// The soft back-end against the x87 hardware, bit for bit, in the manner of TestFloat: every
// operation on seeded operands that mix boundary values with random bit patterns, results
// and raised errors compared together. Sine, cosine, field text and the 18 digits of the y2
// text are checked against MPFR at a higher precision (or glibc's correctly rounded
// conversion) on both back-ends.
//
// Operands are valid x87 encodings only (no unnormals, pseudo-denormals or pseudo-NaNs: the
// program never makes them). NaN results are compared as bits too.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <mpfr.h>

#include "Operations.h"

namespace kelvane::differential {
namespace {

constexpr long Pairs = 10'000'000;  // per operation

using test::Hex;

std::string Describe(const Outcome& o) {
    static const char* const errors[] = {"", " error invalid", " error division by zero", " error overflow"};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, " word %016llX", static_cast<unsigned long long>(o.word));
    return Hex(o.value) + buffer + errors[static_cast<int>(o.error)];
}

using x87::Bias;
using x87::ExponentMask;
using x87::IntegerBit;
using x87::MaxBiased;
using x87::QuietBit;

Bits Make(bool negative, int biased, std::uint64_t significand) { return Bits::Valid(negative, biased, significand); }
Bits FromLongDouble(long double x) { return test::PatternOfLongDouble(x); }

// The boundary operands: zeros, the ends of the normal and subnormal ranges, infinities and
// NaNs, one unit around powers of two, around the double, Float48 and 32-bit limits, ties.
std::vector<Bits> BoundaryOperands() {
    std::vector<long double> values = {
        0.0L,
        1.0L,
        2.0L,
        0.5L,
        3.0L,
        0.1L,
        1.5L,
        2.5L,
        0.25L,
        0.75L,
        62.5L,
        187.5L,
        500.0L,
        1e30L,
        0x1p63L,
        0x1p64L,
        0x1p40L,
        0x1p39L,
        0x1p120L,
        0x1p31L,
        0x1p31L - 1,
        0x1p31L - 0.5L,
        0x1p31L + 0.5L,
        0x1p31L + 1,
        2147483648.5L,
        2147483647.5L,
        0x1p1023L,
        0x1.fffffffffffffp1023L,
        0x1.fffffffffffff8p1023L,
        0x1p1024L,  // double's top and its tie
        0x1p-1022L,
        0x1p-1074L,
        0x1p-1075L,
        0x1.8p-1075L,
        0x1p-1076L,
        0x1.fffffffffffffp-1023L,
        0x1.fffffffffep126L,
        0x1.ffffffffffp126L,
        0x1p127L,
        0x1p-128L,
        0x1.ffffffffffp-129L,
        0x1p-129L,  // Float48
        1.0L + 0x1p-53L,
        1.0L + 0x3p-53L,
        1.0L + 0x1p-40L,
        1.0L + 0x1p-63L,
    };
    std::vector<Bits> bits;
    const auto add = [&](Bits b) {
        bits.push_back(b);
        bits.push_back(b.Negated());
    };
    for (long double v : values) {
        add(FromLongDouble(v));
        add(FromLongDouble(std::nextafter(v, 0.0L)));
        add(FromLongDouble(std::nextafter(v, 1e4000L)));
    }
    add(Make(false, 0, 1));  // smallest subnormal
    add(Make(false, 0, 2));
    add(Make(false, 0, IntegerBit - 1));  // largest subnormal
    add(Make(false, 1, IntegerBit));      // smallest normal
    add(Make(false, 1, IntegerBit + 1));
    add(Make(false, MaxBiased, ~std::uint64_t{0}));  // largest finite
    add(Make(false, MaxBiased, IntegerBit));
    add(Make(false, ExponentMask, IntegerBit));             // infinity
    add(Make(false, ExponentMask, IntegerBit | QuietBit));  // default NaN's magnitude
    add(Make(false, ExponentMask, IntegerBit | 1));         // a signalling NaN, its payload below a double's
    add(Make(false, ExponentMask, IntegerBit | (std::uint64_t{1} << 11)));  // one that a double keeps
    add(Make(false, ExponentMask, ~std::uint64_t{0}));
    return bits;
}

// TestFloat's significands: random bits, or runs of ones and zeros.
std::uint64_t RandomSignificand(std::mt19937_64& random) {
    switch (random() % 4) {
        case 0: return random();
        case 1: return ~std::uint64_t{0} << (random() % 64);
        case 2:
            return (std::uint64_t{1} << (random() % 64)) | (random() % 2 ? 0 : (std::uint64_t{1} << (random() % 64)));
        default: return ~((~std::uint64_t{0} << (random() % 64)) >> (random() % 64));
    }
}

// A valid encoding with the given biased exponent.
Bits WithExponent(std::mt19937_64& random, int biased) {
    std::uint64_t significand = RandomSignificand(random);
    if (biased <= 0) {
        biased = 0;
        significand &= ~IntegerBit;  // subnormal or zero, never a pseudo-denormal
    } else if (biased >= x87::ExponentMask) {
        biased = x87::ExponentMask;
        significand |= IntegerBit;  // infinity or NaN, never a pseudo-NaN
    } else {
        significand |= IntegerBit;
    }
    return Make(random() & 1, biased, significand);
}

// Exponents where the program and the rounding points live, and the format's ends.
int InterestingExponent(std::mt19937_64& random) {
    static const int centres[] = {Bias,        Bias + 31,   Bias + 39,  Bias + 63,  Bias + 1023,
                                  Bias - 1022, Bias - 1074, Bias + 127, Bias - 128, 0,
                                  64,          MaxBiased,   1};
    const int centre = centres[random() % std::size(centres)];
    return centre + static_cast<int>(random() % 141) - 70;
}

class Operands80 {
public:
    explicit Operands80(std::uint64_t seed) : random_(seed), boundary_(BoundaryOperands()) {}

    Bits Next() {
        switch (random_() % 8) {
            case 0:
            case 1: return boundary_[random_() % boundary_.size()];
            case 2: return WithExponent(random_, static_cast<int>(random_() % (ExponentMask + 1)));  // any exponent
            default: return WithExponent(random_, InterestingExponent(random_));
        }
    }
    // A second operand near the first (for cancellation and ties) or unrelated.
    Bits Partner(Bits a) {
        if (random_() % 2) return Next();
        const int biased = a.BiasedExponent() + static_cast<int>(random_() % 131) - 65;
        return WithExponent(random_, std::clamp(biased, 0, MaxBiased));
    }
    double Double() {
        switch (random_() % 4) {
            case 0: return std::bit_cast<double>(random_());
            case 1: return std::bit_cast<double>(random_() & 0x800FFFFFFFFFFFFF);  // subnormals
            default: return std::ldexp(static_cast<double>(random_() >> 11), static_cast<int>(random_() % 200) - 100);
        }
    }
    std::uint64_t Integer() {
        const std::uint64_t bits = random_() >> (random_() % 64);
        return random_() % 2 ? bits : ~bits + (random_() % 3);
    }
    int Shift(Bits a) {
        // Around the operand's lowest and highest bits, or anywhere.
        const int exponent = a.BiasedExponent() - x87::Bias;
        if (random_() % 8 == 0) return static_cast<int>(random_() % 40000) - 20000;
        return exponent + static_cast<int>(random_() % 72) - 66;
    }
    std::mt19937_64& random() { return random_; }

private:
    std::mt19937_64 random_;
    std::vector<Bits> boundary_;
};

struct OperationCase {
    const char* name;
    Operation operation;
};
void PrintTo(const OperationCase& c, std::ostream* out) { *out << c.name; }

const OperationCase OperationCases[] = {
    {"add", Operation::Add},
    {"subtract", Operation::Subtract},
    {"multiply", Operation::Multiply},
    {"divide", Operation::Divide},
    {"compare", Operation::Compare},
    {"from_double", Operation::FromDouble},
    {"from_int64", Operation::FromInt64},
    {"from_uint64", Operation::FromUint64},
    {"kernel_to_even", Operation::KernelToEven},
    {"kernel_away", Operation::KernelAway},
    {"floor", Operation::Floor},
    {"ceil", Operation::Ceil},
    {"rint", Operation::Rint},
    {"round", Operation::Round},
    {"ldexp", Operation::Ldexp},
    {"frexp", Operation::Frexp},
    {"raw_to_double", Operation::RawToDouble},
    {"checked_divide", Operation::CheckedDivide},
    {"to_double", Operation::ToDouble},
    {"to_int32", Operation::ToInt32},
    {"to_float48", Operation::ToFloat48},
};

class SoftAgainstHard : public testing::TestWithParam<OperationCase> {};

TEST_P(SoftAgainstHard, BitForBit) {
    const Operation operation = GetParam().operation;
    Operands80 source(0x4B656C76 + static_cast<std::uint64_t>(operation));
    int failures = 0;
    for (long i = 0; i < Pairs && failures < 10; ++i) {
        Operands o;
        o.a = source.Next();
        o.b = source.Partner(o.a);
        o.d = source.Double();
        o.integer = source.Integer();
        o.n = source.Shift(o.a);
        const bool kernel = operation == Operation::KernelToEven || operation == Operation::KernelAway;
        if (kernel && !o.a.Finite()) continue;  // finite operands only
        const Outcome expected = hard::Apply(operation, o);
        const Outcome actual = soft::Apply(operation, o);
        if (actual == expected) continue;
        ++failures;
        ADD_FAILURE() << "a " << Hex(o.a) << " b " << Hex(o.b) << " d " << std::bit_cast<std::uint64_t>(o.d)
                      << " integer " << o.integer << " n " << o.n << "\n  soft " << Describe(actual) << "\n  hard "
                      << Describe(expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Differential, SoftAgainstHard, testing::ValuesIn(OperationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Against MPFR at a higher precision

constexpr mpfr_prec_t High = 256;

// x rounded once to the x87 format (nearest even, subnormals, overflow to infinity).
Bits RoundedToExtended(mpfr_srcptr x) { return test::NearestExtended(x); }

TEST(DifferentialReference, SineAndCosineAreCorrectlyRounded) {
    std::mt19937_64 random(60);
    Operands80 source(61);
    mpfr_t x, s, c;
    mpfr_inits2(High, s, c, static_cast<mpfr_ptr>(nullptr));
    mpfr_init2(x, x87::Precision);
    int failures = 0;
    for (int i = 0; i < 100000 && failures < 10; ++i) {
        Bits angle;
        switch (i % 5) {
            case 0: angle = test::PatternOfLongDouble(std::ldexp(static_cast<double>(random() >> 11), -53) * 7); break;
            case 1:
                angle = test::PatternOfLongDouble(
                    std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 120) - 110));
                break;
            case 2:  // any finite double
                angle = test::PatternOfLongDouble(std::bit_cast<double>(random() & 0xFFEFFFFFFFFFFFFF));
                break;
            default:  // any finite extended value, up to the largest
                do angle = source.Next();
                while (!angle.Finite());
                break;
        }
        test::SetExactly(x, angle);
        mpfr_sin_cos(s, c, x, MPFR_RNDN);
        const std::array<Bits, 2> expected = {RoundedToExtended(s), RoundedToExtended(c)};
        for (const auto& actual : {hard::SineAndCosine(angle), soft::SineAndCosine(angle)}) {
            if (actual == expected) continue;
            ++failures;
            ADD_FAILURE() << "angle " << Hex(angle) << ": sine " << Hex(actual[0]) << " cosine " << Hex(actual[1])
                          << ", expected " << Hex(expected[0]) << " " << Hex(expected[1]);
        }
    }
    mpfr_clears(x, s, c, static_cast<mpfr_ptr>(nullptr));
}

// Random decimal texts of the field grammar, many near the range's ends and near ties.
std::string RandomFieldText(std::mt19937_64& random) {
    std::string text;
    if (random() % 3 == 0) text += random() % 2 ? '-' : '+';
    const int digits = 1 + static_cast<int>(random() % 40);
    const int point = static_cast<int>(random() % (digits + 1));
    for (int i = 0; i < digits; ++i) {
        if (i == point) text += '.';
        text += static_cast<char>('0' + (random() % 5 == 0 ? (random() % 2) * 9 : random() % 10));
    }
    static const int exponents[] = {0, 4931, 4932, -4931, -4950, -4951, -4970, 19, -19, 38, 308, -324};
    if (random() % 4) {
        const int e = exponents[random() % std::size(exponents)] + static_cast<int>(random() % 21) - 10;
        text += random() % 2 ? 'e' : 'E';
        text += std::to_string(e);
    }
    return text;
}

void ExpectCorrectlyRoundedFieldTexts(std::string (*generate)(std::mt19937_64&), std::uint64_t seed) {
    std::mt19937_64 random(seed);
    mpfr_t exact;
    mpfr_init2(exact, 4096);  // holds the texts' values closely enough to settle every rounding
    const long double smallestNormal = 0x1p-16382L;
    int failures = 0;
    for (int i = 0; i < 200000 && failures < 10; ++i) {
        const std::string text = generate(random);
        mpfr_strtofr(exact, text.c_str(), nullptr, 10, MPFR_RNDN);  // the test runs in the C locale
        Bits expected = RoundedToExtended(exact);
        Error error = Error::None;
        if (!expected.Finite()) {
            error = Error::Overflow;
            expected = {};
        } else if (std::fabs(mpfr_get_ld(exact, MPFR_RNDZ)) < smallestNormal && expected.BiasedExponent() == 0) {
            expected = Make(text[0] == '-', 0, 0);  // below the normal range: 0
        }
        for (const TextOutcome& actual : {hard::FieldValueOf(text), soft::FieldValueOf(text)}) {
            if (!actual.invalidNumber && actual.error == error && actual.value == expected) continue;
            ++failures;
            ADD_FAILURE() << "'" << text << "': " << Hex(actual.value) << " error " << static_cast<int>(actual.error)
                          << ", expected " << Hex(expected) << " error " << static_cast<int>(error);
        }
    }
    mpfr_clear(exact);
}

// Texts of up to 19 significant digits with a decimal exponent around -27 .. 27, the range
// that a single extended operation converts: many near halfway points of the format
// (digits of 2^k with ...5 appended), and zeros.
std::string ShortFieldText(std::mt19937_64& random) {
    std::string digits;
    switch (random() % 3) {
        case 0: digits = std::to_string(random() >> (random() % 64)); break;
        case 1: digits = std::to_string((random() >> 11) | 1) + "5"; break;  // often a tie at 64 bits
        default: digits = std::string(1 + random() % 19, '0' + static_cast<char>(random() % 10)); break;
    }
    digits.resize(std::min<std::size_t>(digits.size(), 1 + random() % 21));
    std::string text = random() % 4 == 0 ? "-" : "";
    const std::size_t point = random() % (digits.size() + 1);
    text += digits.substr(0, point) + "." + digits.substr(point);
    const int exponent = static_cast<int>(random() % 61) - 30;
    if (exponent != 0) text += "e" + std::to_string(exponent);
    return text;
}

TEST(DifferentialReference, FieldTextIsCorrectlyRounded) { ExpectCorrectlyRoundedFieldTexts(RandomFieldText, 1337); }

TEST(DifferentialReference, ShortFieldTextIsCorrectlyRounded) { ExpectCorrectlyRoundedFieldTexts(ShortFieldText, 19); }

TEST(DifferentialReference, EighteenDigitsAreCorrectlyRounded) {
    // glibc's conversion of the x87 value is correctly rounded, and independent of MPFR.
    Operands80 source(18);
    int failures = 0;
    for (int i = 0; i < 300000 && failures < 10; ++i) {
        Bits x = source.Next();
        x.signAndExponent &= x87::ExponentMask;
        if (!x.Finite()) continue;
        const long double value = test::LongDoubleOf(x);
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 17).ptr;
        std::string digits;
        const char* p = buffer;
        for (; *p != 'e'; ++p)
            if (*p != '.') digits += *p;
        int exponent = 0;
        std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);

        for (const bool soft : {false, true}) {
            int actualExponent = 0;
            const std::string actual =
                soft ? soft::EighteenDigitsOf(x, actualExponent) : hard::EighteenDigitsOf(x, actualExponent);
            if (actual == digits && actualExponent == exponent) continue;
            ++failures;
            ADD_FAILURE() << Hex(x) << (soft ? " soft " : " hard ") << actual << "e" << actualExponent << ", expected "
                          << digits << "e" << exponent;
        }
    }
}

TEST(DifferentialReference, TwoDecimalTextIsTheSame) {
    std::mt19937_64 random(2);
    int failures = 0;
    for (int i = 0; i < 200000 && failures < 10; ++i) {
        std::array<std::uint8_t, 6> bytes;
        for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
        if (i % 2) bytes[0] = static_cast<std::uint8_t>(129 + random() % 80 - 40);  // around 1
        const std::string hard = hard::TwoDecimalTextOf(bytes), soft = soft::TwoDecimalTextOf(bytes);
        if (hard == soft) continue;
        ++failures;
        ADD_FAILURE() << "soft " << soft << ", hard " << hard;
    }
}

}  // namespace
}  // namespace kelvane::differential
