#pragma once
// The program's own accessibility interfaces, made by the factory that InstallAccessibility
// installs (platform/Accessibility.cpp). Inside the platform layer only.

class QAccessibleInterface;
class QLineEdit;

namespace kelvane {

class TImage;

QAccessibleInterface* NewImageAccessible(TImage* image);
QAccessibleInterface* NewLineEditAccessible(QLineEdit* field);

}  // namespace kelvane
