// kelvane-render: the picture of a Start, for the tests that compare a front end's window
// with it. Reads the thirteen field texts, one a line, on standard input, in the order A x,
// A y, B x, B y, C x, C y, x1, x2, y1, y2, alpha, S x, S y (y2 as its field shows it: the
// coupling does not run), runs the Start on a 500 x 500 picture and writes the surface as a
// PNG to the path given, also when a message stopped the Start (the picture as far as it was
// drawn). Prints the message and its second line, if any.
//
//     kelvane-render PICTURE.png < texts
//
// Exit status: 0 the Start completed, 1 a message stopped it, 2 anything else (the input or
// the arguments are not as above, the picture could not be written).

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "picture/Picture.h"
#include "picture/Start.h"
#include "support/Png.h"
#include "words/SceneText.h"

namespace {

constexpr int Completed = 0, Stopped = 1, Failed = 2;

// The texts of the thirteen lines; false unless there are exactly thirteen (the last one may
// lack its line end).
bool ReadTexts(std::istream& in, kelvane::TFieldTexts& texts) {
    std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    if (!input.empty() && input.back() == '\n') input.pop_back();
    std::size_t count = 0, begin = 0;
    for (;;) {
        const std::size_t end = input.find('\n', begin);
        if (count == texts.size()) return false;
        texts[count++] = input.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    return count == texts.size();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr,
                     "usage: kelvane-render PICTURE.png < texts (13 lines: A x, A y, B x, B y, C x, C y, "
                     "x1, x2, y1, y2, alpha, S x, S y)\n");
        return Failed;
    }
    kelvane::TFieldTexts texts;
    if (!ReadTexts(std::cin, texts)) {
        std::fprintf(stderr, "kelvane-render: standard input must hold exactly 13 lines, one field text each\n");
        return Failed;
    }
    try {
        kelvane::TPicture picture;
        picture.SetDrawSize(kelvane::SurfaceWidth, kelvane::SurfaceHeight);
        const kelvane::TSceneRecord scene = kelvane::StartScene(picture, texts);
        std::string error;
        if (!kelvane::test::WritePng(picture.Surface(), argv[1], error)) {
            std::fprintf(stderr, "kelvane-render: %s\n", error.c_str());
            return Failed;
        }
        if (scene.errorKind == kelvane::TErrorKind::None) return Completed;
        std::cout << scene.message << ".\n";
        const std::string detail = kelvane::StartMessagePlace(scene).detail;
        if (!detail.empty()) std::cout << detail << "\n";
        std::cout.flush();
        return std::cout ? Stopped : Failed;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "kelvane-render: %s\n", failure.what());
        return Failed;
    }
}
