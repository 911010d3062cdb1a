#pragma once

#include "TestGrabs.h"
#include "UiDriver.h"

#include "comm/CConnectionDlg.h"
#include "platform/ControlId.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

// The pick of a drop-down list as a user makes it: the arrow keys from its first entry.
inline void PickWithKeys(QComboBox* list, const QString& text) {
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = list->findText(text); i > 0; --i)
        QTest::keyClick(list, Qt::Key_Down);
}

// Typed over what a field holds, as a user selects it all, types and leaves it.
inline void TypeOver(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// Answers the next connection dialog as a user fills it: the tab clicked; on the Ethernet tab
// the address and the port typed over the defaults, on the others the port picked from the
// list; the proposed password kept; then Connect. The dialog is saved as grab for review.
inline void WhenConnectionDialog(int tab, const QString& port, const QString& address = QString(),
                                 const QString& grab = QStringLiteral("connect")) {
    WhenModal([=](QWidget* dialog) {
        auto* tabs = ControlId::Find<QTabBar>(dialog, CConnectionDlg::IdTabs);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        if (tab == CConnectionDlg::TabEthernetCard) {
            TypeOver(ControlId::Find<QLineEdit>(dialog, CConnectionDlg::IdIpAddress), address);
            TypeOver(ControlId::Find<QLineEdit>(dialog, CConnectionDlg::IdRemotePort), port);
        } else {
            PickWithKeys(ControlId::Find<QComboBox>(dialog, CConnectionDlg::IdPortList), port);
        }
        GrabForReview(dialog, grab);
        QTest::mouseClick(ControlId::Find<QPushButton>(dialog, CConnectionDlg::IdConnect), Qt::LeftButton);
    });
}
