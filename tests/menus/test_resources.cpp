/*
 * Builds each resource set once, on first use, as a function-local static. The test set is the
 * program's resources plus a copy of the main dialog under MenulessMainDialog, with no menu and a
 * null class name. The long-text set is the test set with its strings replaced by three long
 * context-menu entries. UsingResources installs a set for one scope, then restores the test set,
 * not whatever was installed before.
 */
#include "test_resources.h"

#include "resources/ids.h"
#include "resources/program_resources.h"

#include <vector>

namespace {

std::vector<winsys::DialogTemplate> DialogsWithMenulessMain()
{
    const winsys::ResourceSet& program = ProgramResources();
    std::vector<winsys::DialogTemplate> dialogs(program.dialogs.begin(), program.dialogs.end());
    for (const winsys::DialogTemplate& dialog : program.dialogs)
        if (dialog.id == ids::MainDialog) {
            winsys::DialogTemplate menuless = dialog;
            menuless.id = MenulessMainDialog;
            menuless.className = nullptr;
            menuless.menuId = 0;
            dialogs.push_back(menuless);
        }
    return dialogs;
}

// Each one character longer than its buffer, and more.
constexpr winsys::StringEntry LongStrings[] = {
    { ids::FieldCopyCommand, "&Copy it" },
    { ids::FieldPasteCommand, "&Paste it" },
    { ids::FieldBitMaskCommand, "Bit &mask... of bits" },
};

} // namespace

const winsys::ResourceSet& TestResources()
{
    static const std::vector<winsys::DialogTemplate> dialogs = DialogsWithMenulessMain();
    static const winsys::ResourceSet resources = [] {
        winsys::ResourceSet set = ProgramResources();
        set.dialogs = dialogs;
        return set;
    }();
    return resources;
}

const winsys::ResourceSet& LongMenuTextResources()
{
    static const winsys::ResourceSet resources = [] {
        winsys::ResourceSet set = TestResources();
        // Assignment replaces the whole strings table with the three entries; it does not merge
        // them with the program's strings.
        set.strings = LongStrings;
        return set;
    }();
    return resources;
}

UsingResources::UsingResources(const winsys::ResourceSet& resources)
{
    winsys::UseResources(resources);
}

UsingResources::~UsingResources()
{
    winsys::UseResources(TestResources());
}
