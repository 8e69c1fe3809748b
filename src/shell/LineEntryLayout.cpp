/*
 * Arranges a caller-owned label, box and buttons in a dialog, with the keyboard order box, OK,
 * Cancel. Only Cancel is wired here; what OK does is left to the caller.
 */
#include "shell/LineEntryLayout.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void LayOutLineEntry(QDialog& dialog, QLabel& label, QLineEdit& box, QPushButton& ok, QPushButton& cancel)
{
    // The label's mnemonic moves focus to the box.
    label.setBuddy(&box);
    ok.setDefault(true);
    QObject::connect(&cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    // The stretch pushes both buttons to the right.
    buttons->addStretch();
    buttons->addWidget(&ok);
    buttons->addWidget(&cancel);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(&label);
    layout->addWidget(&box);
    layout->addLayout(buttons);
    QWidget::setTabOrder(&box, &ok);
    QWidget::setTabOrder(&ok, &cancel);
}
