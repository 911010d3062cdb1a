#pragma once

#include "devices/controls/ControlRecords.h"
#include "document/CBusItemDoc.h"

#include <array>

// A contact-input device of up to 14 inputs, each switching its own load lists in a mode or
// working one of the 32 groups.
class CContaktDoc : public CBusItemDoc {
public:
    static const CDeviceClass Class;

    explicit CContaktDoc(CBolvarDoc* bus);

    const CDeviceClass& GetDeviceClass() const override { return Class; }
    QString GetPartNumber() const override;
    bool CopyFrom(const CBusItemDoc* source, bool all) override;
    void PrintSchedule(CPrintDC& dc, CPrintInfo& info) override;
    bool WriteDxfSchedule(CDxfFile& file, QPoint& position) override;
    bool GetDxfExtent(CDxfRect& extent) const override;
    bool DrawDxf(CDxfFile& file, int x, int y) override;
    // The riser label; its extent.
    quint32 FormatDxfLabel(QString& text) const;

    static constexpr int kInputs = 14;

    // Input modes below the groups; 5..36 select group mode - 4.
    enum EMode { OnMode, OffMode, MixMode, Toggle, Maintain, FirstGroupMode };
    static constexpr int kLastMode = 36;

    // The input count of the model: 8 for model 0, 6 for model 6, else 14.
    void UpdateInputCount();
    // The mode's name for input i; a group mode gives the short name of the group's type.
    void GetModeName(int i, QString& text) const;
    // What input i switches: its lists, or the group by number.
    void FormatTargets(int i, QString& text) const;

    // The dimension text a model change gives.
    static QString DimensionFor(int model);

    int m_nInputCount = kInputs;
    // The panel whose enclosure houses the device; empty for its own enclosure.
    QString m_strBoardLocation;
    QString m_strComments;
    QString m_strSerialNumber;
    std::array<int, kInputs> m_nInputMode{};
    std::array<QString, kInputs> m_strOnLoads;
    std::array<QString, kInputs> m_strOffLoads;
    std::array<QString, kInputs> m_strInputName;
    QString m_strDimension;
    // An entry id of the power supply list.
    int m_nVoltage = 1;
    // 0 flush, 1 surface.
    int m_nMounting = 1;
    // 0 screw cover, 1 hinged lockable, 2 hinged.
    int m_nDoorType = 0;
    // 0 "1", 1 "4", 2 "12", 3 "4X".
    int m_nNema = 0;
    // Models 5 and 6 are the boards that mount inside a panel.
    int m_nModel = 1;
    QString m_strCircuit;

protected:
    void WriteRecordFields(CJobArchive& ar) override;
    int RecordEndCode() const override { return 4; }
    bool ReadRecordField(CJobArchive& ar, int code, const QString& value) override;

private:
    // The enclosure fields the record keeps under the codes both enclosed devices share.
    ControlRecords::SEnclosure Enclosure();
    bool ReadInputs(CJobArchive& ar);
    bool ReadInputField(int input, int code, const QString& value);
};
