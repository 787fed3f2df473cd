// Time from a key typed into the hexadecimal field to all three fields
// rewritten, measured in process on the real main window (offscreen).

#include "app/converter_application.h"
#include "controls/bitmap_control.h"
#include "resources/program_resources.h"
#include "winsys/application.h"
#include "winsys/templates.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

QLineEdit* HexadecimalEdit()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->windowTitle() == "Larchwood Nubex") {
            // Edits in template order: binary, decimal, hexadecimal.
            const auto edits = window->findChildren<QLineEdit*>();
            return edits.size() == 3 ? edits[2] : nullptr;
        }
    return nullptr;
}

void TypeIntoHexadecimalField(benchmark::State& state)
{
    QLineEdit* edit = HexadecimalEdit();
    if (!edit) {
        state.SkipWithError("no main window");
        return;
    }
    edit->setFocus();
    for (auto _ : state) {
        // Two keystrokes, each a full re-read and rewrite of the other fields.
        QTest::keyClick(edit, Qt::Key_1);
        QTest::keyClick(edit, Qt::Key_Backspace);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["per_keystroke_us"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 2,
            benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(TypeIntoHexadecimalField)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    winsys::StartWindowSystem();
    winsys::UseResources(ProgramResources());
    RegisterBitmapControl();
    ConverterApplication program;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
