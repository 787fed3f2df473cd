#pragma once

// Everything a GUI test process needs before its first test: Qt on its
// offscreen platform (no display, a clipboard inside the process), a private
// runtime directory, one pinned font so that sizes and dialog units come out
// the same on every machine, quiet about the platform's missing features
// and, unless told otherwise, the window system's key handling.

#include <QApplication>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class RecordingApplication;

struct HeadlessOptions {
    // Starts the window system (its key handling) as the program does.
    bool startWindowSystem = true;
    // Points XDG_CONFIG_HOME at a private folder as well, so that nothing
    // reaches the real configuration folder.
    bool privateConfigHome = false;
    // Programs this one starts afresh (death tests) use the same runtime
    // directory; the first program removes it on the way out.
    bool shareRuntimeDirectory = false;
    // Puts a RecordingApplication in place as the process's application
    // object for the whole session.
    bool recordErrors = false;
};

class HeadlessSession {
public:
    // argc must outlive the session (Qt keeps a reference to it).
    HeadlessSession(int& argc, char** argv, const HeadlessOptions& options = {});
    ~HeadlessSession();

    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    bool IsValid() const { return valid; }

private:
    std::unique_ptr<QTemporaryDir> runtimeDirectory;
    std::unique_ptr<QTemporaryDir> configDirectory;
    std::unique_ptr<QApplication> application;
    std::unique_ptr<RecordingApplication> recorder;
    bool filtering = false;
    bool valid = false;
};

// The whole main of a GUI test program: reads the test framework's options,
// starts the session, lets prepare finish the set-up (resources, window
// classes, ...) and runs every test. Returns 2 when the session cannot start.
int RunTestsHeadless(int argc, char** argv, const HeadlessOptions& options = {},
    const std::function<void()>& prepare = {});
