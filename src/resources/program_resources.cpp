// The program's resources as one set: the templates and tables of this
// library, and the image files built into the executable under ":/nubex/".

#include "resources/program_resources.h"

#include "resources/ids.h"
#include "resources/resource_tables.h"

namespace {

// Icon 11 in every form it comes in. Qt's icon, offered two pictures of one
// size, picks the one added last, so the full-colour PNG comes after the
// 16-colour one. The SVG is read only on a scaled screen (more than one
// device pixel to the pixel) where Qt's SVG support is installed.
constexpr winsys::ImageResource Icons[] = {
    { ids::ProgramIcon, ":/nubex/icon-16colours-32.png" },
    { ids::ProgramIcon, ":/nubex/icon.svg" },
    { ids::ProgramIcon, ":/nubex/icon-32.png" },
};

// Monochrome, 118 x 100: black drawing on white.
constexpr winsys::ImageResource Bitmaps[] = {
    { ids::AboutBitmap, ":/nubex/about.png" },
};

} // namespace

const winsys::ResourceSet& ProgramResources()
{
    static const winsys::ResourceSet resources {
        .dialogs = DialogTemplates(),
        .menus = MenuTemplates(),
        .accelerators = AcceleratorTemplates(),
        .strings = StringTable(),
        .icons = Icons,
        .bitmaps = Bitmaps,
    };
    return resources;
}
