#pragma once
// TImage: the control that shows a picture's TSurface. It repaints whenever the surface has
// changed since it was last shown; direct row writes show at the next repaint.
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

#include "picture/Surface.h"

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
    // Shows `surface`, which outlives the control; the control takes the surface's size.
    TImage(TSurface& surface, QWidget* parent = nullptr);
    ~TImage() override;

    const TSurface& Surface() const { return surface_; }
    // Follows the surface's size, once it was changed.
    void FitSurface();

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
    TSurface& surface_;
    QImage screenCopy_;  // the surface in the window system's 32-bit format
    Describer describer_;
    TImageDescription description_;
    bool descriptionStale_ = true;
    unsigned descriptionVersion_ = 0;
};

}  // namespace kelvane
