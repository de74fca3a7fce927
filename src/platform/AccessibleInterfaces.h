#pragma once
// The program's own accessibility interfaces, made by the factory that InstallAccessibility
// installs (platform/Accessibility.cpp). Inside the platform layer only.

class QAccessibleInterface;
class QLineEdit;
class QWidget;

namespace kelvane {

class TImage;

QAccessibleInterface* NewImageAccessible(TImage* image);
QAccessibleInterface* NewLineEditAccessible(QLineEdit* field);
// The group (GroupControls, platform/Accessibility.h) that holds a control, or none: its
// parent for assistive technology.
QAccessibleInterface* GroupOfControl(const QWidget* control);

}  // namespace kelvane
