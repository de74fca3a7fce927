#pragma once
// The text of the program error that a call raises, or "" when it raises none.

#include <string>

#include "numerics/Errors.h"

namespace kelvane::test {

template <class Call>
std::string ErrorOf(Call&& call) {
    try {
        call();
    } catch (const KelvaneError& error) {
        return error.message();
    }
    return "";
}

}  // namespace kelvane::test
