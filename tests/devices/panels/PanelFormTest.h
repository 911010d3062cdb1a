#pragma once

#include "CMarkCounter.h"
#include "CScriptedPrompt.h"
#include "comm/CDeviceRequests.h"
#include "document/CBolvarDoc.h"
#include "views/CBusItemView.h"

#include <QList>

#include <gtest/gtest.h>

class QComboBox;
class QLineEdit;
class QWidget;

// Stands in for the connection manager: records the keys the forms ask for.
class CRequestLog : public CDeviceRequests {
public:
    bool RequestScan(quint32 key) override {
        scans.append(key);
        return true;
    }
    bool RequestAction(quint32 key) override {
        actions.append(key);
        return true;
    }
    QList<quint32> scans;
    QList<quint32> actions;
};

// A new job with the option lists the panel forms read, a mark counter and a request log.
class PanelFormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CFormLinks Links() { return CFormLinks{nullptr, nullptr, &bus, &requests}; }
    // Shows form as the main window would: in place, filled, active.
    void Show(CBusItemView& form);
    // The user types text into the field and presses Enter.
    static void TypeAndEnter(QLineEdit* edit, const QString& text);
    // The user types text into the field and leaves it.
    static void TypeAndLeave(QLineEdit* edit, const QString& text);
    // The user picks the entry at index and confirms it.
    static void Choose(QComboBox* list, int index);
    static void ChooseText(QComboBox* list, const QString& text);
    static QStringList Entries(const QComboBox* list);

    CScriptedPrompt prompt;
    CBolvarDoc bus{prompt};
    CMarkCounter counter;
    CRequestLog requests;
};
