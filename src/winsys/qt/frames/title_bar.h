#pragma once

// Internal: the title bar the program draws itself on Wayland. Qt 6.4's own
// decoration there offers a minimise and a maximise box on every window,
// whatever the window allows, and cuts a title that does not fit between
// its boxes. This bar shows the window's icon and whole title and only the
// boxes the window allows: close, minimise where its flags ask for a
// minimise box, never maximise (the windows are of a fixed size). The widget style draws and places
// it as it draws the title bars of Qt's sub-windows. Pressed outside its boxes, it lets the
// compositor move the window. On X11 the window manager draws the frame, and there is no bar.

#include <QStyle>
#include <QWidget>

class QStyleOptionTitleBar;

namespace winsys {

class TitleBar : public QWidget {
public:
    // The window's width that shows the whole title and every box.
    int NeededWindowWidth() const;

    // Gives window a bar of its own where the program draws its title bars
    // (the window is then frameless); null elsewhere. The bar follows the
    // window's width; the window's content goes below it.
    static TitleBar* AddTo(QWidget* window);
    static TitleBar* Of(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    explicit TitleBar(QWidget* window);
    QStyleOptionTitleBar Option() const;
    QStyle::SubControl BoxAt(const QPoint& position) const;

    const bool minimizeBox;
    QStyle::SubControl pressed = QStyle::SC_None;
    QStyle::SubControl hovered = QStyle::SC_None;
};

} // namespace winsys
