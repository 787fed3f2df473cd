#pragma once

// Internal: the '&' marks in a label's, button's or menu item's text, read
// one way for the keyboard (which letter the mark names) and for screen
// readers (the text as shown). "&&" is an ampersand, not a mark.

#include <QChar>
#include <QString>

namespace winsys {

// The letter the first mark names, upper-cased; null when nothing is marked.
QChar MnemonicOf(const QString& text);
// The text as shown: each mark dropped, "&&" shown as one '&'.
QString WithoutMnemonicMarks(const QString& text);

} // namespace winsys
