#pragma once

#include "devices/dimmer/CSceneTable.h"
#include "devices/panels/CLoadProperties.h"
#include "document/CBusItemDoc.h"

#include <QString>

#include <array>
#include <vector>

class CSchedulePage;

// A dimmer panel: one output board of 4 or 8 outputs with four local inputs, its enclosure
// and power-supply data, and the scenes that drive its outputs. Every per-output field has
// 8 entries whatever the output count.
class CDimmerDoc : public CBusItemDoc {
public:
    static const CDeviceClass Class;

    static constexpr int kMaxOutputs = 8;
    static constexpr int kInputCount = 4;
    static constexpr int kPartCounterCount = 23;
    static constexpr int kMaxAddressCount = 6;

    // Boards 0 and 2 have 4 outputs, 1 and 3 have 8; 0 and 1 dim them, 2 and 3 switch them.
    // Form texts "Lumo 04", "Lumo 08", "Lumex 04", "Lumex 08".
    enum EBoardType { BoardDimmer4 = 0, BoardDimmer8 = 1, BoardRelay4 = 2, BoardRelay8 = 3 };
    // 0 "DTC" (the panel holds the clock), 1 "DTC Modem", 2 "Remote".
    enum EClockOption { ClockDtc = 0, ClockDtcModem = 1, ClockRemote = 2 };
    enum EMounting { MountingFlush = 0, MountingSurface = 1 };
    enum EPolarity { PolarityNC = 0, PolarityNO = 1 };
    // The relay type that leaves a position empty.
    static constexpr int kSpaceType = 5;

    explicit CDimmerDoc(CBolvarDoc* bus);

    const CDeviceClass& GetDeviceClass() const override { return Class; }
    // Copies every panel field, the address count and the scenes. A whole copy (all set:
    // undo snapshots) also takes the load properties, input types and input comments; a
    // paste onto an existing panel keeps the target's own.
    bool CopyFrom(const CBusItemDoc* source, bool all) override;
    // First list: the load name of output 0..7 (any other index gives an empty text).
    // Second list: the name of scene record 0..15.
    void GetLoadName(bool secondList, int index, QString& text) const override;
    // After a complete read the scenes take the outputs' kinds.
    void Serialize(CJobArchive& ar) override;

    // The panel in the job's DXF drawing: its schedule table, its riser block and the block's
    // extent; the labels give their packed size (width low, height high).
    bool WriteDxfSchedule(CDxfFile& file, QPoint& position) override;
    bool GetDxfExtent(CDxfRect& extent) const override;
    bool DrawDxf(CDxfFile& file, int x, int y) override;
    quint32 GetDxfLabel(QString& text) const;
    quint32 GetMicroPanelLabel(QString& text) const;

    bool HasFourOutputBoard() const { return m_nBoardType == BoardDimmer4 || m_nBoardType == BoardRelay4; }
    bool HasEightOutputBoard() const { return m_nBoardType == BoardDimmer8 || m_nBoardType == BoardRelay8; }
    bool IsEmergencyEnclosure() const { return m_nEmergencyEnclosure == 1; }
    // The board's standard enclosure, while the panel has no size of the user's own (empty or
    // another board's standard): on adding the panel and within a change of its board or clock.
    void UpdateStandardDimensions();

    // Gives the physical outputs the kind of a board type (dimmer or relay) in the panel and
    // in every scene; a code that names no board changes nothing. The caller stores the type.
    void SetBoardType(int boardType);
    // Brings the scenes' output kinds in line with the panel's: outputs without a physical
    // channel are relays, and a kind the panel does not know becomes a dimmer.
    void AlignSceneOutputKinds();

    // The relay type of an output; "Space" outside 0..7.
    int GetRelayType(int output) const;
    // TRUE for the second position of a two-position relay on the output before it.
    bool IsSecondPole(int output) const;
    // The output whose type, voltage, zone text and load name a position shows.
    int GetOwnerOutput(int output) const { return IsSecondPole(output) ? output - 1 : output; }
    // "120V-N" ... "347V-E" by the owner's voltage index; "208V-N" ... "480V-E" for a
    // two-pole owner (a two-pole relay left at 347 V keeps the 347 V labels). Empty for an
    // index outside 0..5.
    QString GetVoltageLabel(int output) const;
    // "120V Normal" ... "347V Emergency"; empty for an index outside 0..5.
    QString GetSupplyVoltageText() const;
    // "1", "4", "12" or "4X"; "1" for a rating outside 0..3.
    QString GetNemaText() const;

    // The first 4-output dimmer panel by bus address mounted in this 8-output board's
    // enclosure (its partner name equals this panel's name, ignoring case); none for a
    // 4-output board or without a bus.
    CDimmerDoc* GetPartnerBoard() const;
    bool FindPartnerBoard() const { return GetPartnerBoard() != nullptr; }
    // Outputs 5 to 8 hold no relay of their own on a 4-output board, nor on an 8-output
    // board whose enclosure houses a 4-output board: their type stays "Space".
    bool HoldsNoRelay(int output) const {
        return output >= CSceneTable::kPhysicalOutputs && (HasFourOutputBoard() || FindPartnerBoard());
    }

    // The part counters, by their index in m_anPartCounter.
    enum ECounter {
        CountActive,
        CountSpare,
        CountTotal,
        CountSpaces,
        CountStandard,
        CountSoftStart,
        CountTwoPole,
        CountZeroCross,
        CountDoubleThrow,
        CountSinglePoleNC,
        CountSinglePoleNO,
        CountTwoPolesNC,
        CountTwoPolesNO,
        CountReed,
        CountObsoleteDouble,
        CountSpdt,
        CountSpdtc,
        CountBarriers,
        CountInputsSliTz,
        CountInputsSliZt,
        CountInputs3wiTz,
        CountActiveDimmers,
        CountActiveRelays,
    };
    using PartCounters = std::array<int, kPartCounterCount>;

    // Counts outputs 0 to n - 1 and sets their barrier flags.
    PartCounters CountOutputs(int n);
    // The panel's counters; an 8-output board with a 4-output board in its enclosure counts
    // the first four outputs of both.
    void RecountParts();
    // The part number, after a recount.
    QString GetPartNumber() const override;
    // One page, or two when the scene list does not fit on the first.
    int GetPageCount() const override;
    // The "Dimmer Panel Schedule" or "Relay Panel Schedule" page, and the rest of the scene
    // list on a second page.
    void PrintSchedule(CPrintDC& dc, CPrintInfo& info) override;

    int m_nOutputCount = kMaxOutputs;
    int m_nBoardType = BoardDimmer4;
    int m_nClockOption = ClockRemote;
    // 0 to 2 ("SC", "HL", "HD"); kept and saved.
    int m_nDoor = 0;
    int m_nMounting = MountingSurface;
    QString m_strComments;
    std::array<QString, kMaxOutputs> m_astrLineFeedPanel;
    std::array<QString, kMaxOutputs> m_astrLineFeedCircuit;
    // CSceneTable::EKind: 0 dimmer, 1 HID, 2 relay.
    std::array<int, kMaxOutputs> m_anOutputKind{};
    std::array<QString, kMaxOutputs> m_astrZoneText;
    std::array<int, kMaxOutputs> m_anRelayType{};
    // Index into the voltage labels, 0..5.
    std::array<int, kMaxOutputs> m_anVoltage{};
    // "SPARE" marks a spare output.
    std::array<QString, kMaxOutputs> m_astrLoadName;
    std::array<CLoadProperties, kMaxOutputs> m_aLoadProperties;
    QString m_strDimensions;
    // 0 "1", 1 "4", 2 "12", 3 "4X".
    int m_nNemaRating = 0;
    // 1 for an emergency enclosure; any other value means none.
    int m_nEmergencyEnclosure = 0;
    // For a 4-output board: the 8-output panel in whose enclosure it is mounted.
    QString m_strPartnerName;
    QString m_strSerialNumber;
    int m_nPolarity = PolarityNC;
    // 0 "Discrete", 1 "8 Zone", 2 "16 Zone"; kept and saved.
    int m_nPanelMode = 0;
    QString m_strPowerSupplyCircuit;
    int m_nSupplyVoltage = 0;
    // Derived by the part recount: a voltage barrier between output i and output i + 1.
    std::array<bool, kMaxOutputs> m_abBarrier{};
    // Ids of the "DIMMER_INPUT" option list; -1 none.
    std::array<int, kInputCount> m_anInputType{};
    std::array<QString, kInputCount> m_astrInputComment;
    CSceneTable m_sceneTable;
    // Derived by the part recount.
    std::array<int, kPartCounterCount> m_anPartCounter{};

protected:
    void WriteRecordFields(CJobArchive& ar) override;
    int RecordEndCode() const override { return 8; }
    bool ReadRecordField(CJobArchive& ar, int code, const QString& value) override;

private:
    // A line of the printed scene list: a scene with loads, or a run of scenes without.
    struct SSceneLine {
        int nFirst;
        int nLast;
        bool bLoads;
    };
    std::vector<SSceneLine> GetSceneLines() const;
    // The index of the first scene line that goes on the second page.
    int GetSceneSplit(const std::vector<SSceneLine>& lines) const;
    void CountOutput(int output, PartCounters& counters) const;
    bool NeedsBarrier(int output) const;
    void PrintFirstPage(CSchedulePage& page, int x0, int y0);
    void PrintSecondPage(CSchedulePage& page, int x0, int y0);
    void PrintSceneLines(CSchedulePage& page, const std::vector<SSceneLine>& lines, int first, int end,
                         int y);
    void PrintScene(CSchedulePage& page, int record, int y) const;
    QString GetSceneTypeText(int record) const;
    QString GetSceneInputText(int record) const;
    QString GetOutputText(int record, int output) const;
    QString GetBoardWord() const;
    bool ReadPanelField(int code, const QString& value);
    void WriteOutputs(CJobArchive& ar) const;
    bool ReadOutputs(CJobArchive& ar);
    bool ReadOutputField(int output, int code, const QString& value);
    bool WriteDxfRows(CDxfFile& file, int px, int& y);
};

// Adds the counters of other into sum and copies the sum into out.
void AddTotals(CDimmerDoc::PartCounters& sum, CDimmerDoc::PartCounters& out,
               const CDimmerDoc::PartCounters& other);
