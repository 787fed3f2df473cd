/*
 * Ties each WindowRecord to its widget through a dynamic Qt property holding a raw pointer. It
 * also walks up widget parents or record parents to find the nearest record or the top-level one.
 */
#include "winsys/qt/core/records.h"

#include <QVariant>

namespace winsys {

namespace {
constexpr const char* RecordProperty = "nubexWindowRecord";
} // namespace

WindowRecord* RecordOf(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    // A widget without the property gives an invalid QVariant, whose void* value is null, so the
    // result is null.
    return static_cast<WindowRecord*>(widget->property(RecordProperty).value<void*>());
}

void AttachRecord(QWidget* widget, WindowRecord* record)
{
    widget->setProperty(RecordProperty, QVariant::fromValue(static_cast<void*>(record)));
}

WindowRecord* NearestRecord(QWidget* widget)
{
    for (; widget; widget = widget->parentWidget())
        if (WindowRecord* record = RecordOf(widget))
            return record;
    return nullptr;
}

WindowRecord* TopLevelRecord(WindowRecord* record)
{
    // The walk stops at the first dialog or at a parentless record; for a control inside a dialog,
    // this returns the dialog.
    while (record && record->kind != RecordKind::Dialog && record->parent)
        record = record->parent;
    return record;
}

} // namespace winsys
