#pragma once

#include "document/CBusItemDoc.h"

#include <QList>

#include <array>

class CControlPage;

// A photocell input card or slider station: up to three light sensors (or two sliders) and
// 14 triggers, each watching one input and switching a group or load lists of its own.
class CPhotoDoc : public CBusItemDoc {
public:
    static const CDeviceClass Class;

    explicit CPhotoDoc(CBolvarDoc* bus);

    const CDeviceClass& GetDeviceClass() const override { return Class; }
    QString GetPartNumber() const override;
    // The card type's label ("LQC3", "SS 2ZRN"); the name for a type outside the table.
    QString GetDefaultName() const override;
    // Reason 1, a change of card type: the kinds, triggers in use and trigger inputs and
    // functions that the card type fixes.
    void ResetToModelDefaults(int reason) override;
    bool CopyFrom(const CBusItemDoc* source, bool all) override;
    void PrintSchedule(CPrintDC& dc, CPrintInfo& info) override;
    bool GetDxfExtent(CDxfRect& extent) const override;
    bool DrawDxf(CDxfFile& file, int x, int y) override;
    // The card's riser label; its extent.
    quint32 FormatDxfLabel(QString& text) const;

    static constexpr int kTriggers = 14;
    static constexpr int kCells = 3;

    enum ECardType { CardLqc1, CardUqli, CardKtad, CardLqc3, CardSlider1, CardSlider2, CardOutdoor };
    // Photocell kinds: 0 interior, 1 exterior, 2 or more none fitted.
    enum ECellKind { CellInterior, CellExterior, CellNone };
    // Trigger functions 3..34 select group function - 2; 100 is a slider station's own.
    static constexpr int kFirstGroupFunction = 3;
    static constexpr int kLastGroupFunction = 34;
    static constexpr int kSliderFunction = 100;

    QString BuildCardPartNumber() const;
    QString BuildSliderPartNumber() const;
    // "GROUP%u" for a group function, else the trigger's on list.
    void GetTriggerTargetText(int i, QString& text) const;
    // TRUE when the board sits in a panel rather than an enclosure of its own.
    bool IsNonStandardMount() const;
    bool IsSliderStation() const { return m_nCardType == CardSlider1 || m_nCardType == CardSlider2; }

    int m_nTriggerCount = kTriggers;
    QString m_strBoardLocation = QStringLiteral("SM NE1");
    QString m_strComments;
    // Copied with the card, never stored in the job file.
    QString m_strSerialNumber;
    std::array<QString, kCells> m_strCellName;
    std::array<int, kCells> m_nCellType{};
    std::array<QString, kCells> m_strCellLocation;
    // 0 is the card with one photocell input; every other type has three.
    int m_nCardType = CardLqc3;
    int m_nPlateColor = 0;
    int m_nTriggersUsed = 1;
    std::array<int, kTriggers> m_nFunction{};
    std::array<QString, kTriggers> m_strOnLoads;
    std::array<QString, kTriggers> m_strOffLoads;
    std::array<QString, kTriggers> m_strTriggerName;
    // 0..2 analog 1..3, 3..6 digital 1..4.
    std::array<int, kTriggers> m_nInput{};
    // 0 the five-second test delay, else minutes.
    std::array<int, kTriggers> m_nDelay{};
    // 0 acts when the level falls below m_nLevel, 1 when it rises above it.
    std::array<int, kTriggers> m_nDirection{};
    std::array<int, kTriggers> m_nLevel{};
    std::array<int, kTriggers> m_nOffLevel{};

protected:
    void WriteRecordFields(CJobArchive& ar) override;
    int RecordEndCode() const override { return 4; }
    bool ReadRecordField(CJobArchive& ar, int code, const QString& value) override;

private:
    // The page's trigger rows from the baseline y; y ends where a further row would stand.
    void PrintTriggers(CControlPage& page, int& y) const;
    void PrintTrigger(CControlPage& page, int y, int t) const;
    void PrintCellList(CControlPage& page, int q) const;
    // The input the page shows for trigger t: its own when the card type has it, else analog 1.
    int GetPrintedInput(int t) const;
    // The photocells the riser block shows, in order, and the label of photocell k.
    QList<int> GetDrawnCells() const;
    quint32 FormatCellLabel(int k, QString& text) const;
    void WriteTriggers(CJobArchive& ar) const;
    bool ReadTriggers(CJobArchive& ar);
    bool ReadTriggerField(int trigger, int code, const QString& value);
    bool ReadCellField(int code, const QString& value);
    // Triggers 11..14 on the four digital inputs; a function of 0 or more for them as well.
    void SetDigitalTriggers(int function);
    void DropSliderFunctions();
};
