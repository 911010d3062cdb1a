#pragma once

#include "devices/controls/ControlRecords.h"
#include "document/CBusItemDoc.h"

// An interface card to another system (PC link, building automation, DMX). Several card
// types must sit at fixed addresses near the top of the bus.
class CInterfaceDoc : public CBusItemDoc {
public:
    static const CDeviceClass Class;

    explicit CInterfaceDoc(CBolvarDoc* bus);

    const CDeviceClass& GetDeviceClass() const override { return Class; }
    QString GetPartNumber() const override;
    bool CopyFrom(const CBusItemDoc* source, bool all) override;
    void PrintSchedule(CPrintDC& dc, CPrintInfo& info) override;
    bool GetDxfExtent(CDxfRect& extent) const override;
    bool DrawDxf(CDxfFile& file, int x, int y) override;
    // The riser label; its extent.
    quint32 FormatDxfLabel(QString& text) const;

    static constexpr int kCardTypes = 14;

    // Stores the card type and its address rule, and moves the card where the rule wants it
    // unless rangeOnly is set. TRUE only when the card moved; a move the rule needs but the
    // bus cannot give is reported when report is set.
    bool SetCardType(int type, bool report, bool rangeOnly);

    // The card type's name, "Interface TBD" for type 0; empty for an unknown type.
    static QString GetTypeName(int cardType);

    QString m_strBoardLocation;
    int m_nCardType = 0;
    QString m_strComments;
    QString m_strDimensions = QStringLiteral("8.4\"H x 8.4\"W x 3.125\"D");
    // 0 flush, 1 surface.
    int m_nMounting = 1;
    // 0 screw cover, 1 hinged lockable, 2 hinged.
    int m_nDoorType = 0;
    // 0 "1", 1 "4", 2 "12", 3 "4X".
    int m_nNema = 0;
    // 0 115K, 1 9600 (the serial PC links).
    int m_nBaudRate = 0;
    QString m_strSerialNumber;
    QString m_strSupplyCircuit;
    // An entry id of the power supply list.
    int m_nSupplyVoltage = 1;

protected:
    void WriteRecordFields(CJobArchive& ar) override;
    int RecordEndCode() const override { return 4; }
    bool ReadRecordField(CJobArchive& ar, int code, const QString& value) override;

private:
    // The enclosure fields the record keeps under the codes both enclosed devices share.
    ControlRecords::SEnclosure Enclosure();
    // How a card type limits the card's address.
    enum class ERule { Unchanged, Fixed126, Fixed124, Top, WholeBus };
    static ERule RuleOf(int type);
    void SetAddressRule(ERule rule);
    bool MoveToFixedAddress(int address, bool report);
    bool MoveToTop(bool report);
    bool MoveOffTop();
    // Moves the card quietly; on success the free-address map is rebuilt and the job modified.
    bool MoveTo(int address);
    bool IsInPanel() const;
};
