#pragma once

#include "devices/panels/CLoadProperties.h"
#include "document/CBusItemDoc.h"

#include <QString>

#include <array>

// A relay panel (lighting control panel): up to 48 relay positions, eight per bus address,
// each switching one load, with the panel's enclosure, clock option and zones.
class CRelayDoc : public CBusItemDoc {
public:
    static const CDeviceClass Class;

    static constexpr int kMaxRelays = 48;
    static constexpr int kMaxZones = 16;
    static constexpr int kModelCount = 8;
    static constexpr int kAddressCountLimit = 6;

    // Relay type codes whose behaviour is fixed; the texts come from the option lists.
    enum ERelayType {
        RelayStandard = 0,
        RelaySoftStart = 1,
        RelayZeroCross = 2,
        RelayScr = 3,
        RelayDoubleThrow = 4,
        RelaySpace = 5,
        RelayTwoPoleNC = 6,
        RelayTwoPoleNO = 7,
        RelayNormallyOpen = 8,
        RelayDoubleThrowContact = 9,
        RelayReed = 128,
        RelayObsoleteDouble = 129,
    };
    enum EClockOption { ClockDtc = 0, ClockDtcModem = 1, ClockRemote = 2 };
    enum EPolarity { PolarityNC = 0, PolarityNO = 1 };
    enum EPanelMode { ModeDiscrete = 0, ModeEightZones = 1, ModeSixteenZones = 2 };

    // The counts of one recount, each over the positions in use that are not paired.
    struct SStatistics {
        int nActive = 0;
        int nSpare = 0;
        int nTotal = 0;
        int nSpaces = 0;
        int nStandard = 0;
        int nSoftStart = 0;
        int nTwoPole = 0;
        int nZeroCross = 0;
        int nDoubleThrow = 0;
        int nSinglePoleNC = 0;
        int nSinglePoleNO = 0;
        int nTwoPolesNC = 0;
        int nTwoPolesNO = 0;
        int nReed = 0;
        int nSpdt = 0;
        int nSpdtc = 0;
        int nBarriers = 0;

        bool operator==(const SStatistics&) const = default;
    };

    explicit CRelayDoc(CBolvarDoc* bus);

    const CDeviceClass& GetDeviceClass() const override { return Class; }
    bool CopyFrom(const CBusItemDoc* source, bool all) override;
    void GetLoadName(bool secondList, int index, QString& text) const override;

    // The panel in the job's DXF drawing: its schedule table, its riser block and the block's
    // extent; the labels give their packed size (width low, height high).
    bool WriteDxfSchedule(CDxfFile& file, QPoint& position) override;
    bool GetDxfExtent(CDxfRect& extent) const override;
    bool DrawDxf(CDxfFile& file, int x, int y) override;
    quint32 GetDxfLabel(QString& text) const;
    quint32 GetMicroPanelLabel(QString& text) const;
    // A model 0 board outside the clock's panel: drawn as a micro panel.
    bool IsMicroPanel() const { return m_nModel == 0 && !IsMasterPanel(); }

    // The relay count the form gives a model; 0 for a model outside 0..7.
    static int GetModelRelayCount(int model);
    // Codes that take their own position and the next one of the column.
    static bool TakesTwoPositions(int type);
    // "120V-N" ... "347V-E" by index 0..5; the two-pole forms "208V-N" ... "480V-E" for
    // indexes 0..3 (a two-pole relay left at 347 V keeps the 347 V labels). Empty outside 0..5.
    static QString GetVoltageText(int index, bool twoPole);

    bool IsMasterPanel() const { return m_nClockOption == ClockDtc || m_nClockOption == ClockDtcModem; }
    bool IsNormallyOpen() const { return m_nPolarity == PolarityNO; }
    // The distance to a relay's neighbour in its column: 1 on the single-column models 5 and 6.
    int GetColumnStep() const;
    // The relay count, limited to the positions the panel has.
    int GetUsedPositions() const;

    // The stored relay type; 5 "Space" for a position outside 0..47.
    int GetRelayType(int position) const;
    // TRUE when the position is the second half of the two-position relay above it in its
    // column. Down a column of two-position relays they pair off from the top: a position
    // that is itself a second half owns nothing.
    bool IsPairedPosition(int position) const;
    // The relay whose values a position shows: the one above it when it is paired.
    int GetOwnerPosition(int position) const;
    QString GetVoltageLabel(int position) const;
    // The option list of this panel's relay types; panels of models 5 to 7 holding the clock
    // have no two-pole relays and use the "_NODPOLES" list when the option file has it.
    QString GetRelayTypeListName() const;
    // The text schedules show for a type: "NC" or "NO" by polarity for type 0, else the
    // entry of the panel's relay type list (empty when the list has none).
    QString GetRelayTypeText(int type) const;
    // Codes 1, 2 and 129 stand for relays no longer made.
    static bool IsObsoleteRelayType(int type);
    // Warns through the job's prompt when type is obsolete; whatever is stored stays.
    void CheckObsoleteRelayType(int type) const;
    // "1", "4", "12" or "4X"; "1" for a rating outside 0..3.
    QString GetNemaText() const;
    // The NEMA rating 0..3 as relay and dimmer panels write it ("1", "4", "12", "4X"), and
    // back: the text trimmed, "4X" in any letter case; another text keeps the rating.
    static QString NemaText(int rating);
    static void ReadNemaText(const QString& value, int& rating);

    // The zone mode the panel really has (0 none, 1 eight zones, 2 sixteen), stored and returned.
    int UpdateZoneMode();
    // The number of zones of the effective zone mode: 0, 8 or 16.
    int GetZoneCount();
    // Recounts m_stats and the barrier flags of the positions in use.
    void ComputeRelayStatistics();
    // The model's standard enclosure, while the panel has no size of the user's own (empty or
    // another model's standard): on adding the panel and within a change of its model or clock.
    void UpdateStandardDimensions();
    // The standard enclosures of the models.
    static const std::array<QString, 8>& StandardDimensions();

    // "Discontinued" for model 0, else the built part number, after a recount.
    QString GetPartNumber() const override;
    void BuildPartNumber(QString& text);
    // The one "Relay Panel Schedule" page.
    void PrintSchedule(CPrintDC& dc, CPrintInfo& info) override;
    // The labels and the counts of the relay kinds present, one line each below the point.
    void PrintTypeLegend(CPrintDC& dc, QPoint& point) const;
    void PrintTypeCounts(CPrintDC& dc, QPoint& point) const;
    // The single pole NC and NO, two poles NC and NO, reed, SPDT and SPDTC counts.
    std::array<int, 7> GetKindCounts() const;

    int m_nRelayCount = 8;
    int m_nModel = 2;
    // 0 "DTC", 1 "DTC Modem": a master panel that holds the clock; 2 "Remote".
    int m_nClockOption = ClockRemote;
    // 0 "Screw Cover", 1 "Hinged, Locking", 2 "Hinged".
    int m_nDoor = 1;
    // 0 "Flush", 1 "Surface".
    int m_nMounting = 1;
    QString m_strComments;
    std::array<QString, kMaxRelays> m_astrLineFeedPanel;
    std::array<QString, kMaxRelays> m_astrLineFeedCircuit;
    // 0 none, else zone 1..16.
    std::array<int, kMaxRelays> m_anZone{};
    std::array<QString, kMaxRelays> m_astrZoneText;
    std::array<int, kMaxRelays> m_anRelayType{};
    // Index into the voltage labels, 0..5.
    std::array<int, kMaxRelays> m_anVoltage{};
    // "SPARE" marks a spare relay.
    std::array<QString, kMaxRelays> m_astrLoadName;
    std::array<CLoadProperties, kMaxRelays> m_aLoadProperties;
    QString m_strDimensions;
    // 0 "1", 1 "4", 2 "12", 3 "4X".
    int m_nNemaRating = 0;
    QString m_strSerialNumber;
    int m_nPolarity = PolarityNC;
    int m_nPanelMode = ModeDiscrete;
    // Derived by UpdateZoneMode.
    int m_nZoneMode = 0;
    // Derived by ComputeRelayStatistics.
    SStatistics m_stats;
    QString m_strPowerSupplyCircuit;
    int m_nSupplyVoltage = 0;
    std::array<QString, kMaxZones> m_astrZoneName;
    // Derived by ComputeRelayStatistics: a barrier between the position and its column
    // neighbour below.
    std::array<bool, kMaxRelays> m_abBarrier{};
    // 1 when the enclosure is ordered without knockouts.
    int m_nNoKnockouts = 0;

protected:
    void WriteRecordFields(CJobArchive& ar) override;
    int RecordEndCode() const override { return 8; }
    bool ReadRecordField(CJobArchive& ar, int code, const QString& value) override;

private:
    void WriteRelays(CJobArchive& ar) const;
    void WriteZones(CJobArchive& ar);
    void ReadPanelField(int code, const QString& value);
    bool ReadRelays(CJobArchive& ar);
    bool ReadRelay(CJobArchive& ar);
    bool ReadZones(CJobArchive& ar);
    void CountRelay(int position);
    bool NeedsBarrier(int position, int next) const;
    bool WriteDxfRows(CDxfFile& file, int px, int& y);
    bool WriteDxfZoneTable(CDxfFile& file, int px, int& y);
    QString GetDxfZoneText(int position) const;
};
