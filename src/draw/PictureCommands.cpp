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

#include "draw/CommandKeys.h"
#include "draw/Draw2D.h"
#include "draw/NumbersWindow.h"
#include "platform/Accessibility.h"
#include "platform/SurfaceImage.h"

namespace kelvane {

QList<QKeySequence> CommandKeys(TCommand command, std::uint8_t place) {
    QList<QKeySequence> keys;
    for (const TKeyBinding& binding : KeyBindings)
        if (binding.command == command && (binding.places & place) && binding.key.name != TKeyName::Menu)
            keys.push_back(QKeySequence(QString::fromStdString(KeyText(binding.key)), QKeySequence::PortableText));
    return keys;
}

bool WorksEverywhere(TCommand command) {
    for (const TKeyBinding& binding : KeyBindings)
        if (binding.command == command && binding.places == Everywhere) return true;
    return false;
}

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

    // Each command with its name and keys from the lesson's table: keys that work in every
    // window are the application's (F2, F4 and F11 from the panel too), the others the
    // drawing window's.
    const auto command = [this](TCommand which, auto run) {
        const TCommandInfo& info = CommandInfo(which);
        auto* action = new QAction(QString::fromUtf8(info.text), this);
        action->setCheckable(info.checkable);
        action->setShortcuts(CommandKeys(which, InPicture));
        action->setShortcutContext(WorksEverywhere(which) ? Qt::ApplicationShortcut : Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, run);
        addAction(action);
        return action;
    };
    CopyPictureAction = command(TCommand::CopyPicture, [this] { CopyPicture(); });
    CopyNumbersAction = command(TCommand::CopyNumbers, [this] { CopyNumbers(); });
    CopyPrintPictureAction = command(TCommand::CopyPrintPicture, [this] { CopyPrintPicture(); });
    NumbersAction = command(TCommand::Numbers, [this] { ToggleNumbers(); });
    SayResultAction = command(TCommand::SayResultAgain, [this] { SayResultAgain(); });
    ShowPanelAction = command(TCommand::ShowPanel, [this] { ShowPanel(); });
    // Checked: the Numbers window shows every digit; in the Numbers window too.
    FullDigitsAction = command(TCommand::FullDigits, [this](bool full) { ShowFullDigits(full); });
    WallViewAction = command(TCommand::WallView, [this] { ToggleWallView(); });

    PictureMenu = new QMenu(this);
    PictureMenu->setObjectName(QStringLiteral("PictureMenu"));
    const auto actionOf = [this](TCommand which) {
        switch (which) {
            case TCommand::CopyPicture: return CopyPictureAction;
            case TCommand::CopyNumbers: return CopyNumbersAction;
            case TCommand::CopyPrintPicture: return CopyPrintPictureAction;
            case TCommand::Numbers: return NumbersAction;
            case TCommand::FullDigits: return FullDigitsAction;
            case TCommand::WallView: return WallViewAction;
            case TCommand::ShowPanel: return ShowPanelAction;
            default: return SayResultAction;
        }
    };
    for (const TCommand item : PictureMenuItems) PictureMenu->addAction(actionOf(item));

    // Shift+F10 opens the menu as the Menu key does.
    for (const QKeySequence& key : CommandKeys(TCommand::PictureMenu, InPicture)) {
        auto* menuKey = new QShortcut(key, this);
        connect(menuKey, &QShortcut::activated, this, [this] { ShowPictureMenuFromKeyboard(); });
    }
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

void TDraw2D::SetClipboard(const TCopy& copy) {
    auto* data = new QMimeData;
    if (copy.surface) {
        // A copy of its own, from the surface itself: 500 x 500 at every scale factor, and the
        // next Start writes into the surface without first copying it away from the clipboard.
        QImage picture = SurfaceCopy(*copy.surface);
        picture.setDevicePixelRatio(1);
        if (copy.pixelsPerMetre > 0) {
            picture.setDotsPerMeterX(copy.pixelsPerMetre);
            picture.setDotsPerMeterY(copy.pixelsPerMetre);
        }
        data->setImageData(picture);
    }
    data->setText(QString::fromStdString(copy.text));
    if (!copy.html.empty()) data->setHtml(QString::fromStdString(copy.html));
    QGuiApplication::clipboard()->setMimeData(data);
}

void TDraw2D::CopyPicture() {
    const TCopy copy = Lesson.CopyPicture();
    SetClipboard(copy);
    const QString said = QString::fromStdString(copy.announcement);
    Announce(*this, [said] { return said; });
}

void TDraw2D::CopyNumbers() {
    const TCopy copy = Lesson.CopyNumbers();
    SetClipboard(copy);
    // From the menu, after the picture has its focus back and a screen reader has begun on it.
    const QString said = QString::fromStdString(copy.announcement);
    QTimer::singleShot(0, this, [this, said] { Announce(*this, [said] { return said; }); });
}

void TDraw2D::CopyPrintPicture() {
    // From the menu only, so said as Copy numbers is.
    const TCopy copy = Lesson.CopyPrintPicture();
    SetClipboard(copy);
    const QString said = QString::fromStdString(copy.announcement);
    QTimer::singleShot(0, this, [this, said] { Announce(*this, [said] { return said; }); });
}

QString TDraw2D::NumbersWindowText() const {
    return QString::fromStdString(
        Lesson.NumbersText(FullDigitsAction->isChecked() ? TNumbersView::FullDigits : TNumbersView::Reading));
}

void TDraw2D::SayResultAgain() {
    Announce(*this, [this] { return QString::fromStdString(Lesson.Announcement()); });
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
