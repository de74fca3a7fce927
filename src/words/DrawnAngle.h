#pragma once
// The turn a Start drew against the angle α as typed. A Start holds α as a 6-byte real (40
// significant bits) and turns it into radians, again a 6-byte real, whose cosine and sine
// build the matrix. Both roundings can change the turn: a typed 0.1 is held as
// 0.10000000000002274; a typed 1e20 as 99999999999948619776, and its radians
// 1745329251992731648 have a last bit worth 2^21 rad, far more than a turn, so the turn drawn
// (about 176.7°) has nothing to do with 1e20 mod 360 = 280°.
//
// Everything here is computed exactly (GNU MPFR, the typed text read at 512 bits, 2π at 1500
// bits, or the digits compared one by one), never through a double that would lose what it
// reports. Only the results are rounded to doubles.

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

// A last bit of the radians worth more than this part of a turn loses the turn.
inline constexpr double LostTurnFraction = 1e-6;

struct TDrawnAngle {
    bool heldDiffers = false;   // the 6-byte real of α is not α as typed
    bool turnLost = false;      // the radians' last bit is worth more than LostTurnFraction of a turn
    double typedMod360 = 0;     // α as typed, mod 360, in [0, 360)
    double drawnDegrees = 0;    // the turn drawn: the radians mod 2π, in degrees, in [0, 360)
    double lastBitRadians = 0;  // the weight of the radians' last bit
};

// typed: the α field's text as the Start read it (a valid number); held: that text as the
// 6-byte real, in degrees; radians: the 6-byte real the rotation was built with. None when the
// text does not read as a number.
std::optional<TDrawnAngle> DrawnAngle(std::string_view typed, double held, double radians);

// Whether the text stands for exactly the value held, decided from its digits and held's own
// exact digits, without MPFR: for a text of at most 40 significant digits whose leading digit
// stands at a power of ten from -60 to 60 (every α a class types). None otherwise: DrawnAngle
// decides.
std::optional<bool> HeldAsTyped(std::string_view typed, double held);
// Whether the radians' last bit is worth more than LostTurnFraction of a turn.
bool TurnLost(double radians);

// The report's clause when the angle drawn is not α as typed (empty otherwise): the angle as
// held, the radians and their last bit where the turn is lost, the turn drawn in degrees and
// α mod 360 as typed. Where HeldAsTyped and TurnLost say that the turn drawn is α as typed,
// nothing else is worked out.
std::string DrawnAngleClause(std::string_view typed, double held, double radians);

}  // namespace kelvane
