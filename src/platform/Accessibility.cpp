#include "platform/Accessibility.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "platform/AccessibleInterfaces.h"
#include "platform/ImageControl.h"

namespace kelvane {

namespace {

// A group of controls under a heading, for assistive technology only: a child of the window's
// interface named by the heading, whose children are the controls; the widgets stay where
// they are, children of the window. The group's object is a QObject child of the window.
class TControlGroupAccessible : public QAccessibleInterface {
public:
    TControlGroupAccessible(QWidget* window, QObject* anchor, const QString& heading,
                            const std::vector<QWidget*>& controls)
        : window_(window), anchor_(anchor), heading_(heading) {
        for (QWidget* control : controls) controls_.push_back(control);
    }

    bool isValid() const override { return window_ && anchor_; }
    QObject* object() const override { return anchor_; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(window_.data()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= static_cast<int>(controls_.size()) || !controls_[index]) return nullptr;
        return QAccessible::queryAccessibleInterface(controls_[index].data());
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* control = child(i); control && control->rect().contains(x, y)) return control;
        return nullptr;
    }
    int childCount() const override { return static_cast<int>(controls_.size()); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; child && i < childCount(); ++i)
            if (controls_[i] && controls_[i] == child->object()) return i;
        return -1;
    }
    bool Holds(const QObject* control) const {
        return std::find(controls_.begin(), controls_.end(), control) != controls_.end();
    }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? heading_ : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        QRect area;
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* control = child(i)) area |= control->rect();
        return area;
    }
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override { return {}; }

private:
    QPointer<QWidget> window_;
    QPointer<QObject> anchor_;
    QString heading_;
    std::vector<QPointer<QWidget>> controls_;
};

class TControlGroup : public QObject {
public:
    TControlGroup(QWidget* window, const QString& heading, const std::vector<QWidget*>& controls) : QObject(window) {
        id_ = QAccessible::registerAccessibleInterface(new TControlGroupAccessible(window, this, heading, controls));
    }
    ~TControlGroup() override { QAccessible::deleteAccessibleInterface(id_); }
    TControlGroupAccessible* Interface() const {
        return static_cast<TControlGroupAccessible*>(QAccessible::accessibleInterface(id_));
    }

private:
    QAccessible::Id id_;
};

std::vector<TControlGroup*> GroupsOf(const QWidget* window) {
    std::vector<TControlGroup*> groups;
    if (!window) return groups;
    for (QObject* child : window->children())
        if (auto* group = dynamic_cast<TControlGroup*>(child)) groups.push_back(group);
    return groups;
}

// A window: its children are its own controls outside every group and, at the place of each
// group's first control, the group.
class TGroupedWindowAccessible : public QAccessibleWidget {
public:
    explicit TGroupedWindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QAccessibleInterface*> children = Children();
        return index >= 0 && index < static_cast<int>(children.size()) ? children[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QAccessibleInterface*> children = Children();
        const auto found = std::find(children.begin(), children.end(), child);
        return found == children.end() ? -1 : static_cast<int>(found - children.begin());
    }

private:
    std::vector<QAccessibleInterface*> Children() const {
        const std::vector<TControlGroup*> groups = GroupsOf(widget());
        std::vector<QAccessibleInterface*> children;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* own = QAccessibleWidget::child(i);
            if (!own) continue;
            TControlGroupAccessible* holder = nullptr;
            for (TControlGroup* group : groups)
                if (TControlGroupAccessible* g = group->Interface(); g && g->Holds(own->object())) holder = g;
            if (!holder) children.push_back(own);
            else if (std::find(children.begin(), children.end(), holder) == children.end()) children.push_back(holder);
        }
        return children;
    }
};

}  // namespace

QAccessibleInterface* GroupOfControl(const QWidget* control) {
    for (TControlGroup* group : GroupsOf(control ? control->window() : nullptr))
        if (TControlGroupAccessible* g = group->Interface(); g && g->Holds(control)) return g;
    return nullptr;
}

namespace {

QAccessibleInterface* AccessibleFactory(const QString& className, QObject* object) {
    if (auto* image = qobject_cast<TImage*>(object)) return NewImageAccessible(image);
    if (auto* field = qobject_cast<QLineEdit*>(object); field && className == QLatin1String("QLineEdit"))
        return NewLineEditAccessible(field);
    // A plain widget that is a window of its own is a frame; Qt names it by its caption.
    // (Dialogs, menus and tooltips are asked for under their own classes first.)
    if (className == QLatin1String("QWidget") && object->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(object);
        if (widget->isWindow() && widget->windowType() == Qt::Window) return new TGroupedWindowAccessible(widget);
    }
    return nullptr;
}

// A field reached with Tab selects its text in its focus-in handler, before Qt reports the
// focus: a screen reader hears the selection of a field it has not yet been told of and
// speaks the text alone, then the field with its text. While a screen reader listens, such a
// field takes the focus as it would from a click, and selects its text just after Qt has
// reported the focus: the screen reader speaks the field once, its text selected, and the
// selection it then hears is the one it has already spoken.
class TSelectAfterFocus : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn || !QAccessible::isActive()) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason)
            return false;
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (!field || field->hasSelectedText() || !field->inputMask().isEmpty()) return false;
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(field, &plain);
        QMetaObject::invokeMethod(
            field,
            [field = QPointer<QLineEdit>(field)] {
                if (field && field->hasFocus()) field->selectAll();
            },
            Qt::QueuedConnection);
        return true;
    }
};

// The notification of one window: a child of the window's for assistive technology, which
// holds the text of the last announcement in a label of its own. A screen reader speaks a
// notification's name and its labels, but puts only its labels on the braille line: the
// notification itself has no name. Neither is a widget, and neither shows anything.
class TAnnouncementAccessible : public QAccessibleInterface {
public:
    TAnnouncementAccessible(QWidget* window, QObject* anchor, QAccessible::Role role)
        : window_(window), anchor_(anchor), role_(role) {}

    bool isValid() const override { return window_ && anchor_; }
    QObject* object() const override { return anchor_; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return parent_ ? parent_ : QAccessible::queryAccessibleInterface(window_.data());
    }
    QAccessibleInterface* child(int index) const override { return index == 0 ? label_ : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return label_ ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override { return child && child == label_ ? 0 : -1; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Name) text_ = text;
    }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return role_; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }
    void Nest(TAnnouncementAccessible* label) {
        label_ = label;
        label->parent_ = this;
    }

private:
    QPointer<QWidget> window_;
    QPointer<QObject> anchor_;
    QAccessible::Role role_;
    QString text_;
    TAnnouncementAccessible* parent_ = nullptr;
    TAnnouncementAccessible* label_ = nullptr;
};

// The objects that stand for a window's notification and its label, children of the window
// made on the first announcement; their interfaces go with them.
class TAnnouncementAnchor : public QObject {
public:
    explicit TAnnouncementAnchor(QWidget* window) : QObject(window), label_(this) {
        auto* notification = new TAnnouncementAccessible(window, this, QAccessible::Notification);
        auto* label = new TAnnouncementAccessible(window, &label_, QAccessible::StaticText);
        notification->Nest(label);
        notificationId_ = QAccessible::registerAccessibleInterface(notification);
        labelId_ = QAccessible::registerAccessibleInterface(label);
    }
    ~TAnnouncementAnchor() override {
        QAccessible::deleteAccessibleInterface(labelId_);
        QAccessible::deleteAccessibleInterface(notificationId_);
    }
    QAccessibleInterface* Notification() const { return QAccessible::accessibleInterface(notificationId_); }
    QAccessibleInterface* Label() const { return QAccessible::accessibleInterface(labelId_); }

private:
    QObject label_;
    QAccessible::Id notificationId_;
    QAccessible::Id labelId_;
};

}  // namespace

void PrepareAccessibility() {
    // GTK's accessibility bridge stays off inside the program; Qt's own is the program's.
    if (qEnvironmentVariableIsEmpty("NO_AT_BRIDGE")) qputenv("NO_AT_BRIDGE", "1");
}

void InstallAccessibility() {
    QAccessible::installFactory(AccessibleFactory);
    static QPointer<TSelectAfterFocus> selectAfterFocus;
    if (!selectAfterFocus) {
        selectAfterFocus = new TSelectAfterFocus(qApp);
        qApp->installEventFilter(selectAfterFocus);
    }
}

namespace {

std::function<void(const QString&)>& AnnouncementRecorder() {
    static std::function<void(const QString&)> recorder;
    return recorder;
}

}  // namespace

void SetAnnouncementRecorder(std::function<void(const QString& text)> recorder) {
    AnnouncementRecorder() = std::move(recorder);
}

void Announce(QWidget& window, const std::function<QString()>& text) {
    if (const auto& recorder = AnnouncementRecorder()) recorder(text());
    if (!QAccessible::isActive()) return;
    QWidget* const top = window.window();
    TAnnouncementAnchor* anchor = nullptr;
    for (QObject* child : top->children())
        if ((anchor = dynamic_cast<TAnnouncementAnchor*>(child))) break;
    if (!anchor) anchor = new TAnnouncementAnchor(top);
    QAccessibleInterface* notification = anchor->Notification();
    QAccessibleInterface* label = anchor->Label();
    if (!notification || !label) return;
    label->setText(QAccessible::Name, text());
    // A screen reader speaks a notification when it shows.
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void GroupControls(QWidget& window, const QString& heading, const std::vector<QWidget*>& controls) {
    new TControlGroup(&window, heading, controls);
}

}  // namespace kelvane
