#pragma once
// TControl_Panel: the control panel. Its fields hold the scene as text, and each edit is told
// to the lesson (lesson/Lesson.h), which the drawing window holds; its four handlers hand the
// lesson what happened and apply what it decides: Triangle (the Start command), Exit, SetY2
// (the focus leaving a field: the lesson decides whether that couples y2) and SetDrawCaption
// (creation: makes the drawing window). It keeps no other state.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "draw/Draw2D.h"
#include "geometry/PanelFields.h"
#include "lesson/Lesson.h"
#include "platform/ErrorReport.h"

namespace kelvane {

class TControl_Panel : public QWidget {
    Q_OBJECT
public:
    explicit TControl_Panel(QWidget* parent = nullptr);
    ~TControl_Panel() override;

    QPushButton* Start_Button;
    QLineEdit* EditA1;
    QLineEdit* EditA2;
    QLineEdit* EditB1;
    QLineEdit* EditB2;
    QLineEdit* EditC2;
    QPushButton* Button1;
    QLabel* StaticText1;
    QLabel* StaticText3;
    QLabel* StaticText4;
    QLabel* StaticText5;
    QLineEdit* EditC1;
    QLineEdit* EditX1;
    QLabel* StaticText6;
    QLineEdit* EditX2;
    QLineEdit* EditY1;
    QLineEdit* EditY2;
    QLabel* StaticText2;
    QLabel* StaticText7;
    QLabel* StaticText8;
    QLabel* StaticText9;
    QLabel* StaticText10;
    QLineEdit* EditAlfa;
    QLineEdit* EditS1;
    QLineEdit* EditS2;

    void Triangle();
    void Exit();
    // The focus left `left` for another control (or the window lost the activation): the
    // lesson's decision applied.
    void SetY2(QWidget* left, Qt::FocusReason reason);
    void SetDrawCaption();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Names and descriptions for assistive technology, from the panel's own words.
    void DescribeControls();
    // The texts of the fields that the Start reads, in its order.
    TFieldTexts FieldTexts() const;
    // Return or Enter on a focused button presses it as Space does; true when it was one.
    bool PressButtonOnReturn(QObject* watched, QEvent* event);
    // Shows the panel again after it was closed, where it stood, with its texts, active.
    void ShowAgain();
    // The field of the panel, and a control by its id ("EditX2"); null for none.
    QLineEdit* FieldOf(TPanelField field) const;
    QWidget* ControlOf(const std::string& id) const;
    // A message of the lesson to the error report, with the control to focus after it.
    void Report(const TMessage& message) const;

    std::unique_ptr<TDraw2D> drawWindow_;
};

// The control panel's single instance.
extern TControl_Panel* Control_Panel;

// The outer frames of the panel and the drawing window where start-up puts them, at scale
// factor 1: their client areas with a usual window manager's frame around them.
std::array<QRect, 2> StartUpFrames();

}  // namespace kelvane
