// The interaction cases of tests/interaction/cases.json on the desktop: each case a test of
// its own, driving the real control panel and drawing window with key and mouse clicks, the
// error report and the announcements recorded, the clipboard read back. The page's tests run
// the same cases in the browsers (tests/web/interaction.test.mjs); the format is described
// in tests/interaction/README.md.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QMenu>
#include <QMimeData>
#include <QStringList>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "draw/NumbersWindow.h"
#include "draw/WallView.h"
#include "lesson/Form.h"
#include "panel/ControlPanel.h"
#include "platform/Accessibility.h"
#include "support/PanelFixture.h"
#include "support/Pixels.h"

namespace kelvane {
namespace {

// One case from the table: its name, which becomes the test's name, and the case's JSON object as
// read. An empty object marks a table that could not be read or parsed.
struct TInteractionCase {
    std::string name;
    QJsonObject json;
};
// Prints only the name, so gtest's listings and failure output show which case ran rather than its
// whole JSON.
void PrintTo(const TInteractionCase& c, std::ostream* out) { *out << c.name; }

}  // namespace
}  // namespace kelvane

// Readable values in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QJsonValue& value, std::ostream* out) {
    *out << QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}
QT_END_NAMESPACE

namespace kelvane {
namespace {

// A file that cannot be opened or parsed yields one case with an empty object and a telling name.
// The suite then still has a test, and PlaysAsTheTableSays fails on it by that name. A document
// with no "cases" array yields no cases at all.
std::vector<TInteractionCase> LoadCases() {
    QFile file(QStringLiteral(KELVANE_INTERACTION_CASES));
    if (!file.open(QIODevice::ReadOnly)) return {{"cases_json_not_readable", {}}};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) return {{"cases_json_not_valid", {}}};
    std::vector<TInteractionCase> cases;
    // An entry that is not an object gives an empty object and an empty name.
    for (const QJsonValue c : document.object().value(QLatin1String("cases")).toArray())
        cases.push_back({c.toObject().value(QLatin1String("name")).toString().toStdString(), c.toObject()});
    return cases;
}

// One case played: the steps in order, each an action and what must hold after it.
class Interaction : public testing::TestWithParam<TInteractionCase>, protected test::PanelFixture {
protected:
    // The clipboard is cleared before and after, so a "copy" check sees only what this case put
    // there. The recorder is set before StartPanel, so announcements made while the panel starts
    // are recorded as well.
    void SetUp() override {
        QGuiApplication::clipboard()->clear();
        SetAnnouncementRecorder([this](const QString& text) { announced_.push_back(text); });
        StartPanel();
    }
    // The reverse of SetUp: the panel stops while the recorder still writes into this fixture. The
    // recorder is then emptied, so no later announcement reaches a destroyed announced_.
    void TearDown() override {
        StopPanel();
        SetAnnouncementRecorder({});
        QGuiApplication::clipboard()->clear();
    }

    // Checks the form's initial texts, applies the case's fields, then for each step runs Act,
    // Check and Save in that order.
    void Play(const QJsonObject& c);

private:
    // Carries out the step's one action, then waits briefly for what it set going.
    void Act(const QJsonObject& step);
    // Tests each key of a step's "expect" object; a key it does not know is a failure.
    void Check(const QJsonObject& expect);
    // Stores quantities under names, for later "same"/"differsFrom" matchers and {"saved": name}
    // texts.
    void Save(const QJsonObject& saves);

    // The control a case names: a panel control by its id, the picture, the Numbers view's
    // text, the wall view.
    QWidget* Control(const QString& id) const;
    // The inverse of Control, for failure messages. A widget in some other window is written as
    // its object name with its window's object name, in parentheses.
    QString IdOf(const QWidget* widget) const;
    // Null while the Numbers window does not exist or is hidden, so a case can neither click nor
    // read a text that is not shown.
    static QWidget* NumbersText() {
        TNumbersWindow* window = Draw2D->NumbersWindow();
        return window && window->isVisible() ? window->Text : nullptr;
    }
    // Polls, with events processed, until the window is the application's active one or qWaitFor's
    // default timeout passes.
    static bool BecomesActive(QWidget* window) {
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    }
    // The value a case's name for it stands for now.
    QJsonValue Quantity(const QString& name) const;
    // A text against a matcher: a string, null (none), or an object of conditions.
    void Match(const QString& what, const QJsonValue& actual, const QJsonValue& expected) const;
    // A text in a case is a plain string or {"saved": name}; an unknown saved name gives an empty
    // string.
    QString Text(const QJsonValue& value) const;

    // Every announcement made, in order.
    QStringList announced_;
    // How many of announced_ an earlier "announcement" check has already looked at.
    qsizetype announcedChecked_ = 0;
    // Index of the next report a closeMessage step closes; reports before it count as closed.
    std::size_t messagesClosed_ = 0;
    // Texts saved by a case, by the names the case gave them.
    QMap<QString, QString> saved_;
};

// The three special names come first. Any other id must be a control the form's table knows, so a
// misspelt id gives null rather than some child that happens to carry that object name.
QWidget* Interaction::Control(const QString& id) const {
    if (id == QLatin1String("Image1")) return Draw2D->Image1;
    if (id == QLatin1String("Numbers")) return NumbersText();
    if (id == QLatin1String("WallView")) return Draw2D->WallView();
    if (!FormControlOf(id.toStdString())) return nullptr;  // not a control of the form
    return panel->findChild<QWidget*>(id);
}

// The picture and the Numbers text are matched as widgets. The wall view is matched by window, so
// any widget inside it reads "WallView". Panel widgets give their object names.
QString Interaction::IdOf(const QWidget* widget) const {
    if (!widget) return QStringLiteral("(none)");
    if (widget == Draw2D->Image1) return QStringLiteral("Image1");
    if (Draw2D->NumbersWindow() && widget == Draw2D->NumbersWindow()->Text) return QStringLiteral("Numbers");
    if (Draw2D->WallView() && widget->window() == Draw2D->WallView()) return QStringLiteral("WallView");
    if (widget->window() == panel.get()) return widget->objectName();
    return QStringLiteral("(%1 in %2)").arg(widget->objectName(), widget->window()->objectName());
}

// The saved name is looked up in saved_; a non-object value is taken as a string, and anything
// else gives an empty text.
QString Interaction::Text(const QJsonValue& value) const {
    if (value.isObject()) return saved_.value(value.toObject().value(QLatin1String("saved")).toString());
    return value.toString();
}

// A null, string or bool expected value is compared whole, so null matches only a missing value.
// An object holds conditions that must all hold. Only the first 300 characters of the actual text
// are shown in failures.
void Interaction::Match(const QString& what, const QJsonValue& actual, const QJsonValue& expected) const {
    const std::string label = what.toStdString();
    if (expected.isNull() || expected.isString() || expected.isBool()) {
        EXPECT_EQ(actual, expected) << label;
        return;
    }
    // An ASSERT here returns from Match only; Play looks for fatal failures after each step.
    ASSERT_TRUE(expected.isObject()) << label << ": no matcher";
    ASSERT_TRUE(actual.isString()) << label << " is " << testing::PrintToString(actual);
    const QString text = actual.toString();
    const QJsonObject conditions = expected.toObject();
    for (auto it = conditions.begin(); it != conditions.end(); ++it) {
        const QString kind = it.key();
        // "same" and "differsFrom" name a saved text directly; the other conditions take a text as
        // Text reads it.
        const QString wanted = kind == QLatin1String("same") || kind == QLatin1String("differsFrom")
                                   ? saved_.value(it.value().toString())
                                   : Text(it.value());
        const std::string shown = text.left(300).toStdString();
        if (kind == QLatin1String("same")) {
            EXPECT_EQ(text, wanted) << label << " is not the saved " << it.value().toString().toStdString();
        } else if (kind == QLatin1String("differsFrom")) {
            EXPECT_NE(text, wanted) << label << " is the saved " << it.value().toString().toStdString();
        } else if (kind == QLatin1String("startsWith")) {
            EXPECT_TRUE(text.startsWith(wanted))
                << label << " '" << shown << "' does not start with '" << wanted.toStdString() << "'";
        } else if (kind == QLatin1String("contains")) {
            EXPECT_TRUE(text.contains(wanted)) << label << " '" << shown << "' lacks '" << wanted.toStdString() << "'";
        } else if (kind == QLatin1String("notContains")) {
            EXPECT_FALSE(text.contains(wanted)) << label << " '" << shown << "' holds '" << wanted.toStdString() << "'";
        } else if (kind == QLatin1String("nonEmpty")) {
            // {"nonEmpty": true} needs some text and {"nonEmpty": false} needs an empty one.
            EXPECT_EQ(!text.isEmpty(), it.value().toBool()) << label << " '" << shown << "'";
        } else {
            ADD_FAILURE() << label << ": no matcher " << kind.toStdString();
        }
    }
}

// "numbers" is null while the view is hidden. "announcement" is the last one ever made, unlike the
// "announcement" check, which looks only at those made since the previous check.
QJsonValue Interaction::Quantity(const QString& name) const {
    if (name == QLatin1String("numbers")) {
        const auto* text = qobject_cast<const QTextEdit*>(NumbersText());
        return text ? QJsonValue(text->toPlainText()) : QJsonValue();
    }
    if (name == QLatin1String("description")) return Draw2D->Image1->Description().description;
    if (name == QLatin1String("announcement")) return announced_.isEmpty() ? QJsonValue() : announced_.back();
    if (name == QLatin1String("y2")) return panel->EditY2->text();
    ADD_FAILURE() << "no quantity " << name.toStdString();
    return {};
}

// Each key is the name to save under, and its value names the quantity. A quantity that is not a
// string, such as hidden numbers, fails but is still stored as an empty text.
void Interaction::Save(const QJsonObject& saves) {
    for (auto it = saves.begin(); it != saves.end(); ++it) {
        const QJsonValue value = Quantity(it.value().toString());
        EXPECT_TRUE(value.isString()) << "nothing to save as " << it.key().toStdString();
        saved_[it.key()] = value.toString();
    }
}

// The action keys are tried in this order, so a step holding several acts on the first only. A
// step with none of them just waits.
void Interaction::Act(const QJsonObject& step) {
    if (step.contains(QLatin1String("click"))) {
        QWidget* target = Control(step.value(QLatin1String("click")).toString());
        ASSERT_NE(target, nullptr) << "no control to click";
        // A click into an inactive window activates it first, as the window manager does.
        if (QApplication::activeWindow() != target->window()) {
            target->window()->activateWindow();
            ASSERT_TRUE(BecomesActive(target->window()));
        }
        // The picture is clicked at its centre; other controls are clicked 5 pixels in from their
        // top-left corner.
        const QPoint at = target == Draw2D->Image1 ? target->rect().center() : QPoint(5, 5);
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
    } else if (step.contains(QLatin1String("type"))) {
        // Replaces the focused field's text with real keys: Ctrl+A selects all, Backspace deletes,
        // then the characters are typed one by one.
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(field, nullptr) << "typing with the focus on " << IdOf(QApplication::focusWidget()).toStdString();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, step.value(QLatin1String("type")).toString());
    } else if (step.contains(QLatin1String("key"))) {
        const QString key = step.value(QLatin1String("key")).toString();
        // "Backtab" is taken as Shift+Tab; other names go through QKeySequence::fromString, and
        // only a single key combination is accepted.
        const QKeySequence sequence =
            key == QLatin1String("Backtab") ? QKeySequence(Qt::SHIFT | Qt::Key_Tab) : QKeySequence::fromString(key);
        ASSERT_EQ(sequence.count(), 1) << "no key " << key.toStdString();
        // Keys go to an open menu first, as the window system sends them.
        QWidget* target = QApplication::activePopupWidget();
        // With no popup open, the key goes to the focus widget, or else to the active window.
        if (!target) target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(target, nullptr) << "no window has the focus";
        QTest::keyClick(target, sequence[0].key(), sequence[0].keyboardModifiers());
    } else if (step.contains(QLatin1String("closeMessage"))) {
        // Messages are closed in the order they were raised. The expected text is written with a
        // closing full stop, so one is added to the message; the second line is checked only when
        // the step gives one.
        ASSERT_LT(messagesClosed_, reports.size()) << "no message is open";
        const TErrorReport& report = reports[messagesClosed_++];
        const QJsonObject expected = step.value(QLatin1String("closeMessage")).toObject();
        Match(QStringLiteral("the message"), report.message + QLatin1Char('.'), expected.value(QLatin1String("text")));
        if (expected.contains(QLatin1String("secondLine")))
            Match(QStringLiteral("its second line"), report.detail, expected.value(QLatin1String("secondLine")));
        // What the message box does once its OK is pressed.
        if (report.focusAfter) report.focusAfter->setFocus(Qt::ActiveWindowFocusReason);
    } else if (step.contains(QLatin1String("closePanel"))) {
        // close() returns false when the close is refused, which fails the step.
        ASSERT_TRUE(panel->close());
    }
    // What the step set going: the focus's speech, a box, a window's activation.
    QTest::qWait(20);
}

// "focus" compares ids as IdOf writes them, so "(none)" expects no focus widget.
void Interaction::Check(const QJsonObject& expect) {
    for (auto it = expect.begin(); it != expect.end(); ++it) {
        const QString what = it.key();
        const QJsonValue expected = it.value();
        if (what == QLatin1String("focus")) {
            EXPECT_EQ(IdOf(QApplication::focusWidget()), expected.toString()) << "the focus";
        } else if (what == QLatin1String("fields")) {
            const QJsonObject fields = expected.toObject();
            for (auto field = fields.begin(); field != fields.end(); ++field) {
                auto* edit = qobject_cast<QLineEdit*>(Control(field.key()));
                ASSERT_NE(edit, nullptr) << "no field " << field.key().toStdString();
                Match(field.key(), edit->text(), field.value());
            }
        } else if (what == QLatin1String("y2")) {
            Match(QStringLiteral("y2"), panel->EditY2->text(), expected);
        } else if (what == QLatin1String("announcement")) {
            // The last one said since the last look.
            const QStringList said = announced_.mid(announcedChecked_);
            // The mark moves on even when the match fails. A null expected value means nothing was
            // said since the previous look.
            announcedChecked_ = announced_.size();
            Match(QStringLiteral("the announcement (of %1 said)").arg(said.size()),
                  said.isEmpty() ? QJsonValue() : QJsonValue(said.back()), expected);
        } else if (what == QLatin1String("messages")) {
            // Only the number of open messages is checked, against the array's length; their texts
            // are checked by closeMessage.
            const std::size_t open = reports.size() - messagesClosed_;
            EXPECT_EQ(open, static_cast<std::size_t>(expected.toArray().size()))
                << "messages open: " << Messages().substr(0, 400);
        } else if (what == QLatin1String("picture")) {
            // "white" only if every pixel of the surface is white; anything else is "drawn".
            const bool white = test::EveryPixelIsOneOf(Surface(), {test::WhiteRgb});
            EXPECT_EQ(white ? "white" : "drawn", expected.toString().toStdString()) << "the picture";
        } else if (what == QLatin1String("numbersShown")) {
            EXPECT_EQ(NumbersText() != nullptr, expected.toBool()) << "the Numbers view shown";
        } else if (what == QLatin1String("numbers") || what == QLatin1String("description")) {
            Match(what, Quantity(what), expected);
        } else if (what == QLatin1String("wallView")) {
            EXPECT_EQ(Draw2D->WallView() && Draw2D->WallView()->isVisible(), expected.toBool()) << "the wall view";
        } else if (what == QLatin1String("panelShown")) {
            // A hidden panel gives false at once; a shown one must also become the active window.
            EXPECT_EQ(panel->isVisible() && BecomesActive(panel.get()), expected.toBool()) << "the panel";
        } else if (what == QLatin1String("menu")) {
            const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // Null with no menu open; an empty string for a menu open with no item active.
            const QJsonValue item =
                menu ? QJsonValue(menu->activeAction() ? menu->activeAction()->text() : QString()) : QJsonValue();
            Match(QStringLiteral("the open menu's item"), item, expected);
        } else if (what == QLatin1String("copy")) {
            const QJsonObject copy = expected.toObject();
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            ASSERT_NE(data, nullptr) << "the clipboard is empty";
            // Formats are listed in alphabetical order, so they compare equal to the sorted list
            // the case gives.
            QStringList formats;
            if (data->hasImage()) formats << QStringLiteral("image/png");
            if (data->hasHtml()) formats << QStringLiteral("text/html");
            if (data->hasText()) formats << QStringLiteral("text/plain");
            QStringList wanted;
            for (const QJsonValue format : copy.value(QLatin1String("formats")).toArray()) wanted << format.toString();
            wanted.sort();
            EXPECT_EQ(formats, wanted) << "the copy's formats";
            if (copy.contains(QLatin1String("image/png")) && data->hasImage()) {
                const QImage image = qvariant_cast<QImage>(data->imageData());
                // Converted to BGR888 before the pixel-for-pixel comparison with the drawing
                // surface.
                EXPECT_EQ(image.convertToFormat(QImage::Format_BGR888), Surface()) << "the copied picture";
            }
            if (copy.contains(QLatin1String("text/plain")))
                Match(QStringLiteral("the copied text"), data->text(), copy.value(QLatin1String("text/plain")));
            if (copy.contains(QLatin1String("text/html")))
                Match(QStringLiteral("the copied HTML"), data->html(), copy.value(QLatin1String("text/html")));
        } else {
            ADD_FAILURE() << "no expectation " << what.toStdString();
        }
    }
}

// The first loop checks that each field starts at the form's initial text, so a case run on a
// panel left changed fails at once. The case's fields are then set with setText, with no keys
// typed and no focus moved.
void Interaction::Play(const QJsonObject& c) {
    // Every case starts from the form's initial texts.
    for (const TFormControl& control : FormControls()) {
        if (control.kind != TControlKind::Field) continue;
        const auto* edit = qobject_cast<QLineEdit*>(Control(QString::fromUtf8(control.id)));
        ASSERT_NE(edit, nullptr) << control.id;
        EXPECT_EQ(edit->text().toStdString(), control.text) << control.id;
    }
    const QJsonObject fields = c.value(QLatin1String("fields")).toObject();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        auto* edit = qobject_cast<QLineEdit*>(Control(it.key()));
        ASSERT_NE(edit, nullptr) << "no field " << it.key().toStdString();
        edit->setText(it.value().toString());
    }
    const QJsonArray steps = c.value(QLatin1String("steps")).toArray();
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QJsonObject step = steps[i].toObject();
        QJsonObject action = step;
        // The trace shows the step's action only, without its expectations, saves and notes.
        for (const char* part : {"expect", "save", "browserKeeps", "about"}) action.remove(QLatin1String(part));
        SCOPED_TRACE(QStringLiteral("step %1: %2")
                         .arg(i + 1)
                         .arg(QString::fromUtf8(QJsonDocument(action).toJson(QJsonDocument::Compact)))
                         .toStdString());
        Act(step);
        // A fatal failure in Act, such as a missing control, a window that never activated or no
        // open message, ends the case before that step's checks.
        if (HasFatalFailure()) return;
        Check(step.value(QLatin1String("expect")).toObject());
        Save(step.value(QLatin1String("save")).toObject());
        if (HasFatalFailure()) return;
    }
    // Every message raised must have been closed by a closeMessage step.
    EXPECT_EQ(messagesClosed_, reports.size()) << "a message the case did not close: " << Messages();
}

// An empty case stands for an unreadable table. A case marked "desktopFails" is skipped, with its
// "why" as the reason.
TEST_P(Interaction, PlaysAsTheTableSays) {
    const TInteractionCase& c = GetParam();
    ASSERT_FALSE(c.json.isEmpty()) << "tests/interaction/cases.json: " << c.name;
    if (c.json.contains(QLatin1String("desktopFails")))
        GTEST_SKIP() << "the desktop does not yet do this: "
                     << c.json.value(QLatin1String("desktopFails"))[QLatin1String("why")].toString().toStdString();
    Play(c.json);
    // The fixture must have recorded no ending of the process.
    EXPECT_TRUE(endings.empty()) << "the process was ended";
}

// The case name becomes the test name, so names must be unique and valid gtest test names.
INSTANTIATE_TEST_SUITE_P(Cases, Interaction, testing::ValuesIn(LoadCases()),
                         [](const testing::TestParamInfo<TInteractionCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kelvane
