#include "winsys/qt/lifecycle/display_failure.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace winsys {
namespace {

// A message held back until the toolkit has started or given up.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QByteArray file;
    QByteArray function;
    int line;
    QString text;
};

struct Watch {
    int argc;
    char** argv;
    DisplayFailureReport report;
    QtMessageHandler previous;
    QList<HeldMessage> held;
    QStringList unreachable; // display platforms found whose display did not answer
};

std::unique_ptr<Watch> watch;

// What Qt 6 says of a platform plugin it found but could not start (its
// display did not answer): the plugin's name, else empty.
QString PluginNotStarted(const QString& message)
{
    const QLatin1String start("Could not load the Qt platform plugin \"");
    if (!message.startsWith(start) || !message.contains(QLatin1String("even though it was found")))
        return {};
    const qsizetype end = message.indexOf(QLatin1Char('"'), start.size());
    return end < 0 ? QString() : message.mid(start.size(), end - start.size());
}

// What it says before it aborts because no platform started.
bool SaysNoPlatformStarted(const QString& message)
{
    return message.startsWith(QLatin1String("This application failed to start because no Qt "
                                            "platform plugin could be initialized"));
}

// The value of the toolkit's -display option (one dash or two), or null.
const char* DisplayOption(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        if (argument == "-display")
            return argv[i + 1];
    }
    return nullptr;
}

// The platforms that show windows on a display of their own.
bool IsDisplayPlatform(const QString& platform)
{
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

// The display a platform tried, with where its name came from; empty when
// none was named for it.
std::string DisplayTried(const QString& platform, int argc, char** argv)
{
    if (platform == QLatin1String("xcb")) {
        if (const char* option = DisplayOption(argc, argv))
            return std::string(option) + " (-display)";
        const QByteArray display = qgetenv("DISPLAY");
        return display.isEmpty() ? std::string() : display.toStdString() + " (DISPLAY)";
    }
    const QByteArray display = qgetenv("WAYLAND_DISPLAY");
    // The name the Wayland client library takes when none is given.
    return display.isEmpty() ? std::string("wayland-0 (the default Wayland display)")
                             : display.toStdString() + " (WAYLAND_DISPLAY)";
}

std::string DisplaysTried(const Watch& current)
{
    std::string displays;
    for (const QString& platform : current.unreachable) {
        const std::string display = DisplayTried(platform, current.argc, current.argv);
        if (display.empty() || displays.find(display) != std::string::npos)
            continue;
        displays += (displays.empty() ? "" : " or ") + display;
    }
    return displays;
}

void PassOn(QtMessageHandler handler, const HeldMessage& message)
{
    const QMessageLogContext context(message.file.isEmpty() ? nullptr : message.file.constData(),
        message.line, message.function.isEmpty() ? nullptr : message.function.constData(),
        message.category.isEmpty() ? nullptr : message.category.constData());
    if (handler)
        handler(message.type, context, message.text);
    else
        qt_message_output(message.type, context, message.text);
}

void PassOnHeld(Watch& current)
{
    const QList<HeldMessage> held = std::move(current.held);
    current.held.clear();
    for (const HeldMessage& message : held)
        PassOn(current.previous, message);
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (const QString platform = PluginNotStarted(text); IsDisplayPlatform(platform))
        watch->unreachable.append(platform);
    HeldMessage message { type, context.category, context.file, context.function, context.line,
        text };
    if (type != QtFatalMsg) {
        watch->held.append(std::move(message));
        return;
    }
    if (SaysNoPlatformStarted(text) && !watch->unreachable.isEmpty()) {
        watch->report(DisplaysTried(*watch));
        std::_Exit(1);
    }
    // Not a display that is not there: Qt's own words, and its own end.
    PassOnHeld(*watch);
    PassOn(watch->previous, message);
}

} // namespace

DisplayFailureWatch::DisplayFailureWatch(int argc, char** argv, DisplayFailureReport report)
{
    watch = std::make_unique<Watch>(Watch { argc, argv, report, nullptr, {}, {} });
    watch->previous = qInstallMessageHandler(Hold);
}

DisplayFailureWatch::~DisplayFailureWatch()
{
    qInstallMessageHandler(watch->previous);
    PassOnHeld(*watch);
    watch.reset();
}

} // namespace winsys
