// Runs the settings tests with a QApplication on Qt's offscreen platform (the
// clipboard object needs one; no display is used) and the recording
// application object in place.

#include "recording_application.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Qt wants a runtime folder only the user can enter; QTemporaryDir makes
    // it with mode 0700 and removes it on the way out.
    QTemporaryDir runtimeDir;
    if (!runtimeDir.isValid())
        return 2;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApplication(argc, argv);
    RecordingApplication application;
    return RUN_ALL_TESTS();
}
