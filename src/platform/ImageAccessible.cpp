// The image for assistive technology: a graphic whose children are the picture's parts.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPointer>
#include <QWindow>
#include <vector>

#include "platform/AccessibleInterfaces.h"
#include "platform/ImageControl.h"

namespace kelvane {

namespace {

// The rectangle of surface pixels on the screen; the surface may be shown scaled.
QRect OnScreen(TImage& image, const QRect& area) {
    if (area.isEmpty()) return {};
    const QSize surface(image.Surface().Width(), image.Surface().Height());
    if (surface.isEmpty()) return {};
    const auto scaled = [](int v, int to, int from) { return static_cast<int>(qint64{v} * to / from); };
    const QPoint topLeft(scaled(area.left(), image.width(), surface.width()),
                         scaled(area.top(), image.height(), surface.height()));
    const QPoint end(scaled(area.right() + 1, image.width(), surface.width()),
                     scaled(area.bottom() + 1, image.height(), surface.height()));
    return QRect(image.mapToGlobal(topLeft), image.mapToGlobal(end) - QPoint(1, 1));
}

// One part of the picture; it reads its text from the image. Its object is a plain QObject
// that stands for it, so that the events of its coming and going name it as Qt expects.
class TImagePartAccessible : public QAccessibleInterface {
public:
    TImagePartAccessible(TImage* image, int index, QObject* anchor) : image_(image), index_(index), anchor_(anchor) {}

    // Valid while its image is and it has not been dropped; a dropped part's anchor is gone.
    bool isValid() const override { return image_ && anchor_; }
    QObject* object() const override { return anchor_; }
    QWindow* window() const override { return image_ ? image_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(image_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        const TImagePart* part = Part();
        if (!part) return {};
        switch (t) {
            case QAccessible::Name: return part->name;
            case QAccessible::Description: return part->description;
            default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const TImagePart* part = Part();
        return part ? OnScreen(*image_, part->area) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        if (!isValid() || rect().isEmpty()) state.invisible = true;
        return state;
    }

private:
    const TImagePart* Part() const {
        if (!isValid()) return nullptr;
        const std::vector<TImagePart>& parts = image_->Description().parts;
        return index_ < static_cast<int>(parts.size()) ? &parts[static_cast<std::size_t>(index_)] : nullptr;
    }

    QPointer<TImage> image_;
    int index_;
    QPointer<QObject> anchor_;
};

// The image: a graphic named and described by what the drawing layer gave it. Its parts'
// interfaces are registered with Qt's cache and looked up by id, so that they are never
// used after the cache has let them go.
class TImageAccessible : public QAccessibleWidget {
public:
    explicit TImageAccessible(TImage* image) : QAccessibleWidget(image, QAccessible::Graphic) {}
    ~TImageAccessible() override { DropParts(); }

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name: return Image()->Description().name;
            case QAccessible::Description: return Image()->Description().description;
            default: return QAccessibleWidget::text(t);
        }
    }

    // While the new parts are announced one by one, only those announced so far count: Qt's
    // bridge sends the parent's child count as the index of the child added.
    int childCount() const override { return announced_ >= 0 ? announced_ : PartCount(); }
    QAccessibleInterface* child(int index) const override {
        Sync();
        if (index < 0 || index >= static_cast<int>(partIds_.size())) return nullptr;
        return QAccessible::accessibleInterface(partIds_[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        Sync();
        for (std::size_t i = 0; i < partIds_.size(); ++i)
            if (QAccessible::accessibleInterface(partIds_[i]) == child) return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The part drawn last lies on top.
        for (int i = childCount() - 1; i >= 0; --i) {
            QAccessibleInterface* part = child(i);
            if (part && part->rect().contains(x, y)) return part;
        }
        return nullptr;
    }

    // Around a new description: the old parts go (screen readers are told while they can
    // still read them), the new ones come, and the description changed.
    void BeforeChange() {
        for (const QAccessible::Id id : partIds_) {
            if (QAccessibleInterface* part = QAccessible::accessibleInterface(id); part && part->object()) {
                QAccessibleEvent gone(part->object(), QAccessible::ObjectDestroyed);
                QAccessible::updateAccessibility(&gone);
            }
        }
        DropParts();
    }
    void AfterChange() {
        Sync();
        for (std::size_t i = 0; i < partIds_.size(); ++i) {
            if (QAccessibleInterface* part = QAccessible::accessibleInterface(partIds_[i]); part && part->object()) {
                announced_ = static_cast<int>(i);
                QAccessibleEvent created(part->object(), QAccessible::ObjectCreated);
                QAccessible::updateAccessibility(&created);
            }
        }
        announced_ = -1;
        QAccessibleEvent described(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&described);
    }

private:
    TImage* Image() const { return static_cast<TImage*>(widget()); }
    int PartCount() const { return static_cast<int>(Image()->Description().parts.size()); }

    // The parts' interfaces, made afresh when the image has been described anew.
    void Sync() const {
        if (synced_ && version_ == Image()->DescriptionVersion()) return;
        DropParts();
        const int count = PartCount();
        for (int i = 0; i < count; ++i) {
            auto* anchor = new QObject(Image());
            anchors_.emplace_back(anchor);
            partIds_.push_back(QAccessible::registerAccessibleInterface(new TImagePartAccessible(Image(), i, anchor)));
        }
        version_ = Image()->DescriptionVersion();
        synced_ = true;
    }
    void DropParts() const {
        for (const QAccessible::Id id : partIds_) QAccessible::deleteAccessibleInterface(id);
        partIds_.clear();
        for (const QPointer<QObject>& anchor : anchors_) delete anchor.data();
        anchors_.clear();
        synced_ = false;
    }

    mutable std::vector<QAccessible::Id> partIds_;
    mutable std::vector<QPointer<QObject>> anchors_;
    mutable unsigned version_ = 0;
    mutable bool synced_ = false;
    int announced_ = -1;  // the parts announced so far while AfterChange runs, else -1
};

}  // namespace

QAccessibleInterface* NewImageAccessible(TImage* image) { return new TImageAccessible(image); }

// Brings the tooltip up to date before Qt shows it.
class TToolTipRefresh : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ToolTip) static_cast<TImage*>(watched)->Description();
        return false;
    }
};

void TImage::SetDescriber(Describer describer) {
    describer_ = std::move(describer);
    if (!findChild<TToolTipRefresh*>(QString(), Qt::FindDirectChildrenOnly))
        installEventFilter(new TToolTipRefresh(this));
    DescriptionChanged();
}

void TImage::DescriptionChanged() {
    // The interface is Qt's, made by the factory above once it is installed.
    TImageAccessible* accessible = nullptr;
    if (QAccessible::isActive())
        accessible = dynamic_cast<TImageAccessible*>(QAccessible::queryAccessibleInterface(this));
    if (accessible) accessible->BeforeChange();
    descriptionStale_ = true;
    ++descriptionVersion_;
    if (accessible) accessible->AfterChange();
    emit DescriptionStale();
}

const TImageDescription& TImage::Description() {
    if (descriptionStale_) {
        description_ = describer_ ? describer_() : TImageDescription{};
        descriptionStale_ = false;
        setToolTip(description_.toolTip);
    }
    return description_;
}

}  // namespace kelvane
