#pragma once

// The CLIPBOARD selection of the program's X display, read over a short-lived
// connection of its own, so that another program can cost it only bounded
// time and memory: Qt's own clipboard waits 5 s for each step of an owner
// that does not answer, converts every target it lists and assembles an
// incremental (INCR) transfer whole, however long it runs. Here each
// question to the owner has one deadline (3 s) for all its steps, at most a
// bound of bytes is kept and at most a bound of targets is looked at.
// Window-system internal.

#include <QByteArray>

#include <cstddef>
#include <optional>
#include <vector>

namespace winsys {

// Bytes one owner delivered for a target, and the name of their type.
struct SelectionData {
    QByteArray bytes;
    QByteArray type;
};

// The names of the targets the owner lists, at most the first 1024 of them;
// none when nobody owns the selection, the owner refuses or does not answer
// in time, or its answer is not a list of targets.
std::vector<QByteArray> X11SelectionTargets();

// At most maximumBytes bytes of the selection converted to the target (an
// 8-bit property). Nothing when the owner refuses, does not answer in time,
// answers in another format, or sends an incremental transfer that brings
// nothing, or stops or is too slow before maximumBytes or its end; a plain
// reply of no bytes is an empty text. A longer text is cut at maximumBytes:
// the rest of an incremental transfer is taken and dropped until its end or
// the deadline, then abandoned.
std::optional<SelectionData> X11ReadSelection(const QByteArray& target, std::size_t maximumBytes);

} // namespace winsys
