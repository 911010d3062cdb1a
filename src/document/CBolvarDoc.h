#pragma once

#include "devices/groups/CGroup.h"
#include "document/CLoadReport.h"
#include "document/CRevisionHistory.h"
#include "document/CUndoSnapshots.h"
#include "output/CTextItemList.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <memory>

class CBusItemDoc;
class CDocumentHost;
class CJobArchive;
class CPrintDC;
class CPrintInfo;
class CPrompt;

// The job: every device on the 128-address bus by first address, the 32 groups, the job
// cover page and the revision history. It owns its device documents.
//
// A device pointer handed out (GetItem and the other lookups) is valid only until the next
// Undo, Redo, New, Open, Delete or Paste: whole copies of the job destroy and rewrite device
// objects. Windows keep the address and fetch the device again.
class CBolvarDoc {
public:
    static constexpr int kAddressCount = 128;
    // ID#0 belongs to the clock; every other device starts at ID#1 or above.
    static constexpr int kFirstBusAddress = 1;
    static constexpr int kLcpCount = 64;
    static constexpr int kGroupCount = 32;
    static constexpr int kCoverCount = 23;

    // The cover page strings in the cover page's own order.
    enum ECover {
        CoverJobName,
        CoverStreet,
        CoverCity,
        CoverState,
        CoverZip,
        CoverEngineer,
        CoverEngineerContact,
        CoverEngineerPhone,
        CoverEngineerFax,
        CoverEngineerEmail,
        CoverDate,
        CoverContractor,
        CoverContractorContact,
        CoverContractorPhone,
        CoverContractorFax,
        CoverSitePhone,
        CoverSiteFax,
        CoverOwner,
        CoverOwnerContact,
        CoverOwnerPhone,
        CoverOwnerFax,
        CoverOwnerEmail,
        CoverModem,
    };

    // Written with every save: format version 2.00, low word 0x0409.
    static constexpr int kFileStamp = 33555465;

    explicit CBolvarDoc(CPrompt& prompt);
    ~CBolvarDoc();

    CBolvarDoc(const CBolvarDoc&) = delete;
    CBolvarDoc& operator=(const CBolvarDoc&) = delete;

    CPrompt& Prompt() const { return m_prompt; }

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true);

    // Lookups. Addresses outside 0..127 answer none. The device stays valid until the next
    // Undo, Redo, New, Open, Delete or Paste; fetch it again by address afterwards.
    CBusItemDoc* GetItem(int a) const;
    CBusItemDoc* GetSortedItem(int i) const;
    CBusItemDoc* GetItemCovering(int a) const;
    CBusItemDoc* GetPanelByLcp(int index) const;
    bool IsBusEmpty() const;
    bool IsAddressFree(int a) const { return a >= 0 && a < kAddressCount && m_abFree[a]; }
    bool HasMasterPanel() const;
    bool GetPanelName(int a, QString& name) const;
    // Compares with every relay, breaker and dimmer panel but the one being renamed.
    bool IsPanelNameUnique(const QString& name, const CBusItemDoc* renamed = nullptr) const;
    CBusItemDoc* FindDimmerPanel(const QString& name) const;
    bool FindPartnerDimmerPanel(const QString& name, CBusItemDoc*& last) const;
    void GetDimmerPanelNames(QList<QString>& names) const;
    bool FindContactInputIn(const QString& panelName, int& model) const;
    QString GetStatistics() const;
    QString FormatItemId(int a) const;
    CGroup* GetGroup(int g, bool findFree = false);
    const CGroup* GetGroup(int g) const;
    CGroup* FindGroup(const QString& loads, int kind, int start);
    QString GetLastLoadPanel() const { return m_strLastLoadPanel; }
    void SetLastLoadPanel(const QString& text) { m_strLastLoadPanel = text; }
    bool AreGroupsUnused() const;
    void GetInputDevicesFor(const QString& panelName, QString& text) const;

    // Changes of the item table. Every address is checked against the bus (0..127) and every
    // count against the room behind its address (1..128 - a) before anything is computed
    // with it; a call refused so answers its failure value with the table unchanged.
    //
    // Moves a device of the table to first address a, pushing the devices in the way up in
    // their order; the new address, or -1 with the table unchanged (also for a device the
    // table does not hold).
    int PlaceItem(int a, CBusItemDoc* item);
    // Places a new device (an adder's or a pasted one) as PlaceItem does and hands it to the
    // table; -1 when it does not fit, and the device is dropped.
    int PlaceNewItem(int a, std::unique_ptr<CBusItemDoc> item);
    int MoveItem(int from, int to, bool quiet);
    int ResizeItem(int a, int count);
    int PackAddresses(bool final);
    int FindFreeRange(int start, int n) const;
    int FindFreeAddress(int n) const { return FindFreeRange(1, n); }
    void UpdateFreeAddresses();
    bool DeleteItem(int a);
    void SortItems(int mode);
    int AssignFreeLcpNumber(CBusItemDoc* item);
    // Gives item (when given) the LCP index, then renumbers every device that takes numbers
    // and relabels the load lists once for all renamed panels. -1, or the address of the
    // device that already holds index; an index outside 0..63, or an item that takes no
    // number, answers -1 and changes nothing.
    int AssignLcpNumbers(CBusItemDoc* item, int index);
    bool IsLcpTaken(int index) const { return index >= 0 && index < kLcpCount && m_abLcpUsed[index]; }
    void RenamePanelReferences(const QString& oldLabel, const QString& newLabel);
    static bool RenameInLoadList(QString& list, const QString& oldName, const QString& newName);
    // The photocell channels of the bus, each (address << 8) | channel, in address order.
    QList<int> CollectPhotocellChannels() const;

    // Adding devices: each places a new device of its type at the address, pushing the
    // devices in the way, and refuses sizes and addresses the device cannot take.
    bool AddDTCClock(bool warn);
    bool AddRelayPanel(int a, int loads, int unused = 0);
    bool AddSwitch(int a, int buttons);
    bool AddContactInput(int a, int inputs);
    bool AddPhotocell(int a);
    bool AddInterfaceCard(int a);
    bool AddBreakerPanel(int a, int breakers);
    bool AddDimmerPanel(int a, int loads);
    bool AddThermostatInterface(int a, int thermostats);

    // Enters a device read from a file or built by an adder at entry a, replacing what was
    // there; the device as entered, or none (and the device dropped) for an address outside
    // 0..127.
    CBusItemDoc* EnterItem(int a, std::unique_ptr<CBusItemDoc> item);
    // Removes an entry without a question and without marking the job modified; an address
    // outside 0..127 changes nothing.
    void DiscardItem(int a);
    // TRUE when the item at its first address has a place of its own: at least one address,
    // ending at or before ID#127 and covering no other device's addresses.
    bool HasRoomFor(const CBusItemDoc* item) const;
    void DeleteAllItems();
    void ClearCoverPage();
    void ResetContents();

    // Stores or loads the whole job file.
    CLoadReport Serialize(CJobArchive& ar);

    // Lifecycle: new, open and save, whole copies, undo snapshots and revisions.
    void SetHost(CDocumentHost* host) { m_pHost = host; }
    CDocumentHost* Host() const { return m_pHost; }
    QString GetPathName() const { return m_strPathName; }
    void SetPathName(const QString& path) { m_strPathName = path; }
    // The file name of the path, "Untitled" for a job never saved.
    QString GetTitle() const;
    bool IsLoading() const { return m_bLoading; }

    std::unique_ptr<CBolvarDoc> Clone() const;
    bool CopyFrom(const CBolvarDoc* source);
    void PushUndo(const CBolvarDoc& source) { m_undo.Push(source); }
    // The newest undo step takes in what changed since it was marked, so that a change one
    // part of the program marked and its caller finished is one step.
    void AmendLastStep() { m_undo.Amend(*this); }
    // How often the job was marked modified since it was made: a caller tells by it whether
    // what it called marked the job.
    int GetChangeCount() const { return m_nChangeCount; }
    bool Undo(bool doIt);
    bool Redo(bool doIt);
    // TRUE while Undo or Redo puts a snapshot back and the windows show it: showing it then
    // corrects nothing, so that the job stays as the snapshot holds it.
    bool IsRestoringStep() const { return m_bRestoring; }
    int UndoPosition() const { return m_undo.Position(); }

    void CreateRevision() { m_revisions.Create(m_prompt); }
    // The revision entry offered once per New or Open, on the first change; nothing while a
    // file is being read.
    void OfferRevision();
    bool GetRevision(int i, QString& text) const { return m_revisions.GetEntry(i, text); }
    bool GetRevisionNote(int i, QString& text) const { return m_revisions.GetNote(i, text); }
    void SetRevisionNote(int i, const QString& text) { m_revisions.SetNote(i, text); }

    bool OnNewDocument();
    // Reads the job at path. FALSE when it could not be opened or its header was refused;
    // a file read only in part is kept and reported to the user.
    bool OnOpenDocument(const QString& path);
    // Writes the job to path, or to its ".BUS2" form for a job from an older file; the path
    // actually written becomes the document's path.
    bool OnSaveDocument(const QString& path);
    // TRUE when the job has a file and saving to it replaces no other file, so that a save
    // needs no answer of the user.
    bool CanSaveUnasked() const;
    void OnEditGroups();
    void OnEditTimeSchedule();

    // Printing the job: every device on its pages in address order, switches two to a page,
    // then the group schedule when a group is in use.
    // Numbers every device's pages; the total counts the group schedule as one page.
    int ComputePageNumbers();
    int GetTotalPages() const { return m_nTotalPages; }
    void PrintPage(CPrintDC& dc, CPrintInfo& info);
    // Lays the group schedule out for this device; its page count, 0 with no group in use.
    int CountGroupSchedulePages(CPrintDC& dc);
    void PrintGroupSchedule(CPrintDC& dc, CPrintInfo& info);
    // The rows of one group schedule page from the item start; the index of the first item
    // left for the next page.
    int PrintGroupRows(CPrintDC& dc, int start, bool measureOnly);
    // The row of the group with that index (0..31) at the current position; its height.
    int PrintGroupRow(int group, CPrintDC& dc, bool measureOnly);

    // The riser drawing of the job and the switches' engraving sheets, each to a path the
    // user chooses; failures are reported as "Error writing file.".
    void ExportDxf();
    void ExportEngravingDxf();
    // The job file's name with ".dxf" in place of its extension; "untitled.dxf" unsaved.
    QString GetDxfDefaultName() const;

    std::array<QString, kCoverCount> m_astrCover;
    CRevisionHistory m_revisions;
    int m_nFileStamp = kFileStamp;
    int m_nAutoSave = 1;
    int m_nLabelMode = 1;
    int m_nSortMode = 1;
    int m_nDxfHandle = 0xC2;

private:
    // The devices by first address, owned; and a view of such a table, never owning.
    using ItemTable = std::array<std::unique_ptr<CBusItemDoc>, kAddressCount>;
    using ItemLayout = std::array<CBusItemDoc*, kAddressCount>;

    static bool IsBusAddress(int a) { return a >= 0 && a < kAddressCount; }
    // TRUE when count addresses from a stay on the bus.
    static bool FitsOnBus(int a, int count) {
        return IsBusAddress(a) && count >= 1 && count <= kAddressCount - a;
    }
    CBusItemDoc* ItemAt(int a) const {
        return IsBusAddress(a) ? m_apItems[static_cast<std::size_t>(a)].get() : nullptr;
    }
    ItemLayout Layout() const;
    // Puts every device of the table, and fresh, where layout says; a device layout leaves
    // out is destroyed.
    void Rearrange(const ItemLayout& layout, std::unique_ptr<CBusItemDoc> fresh = nullptr);
    bool PlaceInLayout(int a, CBusItemDoc* item, ItemLayout& layout) const;
    static bool IsPanel(const CBusItemDoc* item);
    static bool TakesLcpNumber(const CBusItemDoc* item);
    void RebuildLcpTable();
    bool RefreshAfterStep();
    bool RefuseAddress(int a, int highest);
    bool RefuseSize(int size, int largest, const QString& message);
    template <typename Doc> Doc* CreateAndPlace(int a, int type, int count);
    bool FinishAdd(CBusItemDoc* item);
    QString SavePathFor(const QString& path) const;
    void DetachForm();
    void DestroyEntry(int a);
    int OwnEntryOf(const CBusItemDoc* item) const;
    static int FindCoveringStart(const ItemLayout& table, int a);
    static int FindFirstInTheWay(const ItemLayout& table, int a, int count);
    int PushUp(ItemLayout& scratch, int c, int p, const CBusItemDoc* item) const;
    static int GetTypeSortRank(int type);
    static bool CompareItemsByType(const CBusItemDoc* x, const CBusItemDoc* y);
    // Old panel label -> new one, applied to each clause by the label it had before.
    using LabelMap = QHash<QString, QString>;
    void RenamePanelReferences(const LabelMap& renames);
    static bool RenameInLoadList(QString& list, const LabelMap& renames);
    void RenumberLcpFromName(CBusItemDoc* item, LabelMap& renames);
    void GiveLcpIndex(CBusItemDoc* item, int index, LabelMap& renames);

    CPrompt& m_prompt;
    bool m_bModified = false;
    int m_nChangeCount = 0;
    ItemTable m_apItems;
    ItemLayout m_apSorted{};
    QString m_strLastLoadPanel;
    std::array<bool, kLcpCount> m_abLcpUsed{};
    std::array<bool, kAddressCount> m_abFree{};
    std::array<CGroup, kGroupCount> m_aGroups;
    CDocumentHost* m_pHost = nullptr;
    QString m_strPathName;
    bool m_bLoading = false;
    bool m_bRestoring = false;
    CUndoSnapshots m_undo;
    // Valid during one printout or preview.
    int m_nTotalPages = 0;
    int m_nStartedPage = 0;
    QList<int> m_anGroupPageStart;
    int m_nGroupPage = 0;
    CTextItemList m_groupText;
};
