// The Numbers window: its text, its place among the program's windows, opening and closing.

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
#include <QStringList>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "draw/CommandKeys.h"
#include "platform/ScaleFactor.h"
#include "platform/Windows.h"

namespace kelvane {

namespace {

// The text's room at first: the widest table of the numbers, and lines enough for most of
// the report.
constexpr int InitialColumns = 104;
constexpr int InitialLines = 42;
constexpr int GapToOthers = 8;  // between this window's frame and another's
// The text's sizes in pixels, each step of Ctrl++ or Ctrl+- two pixels.
constexpr int ZoomPixels = 2, SmallestPixels = 6, LargestPixels = 96;

// The desktop's fixed-pitch font; where the desktop names none that is, Liberation Mono. Its
// size in pixels, so that it follows the program's whole scale factor as the panel does.
QFont MonospacedFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (!QFontInfo(font).fixedPitch()) {
        font.setFamily(QStringLiteral("Liberation Mono"));
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
    }
    return InWholeFactorPixels(font);
}

// A row of a table (the points, the matrix) is indented and aligns its columns with runs of
// spaces: it keeps its columns, where prose, indented notes too, wraps.
bool IsTableRow(const QString& line) {
    return line.startsWith(QLatin1Char(' ')) && line.trimmed().contains(QLatin1String("  "));
}

}  // namespace

TNumbersWindow::TNumbersWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("NumbersWindow"));
    setWindowTitle(QStringLiteral("Numbers"));
    setAttribute(Qt::WA_QuitOnClose, false);

    Text = new QTextEdit(this);
    Text->setObjectName(QStringLiteral("NumbersText"));
    Text->setReadOnly(true);
    Text->setAcceptRichText(false);
    Text->setUndoRedoEnabled(false);
    // A caret that the arrow keys move, so that a screen reader reads the text line by line.
    Text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text->setLineWrapMode(QTextEdit::WidgetWidth);
    Text->setWordWrapMode(QTextOption::WordWrap);
    const QFont font = MonospacedFont();
    basePixels_ = font.pixelSize();
    Text->setFont(font);
    Text->setAccessibleName(QStringLiteral("Numbers"));  // short: a braille line shows it before each line

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Text);

    const QFontMetrics metrics(Text->font());
    const int frame = 2 * Text->frameWidth() + 2 * static_cast<int>(Text->document()->documentMargin());
    resize(InitialColumns * metrics.horizontalAdvance(QLatin1Char('0')) + frame +
               Text->verticalScrollBar()->sizeHint().width(),
           InitialLines * metrics.lineSpacing() + frame);

    for (const QKeySequence& key : CommandKeys(TCommand::Leave, InNumbers)) {
        auto* close = new QShortcut(key, this);
        connect(close, &QShortcut::activated, this, &QWidget::close);
    }
    // Ctrl++ also as Ctrl+=, where + takes Shift.
    for (const QKeySequence& key : {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)}) {
        auto* larger = new QShortcut(key, this);
        connect(larger, &QShortcut::activated, this, [this] { SetTextZoom(zoom_ + 1); });
    }
    auto* smaller = new QShortcut(QKeySequence::ZoomOut, this);
    connect(smaller, &QShortcut::activated, this, [this] { SetTextZoom(zoom_ - 1); });
    auto* usual = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this);
    connect(usual, &QShortcut::activated, this, [this] { SetTextZoom(0); });
}

void TNumbersWindow::Open(const QString& text, bool fromTop) {
    SetText(text, fromTop);
    if (QWidget* const active = QApplication::activeWindow(); active != this) returnTo_ = active;
    if (!isVisible()) {
        if (!placed_) Place();
        show();
    }
    raise();
    activateWindow();
    Text->setFocus(Qt::OtherFocusReason);
}

void TNumbersWindow::SetText(const QString& text, bool fromTop) {
    if (Text->toPlainText() == text) {
        if (fromTop) {
            Text->moveCursor(QTextCursor::Start);
            Text->verticalScrollBar()->setValue(0);
        }
        return;
    }
    const int line = Text->textCursor().blockNumber();
    const int scrolled = Text->verticalScrollBar()->value();
    // The caret goes to the start before the text is replaced: every notice of the change
    // (the caret's, for assistive technology) then names a place that the new text has too.
    Text->moveCursor(QTextCursor::Start);
    Text->setPlainText(text);
    QTextBlockFormat table;
    table.setNonBreakableLines(true);
    for (QTextBlock block = Text->document()->begin(); block.isValid(); block = block.next())
        if (IsTableRow(block.text())) QTextCursor(block).setBlockFormat(table);
    if (fromTop) {
        Text->moveCursor(QTextCursor::Start);
        Text->verticalScrollBar()->setValue(0);
        return;
    }
    const QTextBlock block = Text->document()->findBlockByNumber(std::min(line, Text->document()->blockCount() - 1));
    Text->setTextCursor(QTextCursor(block));
    Text->verticalScrollBar()->setValue(scrolled);
}

void TNumbersWindow::SetTextZoom(int steps) {
    const int pixels = std::clamp(basePixels_ + ZoomPixels * steps, SmallestPixels, LargestPixels);
    zoom_ = (pixels - basePixels_) / ZoomPixels;
    QFont font = Text->font();
    font.setPixelSize(pixels);
    Text->setFont(font);
}

void TNumbersWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (event->spontaneous()) return;  // minimised with the drawing window: nothing to give back
    if (returnTo_ && returnTo_->isVisible()) returnTo_->activateWindow();
    returnTo_ = nullptr;
}

void TNumbersWindow::Place() {
    placed_ = true;
    QWidget* const owner = parentWidget();
    const QRect ownerFrame = owner->frameGeometry();
    const QScreen* const screen = owner->screen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    // The owner's frame stands for the one this window will get; the window is made no
    // larger than the screen's room.
    const QSize margins = ownerFrame.size() - owner->size();
    resize(size().boundedTo(room.size() - margins));
    const QSize frame = size() + margins;
    const std::vector<QRect> others = FramesToAvoid(*this);
    const QPoint beside(ownerFrame.right() + 1 + GapToOthers, ownerFrame.top());  // right of the picture
    MoveOuterFrame(*this, LeastCoveringPlace(frame, room, others, beside, GapToOthers));
}

}  // namespace kelvane
