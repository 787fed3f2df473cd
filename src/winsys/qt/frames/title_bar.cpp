/*
 * Draws a window's title bar with the widget style's sub-window title bar control and acts on
 * clicks in it. AddTo makes the bar a child that filters its window's events, so it repaints on
 * title, icon, state and activation changes and follows the window's width. Option builds the
 * style option that painting, hit testing and width measuring all use, folding in the pressed and
 * hovered boxes. A box acts only if the release lands on the box that was pressed; a press
 * elsewhere hands the move to the compositor.
 */
#include "winsys/qt/frames/title_bar.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleOptionTitleBar>
#include <QStylePainter>
#include <QWindow>

namespace winsys {
namespace {

bool DrawsOwnTitleBars()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Room either side of the title, so that it never touches an icon or a box.
constexpr int TitleMargin = 8;

} // namespace

TitleBar::TitleBar(QWidget* window)
    : QWidget(window)
    , minimizeBox(window->windowFlags() & Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("nubexTitleBar"));
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    // The height is the style's title bar metric; the width is the window's now and is kept in
    // step with its later resizes by the event filter.
    setFixedHeight(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    setGeometry(0, 0, window->width(), height());
    window->installEventFilter(this);
}

TitleBar* TitleBar::AddTo(QWidget* window)
{
    if (!DrawsOwnTitleBars())
        return nullptr;
    auto* bar = new TitleBar(window);
    // Qt keeps a frame for a window whose flags ask for a minimise box: the
    // bar holds the boxes, the window only its kind.
    window->setWindowFlags(window->windowType() | Qt::FramelessWindowHint);
    return bar;
}

TitleBar* TitleBar::Of(const QWidget* window)
{
    // AddTo parents the bar to the window, so the first TitleBar among its direct children is the
    // bar.
    if (window)
        for (QObject* child : window->children())
            if (auto* bar = dynamic_cast<TitleBar*>(child))
                return bar;
    return nullptr;
}

QStyleOptionTitleBar TitleBar::Option() const
{
    const QWidget* window = this->window();
    QStyleOptionTitleBar option;
    option.initFrom(this);
    option.rect = rect();
    option.text = window->windowTitle();
    option.icon = window->windowIcon();
    // A close box on every window (what it does is the window's own affair),
    // a minimise box where the window has one, never a maximise box.
    option.titleBarFlags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    option.subControls =
        QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarSysMenu | QStyle::SC_TitleBarCloseButton;
    if (minimizeBox) {
        option.titleBarFlags |= Qt::WindowMinimizeButtonHint;
        option.subControls |= QStyle::SC_TitleBarMinButton;
    }
    option.titleBarState = window->windowState();
    if (window->isActiveWindow()) {
        option.state |= QStyle::State_Active;
        option.titleBarState |= Qt::WindowActive;
    } else {
        option.state &= ~QStyle::State_Active;
    }
    // A pressed box takes precedence over the hovered one and stays sunken even while the mouse is
    // elsewhere.
    const QStyle::SubControl shown = pressed != QStyle::SC_None ? pressed : hovered;
    if (shown != QStyle::SC_None) {
        option.activeSubControls = shown;
        option.state |= pressed != QStyle::SC_None ? QStyle::State_Sunken : QStyle::State_MouseOver;
    }
    return option;
}

int TitleBar::NeededWindowWidth() const
{
    QStyleOptionTitleBar option = Option();
    const QRect label =
        style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, this);
    // Measured in bold, which some styles draw titles in: room enough either way.
    QFont font = this->font();
    font.setBold(true);
    const int title = QFontMetrics(font).horizontalAdvance(option.text);
    // Everything but the label, plus the bold title and its margins: a 300-pixel bar with a
    // 200-pixel label and a 150-pixel title needs 300 - 200 + 150 + 16 = 266.
    return option.rect.width() - label.width() + title + 2 * TitleMargin;
}

QStyle::SubControl TitleBar::BoxAt(const QPoint& position) const
{
    const QStyleOptionTitleBar option = Option();
    const QStyle::SubControl hit =
        style()->hitTestComplexControl(QStyle::CC_TitleBar, &option, position, this);
    switch (hit) {
    case QStyle::SC_TitleBarCloseButton:
    case QStyle::SC_TitleBarMinButton:
        // A hit counts only on a box the option includes, so a window without a minimise box never
        // gets one.
        return option.subControls & hit ? hit : QStyle::SC_None;
    default:
        return QStyle::SC_None;
    }
}

bool TitleBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget()) {
        switch (event->type()) {
        case QEvent::Resize:
            resize(parentWidget()->width(), height());
            break;
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange:
        case QEvent::WindowStateChange:
        case QEvent::ActivationChange:
            update();
            break;
        default:
            break;
        }
    }
    // The window's events are never consumed, only followed.
    return false;
}

void TitleBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.drawComplexControl(QStyle::CC_TitleBar, Option());
}

void TitleBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressed = BoxAt(event->position().toPoint());
    if (pressed != QStyle::SC_None) {
        update();
        return;
    }
    // windowHandle is null until the window has a native window, and then no move starts.
    if (QWindow* handle = window()->windowHandle())
        handle->startSystemMove();
}

void TitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || pressed == QStyle::SC_None)
        return;
    const QStyle::SubControl box = pressed;
    pressed = QStyle::SC_None;
    update();
    // Releasing off the box that was pressed cancels the click.
    if (BoxAt(event->position().toPoint()) != box)
        return;
    if (box == QStyle::SC_TitleBarCloseButton)
        window()->close();
    else if (box == QStyle::SC_TitleBarMinButton)
        window()->setWindowState(window()->windowState() | Qt::WindowMinimized);
}

void TitleBar::mouseMoveEvent(QMouseEvent* event)
{
    const QStyle::SubControl box = BoxAt(event->position().toPoint());
    if (box != hovered) {
        hovered = box;
        update();
    }
}

void TitleBar::leaveEvent(QEvent*)
{
    hovered = QStyle::SC_None;
    update();
}

} // namespace winsys
