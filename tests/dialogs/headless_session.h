#pragma once

// Everything a GUI test process needs before its first test: Qt on its
// offscreen platform (no display), a private runtime directory, one pinned
// font so that dialog units come out the same on every machine, the window
// system's key handling, and quiet about the platform's missing features.

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

class HeadlessSession {
public:
    // argc must outlive the session (Qt keeps a reference to it).
    HeadlessSession(int& argc, char** argv);
    ~HeadlessSession();

    bool IsValid() const { return valid; }

private:
    QTemporaryDir runtimeDirectory;
    std::unique_ptr<QApplication> application;
    bool valid = false;
};
