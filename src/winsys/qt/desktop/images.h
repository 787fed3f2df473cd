#pragma once

// Icons and bitmaps of the resource set, and the system's standard icons.

#include <QIcon>
#include <QImage>

namespace winsys {

// Icon text of an icon control ("#32514", "#11") or an icon resource id.
QIcon IconFromText(const char* text);
// Whether the icon text names one of the system's standard icons.
bool IsStandardIcon(const char* text);
QIcon LoadIconResource(int id); // null icon when missing or on Fault::IconLoad
QImage LoadBitmapResource(int id); // null image when missing or on Fault::BitmapLoad

} // namespace winsys
