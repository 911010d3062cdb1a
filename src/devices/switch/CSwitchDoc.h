#pragma once

#include "document/CBusItemDoc.h"

#include <array>

class CControlPage;

// A wall switch of up to 12 buttons. Each button has a function (a load mode or one of the
// 32 groups), its load lists, a colour and two engraving lines; the switch has a model
// family, plate and light colours and the options of its family.
class CSwitchDoc : public CBusItemDoc {
public:
    static const CDeviceClass Class;

    explicit CSwitchDoc(CBolvarDoc* bus);

    const CDeviceClass& GetDeviceClass() const override { return Class; }
    QString GetPartNumber() const override;
    // The family's defaults; the reason is not looked at.
    void ResetToModelDefaults(int reason) override;
    bool CopyFrom(const CBusItemDoc* source, bool all) override;
    // Half a page from the current position, which then stands 5215 lower, where a second
    // switch of the page begins.
    void PrintSchedule(CPrintDC& dc, CPrintInfo& info) override;
    bool WriteDxfSchedule(CDxfFile& file, QPoint& position) override;
    bool GetDxfExtent(CDxfRect& extent) const override;
    bool DrawDxf(CDxfFile& file, int x, int y) override;

    static constexpr int kButtons = 12;
    static constexpr int kEngraving1Length = 8;
    static constexpr int kEngraving2Length = 19;

    // The switch families, as m_nSwitchType holds them.
    enum ESwitchType { TypeVq, TypeXj, TypeGpKey, TypeGp, TypeMarvo, TypeWx };

    // Button functions below the groups; 5..36 select group function - 4.
    enum EFunction { OnMode, OffMode, MixMode, Toggle, Maintain, FirstGroupFunction };
    static constexpr int kLastFunction = 36;

    // The faceplate positions of the family and button count, stored and returned; a type
    // outside 0..5 keeps the stored count.
    int UpdatePositionCount();
    // The rows a form lists and a page prints: the positions, doubled for a rocker switch of
    // type 1, never more than the 12 buttons the switch has.
    int GetListedRows() const;
    // The buttons the record holds: the button count, doubled for a rocker switch of type 1,
    // never more than the 12 the switch has.
    int GetButtonsInUse() const;
    // A switch of more rows than this would run off the page as the second of a page.
    static constexpr int kRowsOfASecondSwitch = 8;

    // The texts of button i on the page and in the drawing: its function ("Toggle", a group
    // type's short name), what it switches ("GROUP3", "On:...   Off:..."), its colour name.
    QString GetFunctionText(int i) const;
    QString GetLoadText(int i) const;
    QString GetColorName(int i) const;
    // The riser label; its extent.
    quint32 GetDxfLabel(QString& text) const;

    int m_nButtonCount = 6;
    int m_nPositionCount = 6;
    int m_nSwitchType = 0;
    int m_nPlateColor = 0;
    // 0 green, 1 red.
    int m_nPilotColor = 1;
    int m_nLocatorColor = 0;
    QString m_strGangNumber;
    int m_bBrindolet = 0;
    int m_bRocker = 0;
    int m_bWaterproof = 0;
    int m_bHoseDown = 0;
    int m_bPlateByOthers = 0;
    QString m_strComments;
    QString m_strSerialNumber;
    std::array<int, kButtons> m_nFunction{};
    std::array<QString, kButtons> m_strOnLoads;
    std::array<QString, kButtons> m_strOffLoads;
    std::array<QString, kButtons> m_strButtonName;
    std::array<int, kButtons> m_nButtonColor{};
    std::array<QString, kButtons> m_strEngraving1;
    std::array<QString, kButtons> m_strEngraving2;

protected:
    void WriteRecordFields(CJobArchive& ar) override;
    int RecordEndCode() const override { return 4; }
    bool ReadRecordField(CJobArchive& ar, int code, const QString& value) override;

private:
    void WriteButtons(CJobArchive& ar) const;
    bool ReadButtons(CJobArchive& ar);
    bool ReadButtonField(int button, int code, const QString& value);
    // The positions of the family and button count; a type outside 0..5 keeps the stored count.
    int PositionsOfType() const;
    QString GetColorCodes() const;
    // " PWH", " PIV", " ---", " PST" or " PBK" by plate colour; nothing for another.
    QString GetVqPlateCode() const;
    // The Brindolet key switch beside the plate of the first two families.
    bool HasBrindolet() const { return (m_nSwitchType == TypeVq || m_nSwitchType == TypeXj) && m_bBrindolet != 0; }
    void PrintRows(CControlPage& page, int x, int top) const;
    bool WriteDxfRow(CDxfFile& file, int x, int y, int i);
    bool DrawButtons(CDxfFile& file, int x, int y);
    bool DrawOpening(CDxfFile& file, int x, int y);
    bool DrawKey(CDxfFile& file, int column, int y);
    QString GetXjPartNumber() const;
    QString GetMarvoPartNumber() const;
    // Every button's function and, for a colour of 0 or more, its colour.
    void SetButtons(int function, int color);
};
