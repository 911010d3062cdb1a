#pragma once

#include "devices/groups/CLoadList.h"

#include <QDialog>
#include <QList>

#include <array>

class CMyComboBox;
class QCheckBox;

// The modal "Edit Loads" dialog: loads picked by ticking the boxes of one panel at a time.
// The panel list holds every relay, breaker and dimmer panel; a panel's relays, zones,
// breaker positions, dimmer outputs or scenes show as boxes 2000 + i. OK hands back the whole
// list in normal form in m_strLoads; after Cancel the caller keeps its own list.
//
// Callers set m_strLoads (and m_nMode for the group rule) and call exec(). A bus without
// panels gives its message instead of the window, and exec() answers Rejected.
class CEditLoadsDlg : public QDialog, public CLoadList {
    Q_OBJECT

public:
    enum EControl { IdOk = 1, IdCancel = 2, IdPanelList = 1137, IdFirstBox = 2000 };
    static constexpr int kWidth = 582;
    // One row of two boxes, and the part above and below the boxes.
    static constexpr int kRowHeight = 15;
    static constexpr int kFrameHeight = 101;

    explicit CEditLoadsDlg(CBolvarDoc& bus, QWidget* parent = nullptr);
    ~CEditLoadsDlg() override;

    int exec() override;
    // Remembers the panel shown, merges its boxes into the list and normalises it.
    void accept() override;

    // The boxes of the current panel, laid out from the top.
    void BuildLoadBoxes();
    // The height for the current panel's boxes, then BuildLoadBoxes.
    void RelayoutLoadBoxes();

protected:
    void ReadLoadBoxes() override;

private:
    struct SPanelEntry {
        int address;
        bool breaker;
    };

    void BuildControls();
    // The panel list from the bus; FALSE when it holds no panel.
    bool FillPanelList();
    void ShowPanel(int entry);
    void OnPanelChosen(int entry);
    void OnBoxClicked();
    QString BoxText(int i, bool& enabled) const;

    CMyComboBox* m_pPanelList = nullptr;
    QList<SPanelEntry> m_aPanels;
    std::array<QCheckBox*, kMaxLoads> m_apBoxes{};
};
