#pragma once

// Internal: the top-level window that holds a dialog.

#include <QWidget>

class QCloseEvent;

namespace winsys {

// A top-level dialog: its close box sends msg::Close instead of closing.
class DialogFrame : public QWidget {
public:
    DialogFrame(QWidget* owner);

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace winsys
