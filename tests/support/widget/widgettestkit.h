#pragma once
// What start-up gives every window: the compiled-in resources, the icon fonts
// with the kit's font substitute and, when asked, the application style sheet.
#include <QEvent>
#include <QPoint>
#include <QString>

class QWidget;

namespace WidgetTestKit {

// Returns false (with a warning) when a piece is missing.
bool setUpApplication(bool withStyleSheet);

// A folder for a test's output pictures below the build folder
// (build/test-output/<name>), emptied and created; never in the source tree.
QString outputDir(const QString& name);

// Sends a mouse event to `target` at a global position, as the window
// system would deliver it (it propagates to parents that do not accept it).
void sendMouse(QWidget* target, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
               Qt::MouseButtons buttons);

}
