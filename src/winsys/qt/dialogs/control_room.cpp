#include "winsys/qt/dialogs/control_room.h"

#include "winsys/qt/controls/edit_control.h"
#include "winsys/qt/core/records.h"
#include "winsys/qt/frames/fixed_size.h"
#include "winsys/qt/frames/title_bar.h"

#include <QMenuBar>
#include <QStyle>

#include <cmath>

namespace winsys {

namespace {
// The template's geometry of each control and the client width, in pixels,
// as the dialog was first laid out; every widening starts from them.
constexpr const char* TemplateGeometry = "nubexTemplateGeometry";
constexpr const char* TemplateWidth = "nubexTemplateWidth";
constexpr const char* WidthFactor = "nubexWidthFactor";

QRect TemplateRect(QWidget* widget)
{
    if (!widget->property(TemplateGeometry).isValid())
        widget->setProperty(TemplateGeometry, widget->geometry());
    return widget->property(TemplateGeometry).toRect();
}

int TemplateClientWidth(QWidget* client)
{
    if (!client->property(TemplateWidth).isValid())
        client->setProperty(TemplateWidth, client->width());
    return client->property(TemplateWidth).toInt();
}

double CurrentFactor(const QWidget* client)
{
    const QVariant factor = client->property(WidthFactor);
    return factor.isValid() ? factor.toDouble() : 1.0;
}

// Controls a one-line text must not run under: it is drawn over them.
bool BlocksText(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Edit:
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton:
    case ControlKind::Icon:
    case ControlKind::Custom:
        return true;
    default:
        return false;
    }
}

// The room a left-aligned one-line text has before the nearest control to its
// right on its line that it must not run under; 0 when nothing stops it.
int RoomBeside(WindowRecord* dialog, const QRect& text)
{
    int room = 0;
    for (WindowRecord* other : dialog->controls) {
        if (!BlocksText(other->controlKind))
            continue;
        const QRect area = TemplateRect(other->widget);
        const bool sameLine = area.top() < text.bottom() && text.top() < area.bottom();
        if (sameLine && area.left() > text.left()) {
            const int gap = area.left() - text.left();
            room = room == 0 ? gap : std::min(room, gap);
        }
    }
    return room;
}

// The factor the dialog's widths need now: 1 where the template's layout
// is enough.
double NeededFactor(WindowRecord* dialog)
{
    double factor = 1.0;
    // One pixel more than needed, so rounding the new edges cannot take it away.
    const auto need = [&factor](int needed, int room) {
        if (needed > 0 && room > 0)
            factor = std::max(factor, (needed + 1.0) / room);
    };
    for (WindowRecord* control : dialog->controls) {
        const QRect area = TemplateRect(control->widget);
        if (auto* edit = dynamic_cast<EditControl*>(control->widget.data()))
            need(edit->WidthForLongestText(), area.width());
        else if (control->controlKind == ControlKind::LeftText)
            need(control->widget->sizeHint().width(), RoomBeside(dialog, area));
    }
    // The whole title, where the program draws the title bar.
    if (const TitleBar* bar = TitleBar::Of(dialog->widget))
        need(bar->NeededWindowWidth(), TemplateClientWidth(dialog->client));
    return factor;
}

// Lays the dialog out at factor times the template's widths.
void Widen(WindowRecord* dialog, double factor)
{
    const auto scaled = [factor](int x) { return static_cast<int>(std::lround(x * factor)); };
    for (WindowRecord* control : dialog->controls) {
        const QRect area = TemplateRect(control->widget);
        const int left = scaled(area.left());
        control->widget->setGeometry(
            left, area.top(), scaled(area.left() + area.width()) - left, area.height());
    }
    QWidget* client = dialog->client;
    const int width = scaled(TemplateClientWidth(client));
    client->resize(width, client->height());
    if (dialog->menuBar)
        dialog->menuBar->resize(width, dialog->menuBar->height());
    QWidget* frame = dialog->widget;
    FixWindowSize(frame, QSize(width, frame->height()));
    client->setProperty(WidthFactor, factor);
}
} // namespace

void GiveControlsRoom(WindowRecord* dialog)
{
    if (!dialog || !dialog->client || !dialog->widget)
        return;
    TemplateClientWidth(dialog->client);
    for (WindowRecord* control : dialog->controls)
        TemplateRect(control->widget);
    // The width follows what the controls need now: wider for 32 binary
    // digits, back to the template's width when that is enough again.
    const double factor = NeededFactor(dialog);
    if (factor != CurrentFactor(dialog->client))
        Widen(dialog, factor);
}

void SetEditDigits(WindowHandle edit, const char* digits)
{
    auto* control = edit ? dynamic_cast<EditControl*>(edit->widget.data()) : nullptr;
    if (!control)
        return;
    control->SetDigits(QString::fromUtf8(digits ? digits : ""));
    GiveControlsRoom(TopLevelRecord(edit));
}

} // namespace winsys
