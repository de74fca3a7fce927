// The picture's commands: the context menu, copying, the Numbers window and the panel back.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>
#include <QTimer>
#include <utility>

#include "draw/Draw2D.h"
#include "draw/NumbersWindow.h"
#include "platform/Accessibility.h"
#include "platform/SurfaceImage.h"
#include "words/SceneAnnouncement.h"

namespace kelvane {

namespace {

// Where a menu opened from the keyboard stands: at the pointer when it rests on the picture,
// else at the picture's top-left corner.
QPoint KeyboardMenuPoint(const QWidget& picture) {
    const QPoint pointer = picture.mapFromGlobal(QCursor::pos());
    return picture.rect().contains(pointer) ? pointer : QPoint(0, 0);
}

}  // namespace

void TDraw2D::SetUpPictureCommands() {
    // The picture takes the focus when its window is active, so that its keys and its menu
    // key work; it draws no focus frame (the image's paint only copies the surface).
    Image1->setFocusPolicy(Qt::StrongFocus);
    Image1->installEventFilter(this);

    const auto command = [this](const QString& text, const QKeySequence& key, Qt::ShortcutContext context,
                                void (TDraw2D::*run)()) {
        auto* action = new QAction(text, this);
        action->setShortcut(key);
        action->setShortcutContext(context);
        connect(action, &QAction::triggered, this, [this, run] { (this->*run)(); });
        addAction(action);
        return action;
    };
    CopyPictureAction =
        command(QStringLiteral("Copy picture"), QKeySequence::Copy, Qt::WindowShortcut, &TDraw2D::CopyPicture);
    CopyNumbersAction = command(QStringLiteral("Copy numbers"), {}, Qt::WindowShortcut, &TDraw2D::CopyNumbers);
    // F2 works from every window of the program: the panel, the picture and the Numbers window.
    NumbersAction =
        command(QStringLiteral("Numbers"), QKeySequence(Qt::Key_F2), Qt::ApplicationShortcut, &TDraw2D::ToggleNumbers);
    // F4, from every window of the program, says the result of the last Start again.
    SayResultAction = command(QStringLiteral("Say the result again"), QKeySequence(Qt::Key_F4), Qt::ApplicationShortcut,
                              &TDraw2D::SayResultAgain);
    ShowPanelAction = command(QStringLiteral("Show control panel"), QKeySequence(Qt::Key_F3), Qt::WindowShortcut,
                              &TDraw2D::ShowPanel);
    // Ctrl+D in the picture and in the Numbers window.
    FullDigitsAction = new QAction(QStringLiteral("Numbers in full digits"), this);
    FullDigitsAction->setCheckable(true);
    FullDigitsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    FullDigitsAction->setShortcutContext(Qt::WindowShortcut);
    connect(FullDigitsAction, &QAction::triggered, this, [this](bool full) { ShowFullDigits(full); });
    addAction(FullDigitsAction);
    SetUpWallView();

    PictureMenu = new QMenu(this);
    PictureMenu->setObjectName(QStringLiteral("PictureMenu"));
    PictureMenu->addActions(
        {CopyPictureAction, CopyNumbersAction, NumbersAction, FullDigitsAction, WallViewAction, ShowPanelAction});

    // Shift+F10 opens the menu as the Menu key does.
    auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] { ShowPictureMenuFromKeyboard(); });
}

bool TDraw2D::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1) {
        if (event->type() == QEvent::ContextMenu) {
            // The right button, or the Menu key where the window system makes it a context menu event.
            const auto* request = static_cast<QContextMenuEvent*>(event);
            if (request->reason() == QContextMenuEvent::Mouse) {
                ShowPictureMenu(request->pos());
            } else {
                ShowPictureMenuFromKeyboard();
            }
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Menu) {
            // The Menu key where the window system does not make it a context menu event.
            if (!PictureMenu->isVisible()) ShowPictureMenuFromKeyboard();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TDraw2D::ShowPictureMenu(QPoint at) { PictureMenu->popup(Image1->mapToGlobal(at)); }

void TDraw2D::ShowPictureMenuFromKeyboard() {
    // Opened from the keyboard, the menu comes with its first item selected, as desktop menus
    // do: Return chooses it at once, and the selection is a focus a screen reader speaks; with
    // no item selected it would hear nothing until an arrow key.
    ShowPictureMenu(KeyboardMenuPoint(*Image1));
    PictureMenu->setActiveAction(PictureMenu->actions().value(0));
}

QString TDraw2D::NumbersText() const { return QString::fromStdString(kelvane::NumbersText(Scene)); }

void TDraw2D::CopyPicture() {
    // A copy of its own, from the surface itself: 500 x 500 at every scale factor, and the
    // next Start writes into the surface without first copying it away from the clipboard.
    QImage picture = SurfaceCopy(Picture.Surface());
    picture.setDevicePixelRatio(1);
    auto* data = new QMimeData;
    data->setImageData(picture);
    SetNumbersData(*data);
    QGuiApplication::clipboard()->setMimeData(data);
    Announce(*this, [] { return QStringLiteral("Picture copied."); });
}

void TDraw2D::CopyNumbers() {
    auto* data = new QMimeData;
    SetNumbersData(*data);
    QGuiApplication::clipboard()->setMimeData(data);
    // From the menu, after the picture has its focus back and a screen reader has begun on it.
    QTimer::singleShot(0, this, [this] { Announce(*this, [] { return QStringLiteral("Numbers copied."); }); });
}

void TDraw2D::SetNumbersData(QMimeData& data) const {
    // The rounded numbers first, then the same in full digits; beside them, for a word
    // processor, the vertices and the matrix as HTML tables that keep their columns.
    data.setText(QString::fromStdString(kelvane::CopiedNumbersText(Scene)));
    if (const std::string html = NumbersHtml(Scene); !html.empty()) data.setHtml(QString::fromStdString(html));
}

QString TDraw2D::NumbersWindowText() const {
    const std::string note = outOfDate_.empty() ? std::string() : outOfDate_ + "\n\n";
    const TNumbersView view = FullDigitsAction->isChecked() ? TNumbersView::FullDigits : TNumbersView::Reading;
    return QString::fromStdString(note + kelvane::NumbersText(Scene, view));
}

void TDraw2D::SayResultAgain() {
    Announce(*this, [this] { return QString::fromStdString(SceneAnnouncement(Scene)); });
}

void TDraw2D::ToggleNumbers() {
    if (numbersWindow_ && QApplication::activeWindow() == numbersWindow_) {
        numbersWindow_->close();
        return;
    }
    OpenNumbers();
}

void TDraw2D::OpenNumbers() {
    if (!numbersWindow_) {
        numbersWindow_ = new TNumbersWindow(this);
        numbersWindow_->addAction(FullDigitsAction);
        // Every Start brings the shown window up to date and to its top; a hidden one costs
        // the Start nothing and shows the top when it opens.
        connect(Image1, &TImage::DescriptionStale, this, [this] {
            if (!fieldsChanging_) numbersFromTop_ = true;
            RefreshNumbers();
        });
    }
    numbersWindow_->Open(NumbersWindowText(), std::exchange(numbersFromTop_, false));
}

void TDraw2D::ShowFullDigits(bool full) {
    FullDigitsAction->setChecked(full);
    if (numbersWindow_ && numbersWindow_->isVisible()) RefreshNumbers();
    else OpenNumbers();
}

void TDraw2D::RefreshNumbers() {
    if (numbersWindow_->isVisible())
        numbersWindow_->SetText(NumbersWindowText(), std::exchange(numbersFromTop_, false));
}

void TDraw2D::ShowPanel() {
    if (showPanel_) showPanel_();
}

}  // namespace kelvane
