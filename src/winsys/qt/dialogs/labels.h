#pragma once

// Internal: which control a label of a dialog template names. One rule for
// the label's mnemonic (the dialog keyboard interface) and for what a screen
// reader is told (the label's buddy).

#include <cstddef>

namespace winsys {

struct WindowRecord;

// The control the label at index label (template order) names: the tab stop
// it stands right above (the nearest one below it, overlapping it sideways,
// at most a label's height away), else the next tab stop after it in
// template order; null when there is none.
WindowRecord* LabelledControl(const WindowRecord* dialog, std::size_t label);

} // namespace winsys
