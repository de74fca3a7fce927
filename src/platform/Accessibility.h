#pragma once
// Assistive technology: how the program's windows and controls are exposed on the desktop's
// accessibility bus.
//
// PrepareAccessibility runs before the application object exists: the program is one
// application on the bus, Qt's. (Under a GNOME desktop Qt's GTK platform theme starts GTK
// inside the program, and GTK would register a second, empty application of the same name.)
//
// InstallAccessibility runs once the application object exists (a factory installed before
// it is never asked): top-level windows are frames named by their captions, the image is a
// graphic with its parts (platform/ImageControl.h), and a field is read whole, its name and
// its text; a field reached with Tab selects its text only once Qt has reported its focus,
// so that a screen reader speaks the field, with its text selected, once.
//
// Announce tells a screen reader, if one listens, something that happened away from the
// focus: a notification of the window's with the text in a label, which a screen reader speaks
// as it appears and shows on the braille line. The text is made only when one listens, or
// when a test has set a recorder (SetAnnouncementRecorder), which then hears every text.

//
// GroupControls puts controls that stand under one heading into a group of their own for
// assistive technology only, named by the heading, which a screen reader speaks once as the
// focus enters the group ("Triangle panel"); the widgets, their places and their order stay.

#include <functional>
#include <vector>

#include <QString>

class QWidget;

namespace kelvane {

void PrepareAccessibility();
void InstallAccessibility();
void Announce(QWidget& window, const std::function<QString()>& text);
// Tests hear what is announced; an empty function ends that.
void SetAnnouncementRecorder(std::function<void(const QString& text)> recorder);
void GroupControls(QWidget& window, const QString& heading, const std::vector<QWidget*>& controls);

}  // namespace kelvane
