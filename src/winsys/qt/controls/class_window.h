#pragma once

// Internal: the window of a registered class, painted by its procedure.

#include <QWidget>

class QPainter;

namespace winsys {

struct WindowRecord;

// A window of a registered class: painting and destruction go to its procedure.
class ClassWindow : public QWidget {
public:
    explicit ClassWindow(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The paint context of the ClassWindow being painted (valid inside msg::Paint).
QPainter* CurrentPainter(WindowRecord* record);
void SetCurrentPainter(WindowRecord* record, QPainter* painter);

} // namespace winsys
