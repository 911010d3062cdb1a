#pragma once

#include "devices/panels/CLoadProperties.h"
#include "document/CBusItemDoc.h"

#include <QMap>
#include <QString>

#include <array>

// A breaker panel of 30 or 42 breaker positions, some of whose breakers the panel's control
// card switches remotely. Positions are numbered 1 to 42 (array index + 1): the odd positions
// form the left column, the even ones the right, so position k and k + 2 sit one above the
// other. The per-position arrays always hold 42 entries; those beyond the panel's count stay
// in memory but are written and printed nowhere.
class CBreakerDoc : public CBusItemDoc {
public:
    static const CDeviceClass Class;

    static constexpr int kPositions = 42;
    static constexpr int kSizeCount = 22;
    static constexpr int kSize30 = 15;
    static constexpr int kSize42 = 21;

    explicit CBreakerDoc(CBolvarDoc* bus);

    const CDeviceClass& GetDeviceClass() const override { return Class; }

    // The word "Breaker"; the panel's outputs build its real part number themselves.
    QString GetPartNumber() const override;
    // The load name of position index (0..41), whichever list is asked for.
    void GetLoadName(bool secondList, int index, QString& text) const override;
    // A whole copy (all set) takes the common head and the load properties as well; a paste
    // onto an existing panel keeps the target's head and load properties.
    bool CopyFrom(const CBusItemDoc* source, bool all) override;
    // Loading recomputes the owner table from the poles read, however the record ended.
    void Serialize(CJobArchive& ar) override;

    // The panel in the job's DXF drawing: its schedule table, its riser block and the block's
    // extent; the labels give their packed size (width low, height high).
    bool WriteDxfSchedule(CDxfFile& file, QPoint& position) override;
    bool GetDxfExtent(CDxfRect& extent) const override;
    bool DrawDxf(CDxfFile& file, int x, int y) override;
    quint32 GetDxfLabel(QString& text) const;
    // "120V/240V", "120V/208V" or "277V/480V"; empty for another voltage.
    QString GetVoltageText() const;

    // Positions per size index: 2, 4, ... 20, 21, 22, ... 42. A size index outside the table
    // counts as the largest panel, as the reader takes it.
    static int PositionCount(int sizeIndex);
    int GetPositionCount() const { return PositionCount(m_nSizeIndex); }

    // Every position covered by a multi-pole breaker gets that breaker's position as owner;
    // every other position owns itself.
    void ComputeSlotOwners();
    // Turns positions firstIndex to 41 (array indexes) into spaces.
    void ClearAmpsFrom(int firstIndex);
    // The panel's breakers by type text ("2P30ARB", "1P20ABB", "Space"), covered positions
    // left out, in byte-wise order of the texts.
    void CountBreakerTypes(QMap<QString, int>& types) const;
    // The NEMA rating as printed and stored: "1", "4", "4X" or "12".
    QString GetEnclosureText() const;

    // "TK5100ZQV CHASSIS" and the codes of voltage, feed, AIC, clock, mounting, NEMA rating
    // and feed orientation.
    void BuildPartNumber(QString& text) const;
    // The one "Breaker Panel Schedule" page.
    void PrintSchedule(CPrintDC& dc, CPrintInfo& info) override;
    // "type=count" in up to three columns of seven from (x, y) down.
    void PrintTypeLegend(CPrintDC& dc, int x, int y, const QMap<QString, int>& types) const;

    // The BREAKERS block after its opening pair, and one BREAKER element of it.
    bool ReadBreakers(CJobArchive& ar);
    bool ReadBreaker(CJobArchive& ar);

    // 0 "120V/240V", 1 "120V/208V", 2 "277V/480V".
    int m_nVoltage = 0;
    // Kept in the file only.
    int m_nSpare = 0;
    // 0 "DTC": the panel houses the clock; 1 "DTC Modem": clock and modem; 2 "Remote".
    int m_nClockOption = 2;
    // kSize30 or kSize42: an index into the position-count table.
    int m_nSizeIndex = kSize42;
    QString m_strComments;
    std::array<int, kPositions> m_anOwner{};
    // 1 a remotely switched breaker ("RB"), 0 a branch breaker ("BB").
    std::array<int, kPositions> m_anRemote{};
    // 0 makes the position a space.
    std::array<int, kPositions> m_anAmps{};
    std::array<int, kPositions> m_anPoles{};
    std::array<QString, kPositions> m_astrZone;
    std::array<QString, kPositions> m_astrLoadName;
    std::array<CLoadProperties, kPositions> m_aLoadProperties;
    // The control card's serial number.
    QString m_strSerialNumber;
    QString m_strDimensions;
    // 0 "1", 1 "4", 2 "4X", 3 "12".
    int m_nNemaRating = 0;
    // 0 "100AMP", 1 "225AMP", 2 "400AMP", 3 "600AMP".
    int m_nFeedCurrent = 1;
    // 0 "MAIN", 1 "MLO", 2 "MLODL".
    int m_nFeedType = 0;
    // Interrupting rating: 0 "14K", 1 "65K".
    int m_nAic = 0;
    // 0 "BOTTOM", 1 "TOP".
    int m_nFeedOrientation = 0;
    // 0 "FM" (flush), 1 "SM" (surface).
    int m_nMounting = 1;
    // The circuit that feeds the panel's power supply.
    QString m_strPowerSupplyCircuit;

protected:
    void WriteRecordFields(CJobArchive& ar) override;
    int RecordEndCode() const override { return 8; }
    bool ReadRecordField(CJobArchive& ar, int code, const QString& value) override;

private:
    void WriteBreaker(CJobArchive& ar, int index) const;
    void ReadSizeValue(const QString& value);
    void ReadNemaText(const QString& value);
    bool WriteDxfRows(CDxfFile& file, int px, int& y);
};
