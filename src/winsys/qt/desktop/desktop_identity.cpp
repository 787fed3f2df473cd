#include "winsys/desktop.h"

#include "winsys/qt/desktop/accessibility.h"
#include "winsys/qt/desktop/desktop_identity.h"
#include "winsys/qt/frames/window_icons.h"

#include <QApplication>

namespace winsys {
namespace {
QString programName;
} // namespace

void SetDesktopIdentity(const char* applicationId, const char* name, int iconId)
{
    programName = QString::fromUtf8(name);
    const QString id = QString::fromUtf8(applicationId);
    // The X11 window class comes from the application name; the instance
    // name stays the program's file name.
    QCoreApplication::setApplicationName(id);
    QGuiApplication::setDesktopFileName(id);
    GiveApplicationIcon(iconId);
    InstallAccessibility();
}

QString ProgramName()
{
    return programName;
}

} // namespace winsys
