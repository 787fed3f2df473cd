// The floor for the program's start-up: a bare Qt 6 dialog with the main
// window's controls (a menu bar with four menus, three labelled line edits,
// two buttons in a group box) and nothing else. program_bench.sh starts it
// beside the program.

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle("Bare Qt 6 dialog");
    auto* menus = new QMenuBar(&dialog);
    for (const char* title : { "&Edit", "&Format", "&Options", "&Info" })
        menus->addMenu(title)->addAction("&Item");
    auto* quick = new QGroupBox("Quick change");
    auto* buttons = new QHBoxLayout(quick);
    buttons->addWidget(new QPushButton("+"));
    buttons->addWidget(new QPushButton("-"));
    auto* fields = new QGridLayout;
    fields->addWidget(quick, 0, 1);
    const char* labels[] = { "&Hexadecimal", "&Decimal", "&Binary" };
    for (int i = 0; i < 3; ++i) {
        auto* edit = new QLineEdit;
        auto* label = new QLabel(labels[i]);
        label->setBuddy(edit);
        fields->addWidget(label, 1 + (i / 2) * 2, i % 2);
        fields->addWidget(edit, 2 + (i / 2) * 2, i % 2, 1, i == 2 ? 2 : 1);
    }
    auto* layout = new QVBoxLayout(&dialog);
    layout->setMenuBar(menus);
    layout->addLayout(fields);
    dialog.show();
    return QApplication::exec();
}
