// A one-line field for assistive technology: its name, description and whole text, with the
// text interfaces a screen reader reads it through.
//
// Qt's own interface for a QLineEdit reports, for every offset, an empty run of text
// attributes (from the offset to itself); a screen reader that reads a line run by run then
// finds no text in it. Here the whole text is one run without attributes.

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <algorithm>

#include "platform/AccessibleInterfaces.h"

namespace kelvane {

namespace {

class TLineEditAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit TLineEditAccessible(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* parent() const override {
        if (QAccessibleInterface* group = GroupOfControl(Field())) return group;
        return QAccessibleWidget::parent();
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Shown();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) return QAccessibleWidget::setText(t, text);
        if (!Field()->isReadOnly()) Field()->setText(text);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Field()->isReadOnly();
        state.readOnly = Field()->isReadOnly();
        state.selectableText = true;
        state.passwordEdit = Field()->echoMode() != QLineEdit::Normal;
        return state;
    }

    // Selection: a field has at most one.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !Field()->hasSelectedText()) return;
        *start = Field()->selectionStart();
        *end = Field()->selectionEnd();
    }
    int selectionCount() const override { return Field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) Field()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index != 0) return;
        start = Clamped(start);
        end = Clamped(end);
        Field()->setSelection(start, end - start);
    }

    int cursorPosition() const override { return Field()->cursorPosition(); }
    void setCursorPosition(int position) override { Field()->setCursorPosition(Clamped(position)); }

    QString text(int start, int end) const override {
        start = Clamped(start);
        end = end < 0 ? characterCount() : Clamped(end);
        return start < end ? Shown().mid(start, end - start) : QString();
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }

    // One run over the whole text, with no attributes: a field has a single font and colour.
    QString attributes(int offset, int* start, int* end) const override {
        const int count = characterCount();
        if (offset < 0 || offset > count) {
            *start = *end = -1;
            return {};
        }
        *start = 0;
        *end = count;
        return {};
    }

    // Where a character stands: the field's text begins at the left of its contents, moved by
    // however far the field has scrolled its text, which the cursor's rectangle tells.
    QRect characterRect(int offset) const override {
        const QString shown = Shown();
        if (offset < 0 || offset >= shown.size()) return {};
        const QFontMetrics metrics(Field()->font());
        const int textLeft = TextLeft(metrics, shown);
        const int left = textLeft + metrics.horizontalAdvance(shown.left(offset));
        const QRect cursor = Field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QRect box(left, cursor.top(), metrics.horizontalAdvance(shown.at(offset)), cursor.height());
        return QRect(Field()->mapToGlobal(box.topLeft()), box.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = Field()->mapFromGlobal(point);
        if (!Field()->rect().contains(local)) return -1;
        return Field()->cursorPositionAt(local);
    }
    void scrollToSubstring(int start, int) override { Field()->setCursorPosition(Clamped(start)); }

    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        if (Field()->isReadOnly()) return;
        start = Clamped(start);
        end = std::max(start, Clamped(end));
        Field()->setText(Field()->text().replace(start, end - start, text));
    }

private:
    QLineEdit* Field() const { return static_cast<QLineEdit*>(widget()); }
    // What the field shows: its text, or the echo characters of a password field.
    QString Shown() const { return Field()->displayText(); }
    int Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

    // The x of the text's first character in the field: the cursor's x (its rectangle is
    // centred on it) less the advance of the text before the cursor.
    int TextLeft(const QFontMetrics& metrics, const QString& shown) const {
        const QRect cursor = Field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int position = std::clamp(Field()->cursorPosition(), 0, static_cast<int>(shown.size()));
        return cursor.center().x() - metrics.horizontalAdvance(shown.left(position));
    }
};

}  // namespace

QAccessibleInterface* NewLineEditAccessible(QLineEdit* field) { return new TLineEditAccessible(field); }

}  // namespace kelvane
