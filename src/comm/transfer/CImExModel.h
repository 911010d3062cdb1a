#pragma once

#include <QList>
#include <QtGlobal>

#include <array>
#include <functional>

class CBolvarDoc;
class CBusItemDoc;

// What the upload/download dialog compares and transfers, free of widgets: one word per bus
// address for what the job holds (the document map) and one for what the bus holds (the bus
// map), the list entries built from both, the dialog's state and the walk over the checked
// entries. A map word is module kind × 256 + output count.
class CImExModel {
public:
    static constexpr int kAddresses = 128;
    static constexpr quint16 kNothing = 0xFFFF;
    static constexpr quint16 kFurther = 0xFF00;
    static constexpr quint16 kClockWord = 0x1020;
    // The key of a whole bus, and a module's key from its address.
    static constexpr quint32 kWholeBus = 0xFFFF;
    static quint32 ModuleKey(int address) { return quint32(address) << 8 | 0xFF; }

    enum EMode { ModeRead = 1, ModeWrite = 2 };
    enum EState { StateIdle = 0, StateScanning = 1, StateWriting = 2, StateReading = 3 };
    // An entry's state: both agree (or a read into a free address), a read over something
    // else, a write that the bus cannot take.
    enum EEntryState { EntryTransfer = 1, EntryOther = 3, EntryNoTarget = 4 };
    // What a scan's progress notice at an address means.
    enum EScanNotice { ScanAt, ScanFailed, ScanThrough };

    struct CModuleInfo {
        int nKind = 0;
        int nCount = 0;
    };

    // Both maps start empty: without a job the document map stays so.
    explicit CImExModel(int mode) : m_nMode(mode) {
        m_wDocMap.fill(kNothing);
        m_wBusMap.fill(kNothing);
    }

    int Mode() const { return m_nMode; }
    bool IsWriting() const { return m_nMode == ModeWrite; }

    // From the job; a clock only when the job holds one at ID#0, so that an upload never
    // writes schedules the job does not have.
    void BuildDocMap(const CBolvarDoc* doc);
    // From the session: moduleAt answers the kind (0: nothing) and output count at an address.
    void BuildBusMap(const std::function<CModuleInfo(int address)>& moduleAt);
    void BuildList();
    quint16 DocWord(int a) const { return m_wDocMap[size_t(a)]; }
    quint16 BusWord(int a) const { return m_wBusMap[size_t(a)]; }

    const QList<quint32>& Entries() const { return m_entries; }
    int EntryCount() const { return int(m_entries.size()); }
    // Flips the check mark of a state-1 entry; FALSE and nothing changed for any other.
    bool ToggleEntry(int index);
    void SetChecked(int index, bool checked);

    static int EntryOutputs(quint32 entry) { return int(entry & 0xFF); }
    static int EntryKind(quint32 entry) { return int(entry >> 8 & 0xFF); }
    static int EntryAddress(quint32 entry) { return int(entry >> 16 & 0xFF); }
    static int EntryStateOf(quint32 entry) { return int(entry >> 24 & 0x0F); }
    static bool IsChecked(quint32 entry) { return entry & kChecked; }
    // The addresses of the checked state-1 entries: what a transfer moves, in list order.
    QList<int> CheckedAddresses() const;

    // The next checked state-1 entry from the cursor on: selects it, moves the cursor past it
    // and answers its module key; -1 at the end of the list.
    qint64 NextCheckedEntry();
    void RestartCursor() { m_nCursor = 0; }
    // The entry drawn as the one in transfer; -1 for none.
    int Selection() const { return m_nSelection; }
    void ClearSelection() { m_nSelection = -1; }

    int State() const { return m_nState; }
    void SetState(int state) { m_nState = state; }
    bool IsIdle() const { return m_nState == StateIdle; }
    bool ScanComplete() const { return m_bScanComplete; }
    // The address byte of a scan's progress key: 0xFF a failed scan, 128 and more (a module at
    // the top gives up to 133) the end of one that ran through.
    static EScanNotice ClassifyScanNotice(int address);
    // Records a failed or completed scan.
    void EndScan(bool complete) { m_bScanComplete = complete; }
    // The action button is offered when the list holds more than the clock.
    bool CanActOnOpening() const { return m_entries.size() >= 2; }

private:
    static constexpr quint32 kChecked = 0x80000000u;
    static constexpr quint32 kWriteMode = 0x40000000u;

    static quint16 DocWordOf(const CBusItemDoc& item);
    bool Listed(int a, int& state, quint16& word) const;

    int m_nMode;
    int m_nState = StateIdle;
    bool m_bScanComplete = false;
    int m_nCursor = -1;
    int m_nSelection = -1;
    std::array<quint16, kAddresses> m_wDocMap{};
    std::array<quint16, kAddresses> m_wBusMap{};
    QList<quint32> m_entries;
};
