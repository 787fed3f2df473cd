#include "winsys/qt/input/mnemonics.h"

namespace winsys {
namespace {
// Each character of text as shown, with whether a mark names it. A mark at
// the very end names nothing and is shown as it is.
template <class Visit> void ForEachShown(const QString& text, Visit visit)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool marked = false;
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            marked = text[i] != u'&';
        }
        if (!visit(text[i], marked))
            return;
    }
}
} // namespace

QChar MnemonicOf(const QString& text)
{
    QChar letter;
    ForEachShown(text, [&](QChar shown, bool marked) {
        if (marked)
            letter = shown.toUpper();
        return !marked;
    });
    return letter;
}

QString WithoutMnemonicMarks(const QString& text)
{
    QString shown;
    ForEachShown(text, [&](QChar character, bool) {
        shown += character;
        return true;
    });
    return shown;
}

} // namespace winsys
