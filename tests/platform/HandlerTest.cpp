// Running an event handler: the program's errors end it and go to the error report, which
// is a recorder here and the message box by default; ending the process goes to the ender.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "numerics/Errors.h"
#include "platform/ErrorReport.h"
#include "platform/Process.h"

namespace kelvane {
namespace {

// Swaps the report and the ending for recorders, and restores both defaults afterwards.
class HandlerTest : public testing::Test {
protected:
    void SetUp() override {
        SetErrorReporter([this](const TErrorReport& report) { reports << report.message; });
        SetProcessEnder([this](int code) { exitCodes.push_back(code); });
    }
    void TearDown() override {
        SetErrorReporter({});
        SetProcessEnder({});
    }

    QStringList reports;
    std::vector<int> exitCodes;
};

struct FailureCase {
    const char* name;
    std::function<void()> raise;
    QString message;
};
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

// clang-format off
const FailureCase FailureCases[] = {
    {"overflow",         [] { RaiseOverflow(); },                         "Floating point overflow"},
    {"division_by_zero", [] { RaiseDivisionByZero(); },                   "Floating point division by zero"},
    {"invalid",          [] { RaiseInvalidOperation(); },                 "Invalid floating point operation"},
    {"invalid_number",   [] { throw InvalidNumberError("1.5x"); },        "'1.5x' is not a valid number"},
    {"program_error",    [] { throw KelvaneError(TErrorKind::TooManyTicks, "The x axis is too wide"); }, "The x axis is too wide"},
};
// clang-format on

class HandlerFailureTest : public HandlerTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(HandlerFailureTest, EndsTheHandlerAndReportsItsText) {
    int before = 0, after = 0;
    const bool completed = RunHandler([&] {
        ++before;
        GetParam().raise();
        ++after;
    });
    EXPECT_FALSE(completed);
    EXPECT_EQ(before, 1);  // what the handler did before the error stays done
    EXPECT_EQ(after, 0);
    EXPECT_EQ(reports, QStringList{GetParam().message});  // the text as raised: the report adds the full stop
    EXPECT_TRUE(exitCodes.empty());
}

INSTANTIATE_TEST_SUITE_P(Handler, HandlerFailureTest, testing::ValuesIn(FailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HandlerTest, ACompletedHandlerReportsNothing) {
    int runs = 0;
    EXPECT_TRUE(RunHandler([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(HandlerTest, EachRunReportsItsOwnError) {
    const QString detail = QStringLiteral("x1 and x2 are both 3: the world window has no width.");
    EXPECT_FALSE(RunHandler([] { RaiseDivisionByZero(); }, [&](const KelvaneError&) { return TErrorPlace{detail}; }));
    EXPECT_TRUE(RunHandler([] {}));
    EXPECT_FALSE(RunHandler([] { RaiseOverflow(); }));
    EXPECT_EQ(reports, (QStringList{"Floating point division by zero", "Floating point overflow"}));
}

TEST_F(HandlerTest, OtherExceptionsAreNotSwallowed) {
    EXPECT_THROW(RunHandler([] { throw std::logic_error("a bug"); }), std::logic_error);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(HandlerTest, EndProcessGoesToTheEnder) {
    EndProcess(0);
    EndProcess(3);
    EXPECT_EQ(exitCodes, (std::vector<int>{0, 3}));
}

TEST_F(HandlerTest, TheDefaultEnderLeavesTheMessageLoopWithTheCode) {
    SetProcessEnder({});
    QTimer::singleShot(0, qApp, [] { EndProcess(7); });
    QTimer guard;  // should the ending not work, leave the loop anyway
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    guard.start(5000);
    EXPECT_EQ(QApplication::exec(), 7);
    EXPECT_TRUE(exitCodes.empty());
}

// The default report is a message box that opens once the running event is done. A timer
// that runs inside the box's own loop reads it and closes it, so the test never blocks.
TEST_F(HandlerTest, TheDefaultReportIsAnErrorBoxWithAFullStopItsPlaceAndTheProgramsName) {
    SetErrorReporter({});
    struct Seen {
        bool shown = false;
        QString text, detail, title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
    } seen;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible()) continue;
            seen = {true, box->text(), box->informativeText(), box->windowTitle(), box->icon(), box->standardButtons()};
            box->done(QMessageBox::Ok);
        }
    });
    closer.start(1);

    const QString detail = QStringLiteral("x1 and x2 are both 3: the world window has no width.");
    EXPECT_FALSE(RunHandler([] { RaiseDivisionByZero(); }, [&](const KelvaneError&) { return TErrorPlace{detail}; }));
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QMessageBox*>(widget) && widget->isVisible()) << "the box opened inside the handler";

    QElapsedTimer waited;
    waited.start();
    while (!seen.shown && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(seen.shown) << "no message box appeared";
    EXPECT_EQ(seen.text, QStringLiteral("Floating point division by zero."));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.detail, detail) << "the second line, beneath the message";
    EXPECT_EQ(seen.title, QStringLiteral("Kelvane"));
    EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_TRUE(reports.isEmpty()) << "the recorder was not swapped out";
}

}  // namespace
}  // namespace kelvane
