// The scene of the last Start handed to the image: the words, and where each part stands.

#include <QRect>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "draw/Draw2D.h"
#include "geometry/Figures.h"
#include "numerics/Errors.h"
#include "platform/Accessibility.h"
#include "words/SceneAnnouncement.h"
#include "words/WallText.h"

namespace kelvane {

namespace {

struct TPixelBox {
    std::int64_t left, top, right, bottom;  // inclusive
};

// The smallest box holding the points, widened by dx to the left and right, dy up and down.
TPixelBox BoxAround(std::initializer_list<TPixelPoint> points, std::int64_t dx, std::int64_t dy) {
    TPixelBox box{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
    for (const TPixelPoint& p : points) {
        box.left = std::min<std::int64_t>(box.left, p.x - dx);
        box.right = std::max<std::int64_t>(box.right, p.x + dx);
        box.top = std::min<std::int64_t>(box.top, p.y - dy);
        box.bottom = std::max<std::int64_t>(box.bottom, p.y + dy);
    }
    return box;
}

// The box's pixels on a width x height surface; empty when none is on it.
QRect BoxOnSurface(const TPixelBox& box, std::int64_t width, std::int64_t height) {
    const std::int64_t left = std::max<std::int64_t>(box.left, 0), top = std::max<std::int64_t>(box.top, 0);
    const std::int64_t right = std::min(box.right, width - 1), bottom = std::min(box.bottom, height - 1);
    if (left > right || top > bottom) return {};
    return QRect(QPoint(static_cast<int>(left), static_cast<int>(top)),
                 QPoint(static_cast<int>(right), static_cast<int>(bottom)));
}

}  // namespace

TImageDescription TDraw2D::SceneImageDescription() {
    const std::int64_t width = Image1->width(), height = Image1->height();
    const auto pixel = [this](const THPoint& p) { return TPixelPoint{PixelX(p.x), PixelY(p.y)}; };
    std::vector<TImagePart> parts;
    for (const TScenePartText& text : SceneParts(Scene)) {
        TImagePart part{QString::fromStdString(text.name), QString::fromStdString(text.description), {}};
        // Every pixel position below was worked out while the part was drawn: none can fail.
        // Should one fail all the same, the part keeps its words without a place.
        try {
            switch (text.kind) {
                case TScenePartKind::XAxis: {
                    const std::int32_t row = PixelY(0.0);
                    part.area = BoxOnSurface(
                        BoxAround({{PixelX(Scene.x1), row}, {PixelX(Scene.x2), row}}, 0, TickReach), width, height);
                    break;
                }
                case TScenePartKind::YAxis: {
                    const std::int32_t column = PixelX(0.0);
                    part.area =
                        BoxOnSurface(BoxAround({{column, PixelY(Scene.y1)}, {column, PixelY(Scene.y2)}}, TickReach, 0),
                                     width, height);
                    break;
                }
                case TScenePartKind::Triangle:
                case TScenePartKind::RotatedTriangle: {
                    const bool rotated = text.kind == TScenePartKind::RotatedTriangle;
                    const TPixelPoint a = pixel(rotated ? Scene.rotA : Scene.a);
                    const TPixelPoint b = pixel(rotated ? Scene.rotB : Scene.b);
                    const TPixelPoint c = pixel(rotated ? Scene.rotC : Scene.c);
                    part.area = BoxOnSurface(BoxAround({a, b, c}, 0, 0), width, height);
                    break;
                }
                case TScenePartKind::Centre: {
                    const TPixelPoint s = pixel(Scene.s);
                    // The cross is drawn whole or not at all (MarkPoint); the part's words say why.
                    if (CrossFits(s, CrossArm, Image1->width(), Image1->height()))
                        part.area = BoxOnSurface(BoxAround({s}, CrossArm, CrossArm), width, height);
                    break;
                }
            }
        } catch (const KelvaneError&) {
            part.area = QRect();
        }
        parts.push_back(std::move(part));
    }
    // The note that the picture is out of date comes first, where one reads first.
    const std::string note = outOfDate_.empty() ? std::string() : outOfDate_ + "\n";
    return {QStringLiteral("Drawing"), QString::fromStdString(note + SceneDescription(Scene)),
            QString::fromStdString(note + SceneNumbers(Scene)), std::move(parts)};
}

void TDraw2D::SetFieldTexts(const TFieldTexts& texts) {
    fieldTexts_ = texts;
    std::string note = Scene.started ? OutOfDateNote(Scene.texts, fieldTexts_) : std::string();
    if (note == outOfDate_) return;
    outOfDate_ = std::move(note);
    fieldsChanging_ = true;
    Image1->DescriptionChanged();
    fieldsChanging_ = false;
}

void TDraw2D::DescribeScene() {
    outOfDate_ = Scene.started ? OutOfDateNote(Scene.texts, fieldTexts_) : std::string();
    Image1->DescriptionChanged();
    // A screen reader, if one listens, hears the result where the student is, at Start.
    Announce(*this, [this] { return QString::fromStdString(SceneAnnouncement(Scene)); });
}

}  // namespace kelvane
