// Runs the main window's tests headless (Qt's offscreen platform, a private
// runtime folder, one pinned font), with the program's own resources and the
// bitmap control registered, as the program starts. Every test then makes
// its own application object on a configuration folder of its own.

#include "controls/bitmap_control.h"
#include "headless_session.h"
#include "resources/program_resources.h"
#include "winsys/templates.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Until a test sets its own, nothing reaches the real configuration folder.
    QTemporaryDir configHome;
    if (!configHome.isValid())
        return 2;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    HeadlessSession session(argc, argv);
    if (!session.IsValid())
        return 2;
    winsys::UseResources(ProgramResources());
    RegisterBitmapControl();
    return RUN_ALL_TESTS();
}
