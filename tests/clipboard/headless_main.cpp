// Runs the clipboard tests in-process on Qt's offscreen platform, whose
// clipboard lives inside the process: no display and no other program needed.

#include "recording_application.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Qt wants a runtime directory only the user can enter; QTemporaryDir
    // makes it with mode 0700 and removes it on the way out.
    QTemporaryDir runtimeDir;
    if (!runtimeDir.isValid())
        return 2;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApplication(argc, argv);
    RecordingApplication application;
    return RUN_ALL_TESTS();
}
