/*
 * Builds the whole dialog in its constructor: the application's window icon beside four fixed
 * lines of text, above an OK button that closes it.
 */
#include "app/CAboutDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Veska"));
    auto* icon = new QLabel(this);
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    auto* texts = new QVBoxLayout;
    for (const char* line : {"Veska Version 2.2 Alpha", "Build 500.01a",
                             "Copyright (C) Quorvel. All rights reserved.", "Quorvel lighting controls"})
        texts->addWidget(new QLabel(QString::fromLatin1(line), this));
    // The row and the text column are made without a parent; addLayout gives them one, so they are
    // freed with the dialog.
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
}
