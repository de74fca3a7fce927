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
#include <functional>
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

struct TImageDescription {
    QString name;
    QString description;
    QString toolTip;
    std::vector<TImagePart> parts;
};

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    TBitmap& Bitmap() { return bitmap_; }
    TCanvas& Canvas() { return bitmap_.Canvas(); }

    // Sets the bitmap's size; the control follows it.
    void SetBitmapSize(int width, int height);

    // What assistive technology reads of the picture, and the tooltip a pointer shows, are
    // made by the describer when first asked after a change, not at every change: most of
    // the time nobody reads them. DescriptionChanged marks them stale and tells the screen
    // readers, if any, of the new description and parts.
    using Describer = std::function<TImageDescription()>;
    void SetDescriber(Describer describer);
    void DescriptionChanged();
    const TImageDescription& Description();
    // Counts the changes, so that cached parts know when they are stale.
    unsigned DescriptionVersion() const { return descriptionVersion_; }

signals:
    // After every DescriptionChanged: what shows the scene elsewhere may follow.
    void DescriptionStale();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBitmap bitmap_;
    QImage screenCopy_;  // the surface in the window system's 32-bit format
    Describer describer_;
    TImageDescription description_;
    bool descriptionStale_ = true;
    unsigned descriptionVersion_ = 0;
};

}  // namespace kelvane
