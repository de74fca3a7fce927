// The Numbers window: its text, its place beside the drawing window, opening and closing.

#include "draw/NumbersWindow.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHideEvent>
#include <QKeySequence>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/Windows.h"

namespace kelvane {

namespace {

// The text's room at first: the numbers' widest lines and most of the report's notes.
constexpr int InitialColumns = 104;
constexpr int InitialLines = 42;
constexpr int GapToOwner = 8;  // between the drawing window's frame and this one's

// The desktop's fixed-pitch font; where the desktop names none that is, Liberation Mono.
QFont MonospacedFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontInfo(font).fixedPitch()) return font;
    font.setFamily(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

}  // namespace

TNumbersWindow::TNumbersWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("NumbersWindow"));
    setWindowTitle(QStringLiteral("Numbers"));
    setAttribute(Qt::WA_QuitOnClose, false);

    Text = new QPlainTextEdit(this);
    Text->setObjectName(QStringLiteral("NumbersText"));
    Text->setReadOnly(true);
    // A caret that the arrow keys move, so that a screen reader reads the text line by line.
    Text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text->setLineWrapMode(QPlainTextEdit::NoWrap);  // the columns stay aligned
    Text->setFont(MonospacedFont());
    Text->setAccessibleName(QStringLiteral("Numbers"));  // short: a braille line shows it before each line

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Text);

    const QFontMetrics metrics(Text->font());
    const int frame = 2 * Text->frameWidth() + 2 * static_cast<int>(Text->document()->documentMargin());
    resize(InitialColumns * metrics.horizontalAdvance(QLatin1Char('0')) + frame +
               Text->verticalScrollBar()->sizeHint().width(),
           InitialLines * metrics.lineSpacing() + frame);

    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void TNumbersWindow::Open(const QString& text) {
    SetText(text);
    if (QWidget* const active = QApplication::activeWindow(); active != this) returnTo_ = active;
    if (!isVisible()) {
        if (!placed_) PlaceBesideOwner();
        show();
    }
    raise();
    activateWindow();
    Text->setFocus(Qt::OtherFocusReason);
}

void TNumbersWindow::SetText(const QString& text) {
    if (Text->toPlainText() == text) return;
    const int line = Text->textCursor().blockNumber();
    const int scrolled = Text->verticalScrollBar()->value();
    Text->setPlainText(text);
    const QTextBlock block = Text->document()->findBlockByNumber(std::min(line, Text->blockCount() - 1));
    Text->setTextCursor(QTextCursor(block));
    Text->verticalScrollBar()->setValue(scrolled);
}

void TNumbersWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (event->spontaneous()) return;  // minimised with the drawing window: nothing to give back
    if (returnTo_ && returnTo_->isVisible()) returnTo_->activateWindow();
    returnTo_ = nullptr;
}

void TNumbersWindow::PlaceBesideOwner() {
    placed_ = true;
    QWidget* const owner = parentWidget();
    const QRect ownerFrame = owner->frameGeometry();
    const QScreen* const screen = owner->screen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    // The owner's frame stands for the one this window will get.
    const QSize frame = size() + (ownerFrame.size() - owner->size());
    int left = ownerFrame.right() + 1 + GapToOwner;  // to the right of the picture
    if (left + frame.width() > room.right() + 1) left = ownerFrame.left() - GapToOwner - frame.width();  // to the left
    left = std::clamp(left, room.left(), std::max(room.left(), room.right() + 1 - frame.width()));
    const int top = std::clamp(ownerFrame.top(), room.top(), std::max(room.top(), room.bottom() + 1 - frame.height()));
    MoveOuterFrame(*this, {left, top});
}

}  // namespace kelvane
