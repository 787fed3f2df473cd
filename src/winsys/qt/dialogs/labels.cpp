/*
 * Picks a label's control from the template's geometry first and its order second, relying on the
 * template's controls lining up one to one with the dialog's control records.
 */
#include "winsys/qt/dialogs/labels.h"

#include "winsys/qt/core/records.h"

namespace winsys {

WindowRecord* LabelledControl(const WindowRecord* dialog, std::size_t label)
{
    if (!dialog || !dialog->dialogTemplate)
        return nullptr;
    const auto& templates = dialog->dialogTemplate->controls;
    // Records are matched to templates by index, so a count mismatch gives no answer rather than a
    // wrong control.
    if (templates.size() != dialog->controls.size() || label >= templates.size())
        return nullptr;
    const ControlTemplate& text = templates[label];
    const int bottom = text.y + text.height;
    WindowRecord* below = nullptr;
    int nearest = 0;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const ControlTemplate& other = templates[i];
        // Edges that only touch do not overlap: a label spanning 10 to 50 and a control starting
        // at 50 give 50 < 50, false.
        const bool overlaps = other.x < text.x + text.width && text.x < other.x + other.width;
        const int gap = other.y - bottom;
        if (i == label || !(other.styles & style::TabStop) || !overlaps || gap < 0 ||
            gap > text.height)
            continue;
        // The topmost candidate wins; on a tie the earlier one in template order stays.
        if (!below || other.y < nearest) {
            below = dialog->controls[i];
            nearest = other.y;
        }
    }
    if (below)
        return below;
    for (std::size_t i = label + 1; i < templates.size(); ++i)
        if (templates[i].styles & style::TabStop)
            return dialog->controls[i];
    return nullptr;
}

} // namespace winsys
