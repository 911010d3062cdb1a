#pragma once

#include "CScriptedPrompt.h"
#include "comm/CDeviceRequests.h"
#include "devices/relay/CRelayDoc.h"
#include "devices/relay/CRelayView.h"
#include "document/CBolvarDoc.h"
#include "platform/ControlId.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

class QComboBox;

// The connection manager's side of a form, recording what the form asks.
class CRecordingRequests : public CDeviceRequests {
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

// A job with relay panels and the relay form of one of them, shown and active, driven by the
// keyboard through its control ids.
class RelayFormFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();

    void SetUp() override;
    void TearDown() override;

    CRelayDoc* Panel(int a) const { return dynamic_cast<CRelayDoc*>(bus.GetItem(a)); }
    // Shows the form of the panel at a, replacing the one shown.
    CRelayView* Open(int a);
    void Close();

    template <typename T = QWidget> T* Control(int id) const { return ControlId::Find<T>(form.get(), id); }
    static int Row(int relay, int column) {
        return CRelayView::kRowBase + CRelayView::kRowStride * relay + column;
    }
    static int Zone(int zone, int column) {
        return CRelayView::kZoneBase + CRelayView::kZoneStride * zone + column;
    }

    void Focus(int id);
    // Replaces a field's text as typed and presses Enter.
    void Type(int id, const QString& text);
    // Picks an entry of a list with the arrow keys, as the user confirms a choice.
    void Choose(int id, int index);
    // The same on a list that has the focus, in the form or in a dialog over it.
    static void Pick(QComboBox* list, int index);
    void Click(int id);
    // The notification as the connection manager posts it, handled before returning.
    void Post(int code, int detail, quint32 key);

    CScriptedPrompt prompt;
    CBolvarDoc bus{prompt};
    CRecordingRequests requests;
    QList<int> treeRefreshes;
    std::unique_ptr<CRelayView> form;
};
