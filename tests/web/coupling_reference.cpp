// The desktop's y2 coupling for the browser tests: reads x1, x2 and y1, one text a line, three
// lines a case, and writes for each case one line: "y2", a tab and the y2 text; or "message",
// a tab, the message (without its full stop), a tab and its second line.

#include <iostream>
#include <string>

#include "picture/Coupling.h"
#include "words/SceneText.h"

int main() {
    std::string x1, x2, y1;
    while (std::getline(std::cin, x1) && std::getline(std::cin, x2) && std::getline(std::cin, y1)) {
        const kelvane::TCouplingResult result = kelvane::CoupleY2(x1, x2, y1, 500, 500);
        if (result.done) {
            std::cout << "y2\t" << result.y2Text << '\n';
        } else {
            const kelvane::TMessagePlace place =
                kelvane::CouplingMessagePlace(result.errorKind, result.field, result.fieldText);
            std::cout << "message\t" << result.message << '\t' << place.detail << '\n';
        }
    }
    return std::cout.good() ? 0 : 1;
}
