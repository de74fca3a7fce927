#pragma once
// TImage: the control that shows a TBitmap. It sizes itself to the bitmap and repaints
// whenever the canvas has drawn; direct row writes show at the next repaint.
//
// For assistive technology the image is a graphic with a name, a description and parts,
// each part with its own name, description and place on the surface (platform/Accessibility.h
// makes Qt ask for them).

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

#include "platform/Bitmap.h"

namespace kelvane {

// One part of the picture: its rectangle is in surface pixels, empty when the part lies
// wholly outside the surface.
struct TImagePart {
    QString name;
    QString description;
    QRect area;
};

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    TBitmap& Bitmap() { return bitmap_; }
    TCanvas& Canvas() { return bitmap_.Canvas(); }

    // Sets the bitmap's size; the control follows it.
    void SetBitmapSize(int width, int height);

    // What assistive technology reads of the picture, and the tooltip a pointer shows.
    // Screen readers hear of the change of description and of parts.
    void Describe(const QString& name, const QString& description, const QString& toolTip,
                  std::vector<TImagePart> parts);
    const QString& AccessibleName() const { return accessibleName_; }
    const QString& AccessibleDescription() const { return accessibleDescription_; }
    const std::vector<TImagePart>& Parts() const { return parts_; }
    // Counts the calls of Describe, so that cached parts know when they are stale.
    unsigned DescriptionVersion() const { return descriptionVersion_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBitmap bitmap_;
    QImage screenCopy_;  // the surface in the window system's 32-bit format
    QString accessibleName_;
    QString accessibleDescription_;
    std::vector<TImagePart> parts_;
    unsigned descriptionVersion_ = 0;
};

}  // namespace kelvane
