// The scene of the last Start handed to the image: the lesson's words, and where each part
// stands.

#include <QRect>
#include <QString>
#include <utility>
#include <vector>

#include "draw/Draw2D.h"
#include "platform/Accessibility.h"

namespace kelvane {

TImageDescription TDraw2D::SceneImageDescription() {
    std::vector<TImagePart> parts;
    for (TPicturePart& part : Lesson.Parts()) {
        const QRect area =
            part.area.Empty() ? QRect()
                              : QRect(QPoint(part.area.left, part.area.top), QPoint(part.area.right, part.area.bottom));
        parts.push_back({QString::fromStdString(part.name), QString::fromStdString(part.description), area});
    }
    return {QStringLiteral("Drawing"), QString::fromStdString(Lesson.Description()),
            QString::fromStdString(Lesson.Tooltip()), std::move(parts)};
}

void TDraw2D::SetFieldText(TPanelField field, const QString& text) {
    if (Lesson.SetFieldText(field, text.toStdString())) NoteChanged();
}

void TDraw2D::NoteChanged() {
    fieldsChanging_ = true;
    Image1->DescriptionChanged();
    fieldsChanging_ = false;
}

void TDraw2D::DescribeScene() {
    Image1->DescriptionChanged();
    // A screen reader, if one listens, hears the result where the student is, at Start.
    Announce(*this, [this] { return QString::fromStdString(Lesson.Announcement()); });
}

}  // namespace kelvane
