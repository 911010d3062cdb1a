#pragma once

#include <QString>
#include <QStringList>

#include <array>

class CBolvarDoc;
class CJobArchive;

// One of the job's 32 groups of loads, switched as one by schedules, buttons, inputs and
// photocell triggers that name it by number.
class CGroup {
public:
    CGroup() = default;

    // Group number and every default but the seven further numbers and the loaded flag.
    void Init(int number);
    // Default name, type Maintain and no on loads; the off list is not looked at.
    bool IsDefault() const;
    // Both load lists empty: a group that new sets of loads may take.
    bool IsFree() const { return m_strOnLoads.isEmpty() && m_strOffLoads.isEmpty(); }
    // Everything but the number, the name and the seven further numbers.
    bool CopyFrom(const CGroup* source);

    bool operator==(const CGroup&) const = default;

    // The GROUP record after its number (the bus document reads code 12 itself).
    void Serialize(CJobArchive& ar);

    static QString DefaultName(int number) { return QStringLiteral("GROUP %1").arg(number); }
    // The short name of a group type that button, input and trigger rows print ("M+Timer");
    // empty for a type outside 0..5.
    static QString GetShortTypeName(int type);
    // The type names the dialogs list, by type 0..5.
    static const QStringList& TypeNames();

    // The settings the dialogs show in lists, each as the index of its entry.
    enum EProperty { AutoOn, TimerHours, TimerMinutes, TimerSeconds, BlinkWarning, BlinkUnit, PropertyCount };
    int GetPropertyIndex(EProperty property) const;
    // Stores the setting of the entry chosen; FALSE, with nothing stored, for the entry shown
    // already and for no entry (-1). A blink unit above 1 (seconds, as older files hold it)
    // stays until the choice is minutes.
    bool SetPropertyIndex(EProperty property, int index);

    // The Group Properties dialog through the job's windows: stores every field the user
    // changed, then marks the job once. TRUE when something was stored.
    bool EditProperties(CBolvarDoc& bus);

    int m_nNumber = 0;
    int m_nType = 0;
    QString m_strOnLoads;
    QString m_strOffLoads;
    QString m_strName;
    int m_bAutoOn = 1;
    int m_nTimerHours = 2;
    int m_nTimerMinutes = 0;
    int m_nTimerSeconds = 0;
    std::array<int, 7> m_nExtra{};
    int m_nBlinkWarning = 5;
    int m_nBlinkUnit = 0;
    bool m_bLoaded = false;

private:
    void Store(CJobArchive& ar);
    void Load(CJobArchive& ar);
};

// What the Group Properties dialog shows and hands back: the type decides which lists show;
// an index of -1 selects no entry.
struct CGroupProperties {
    int nType = 0;
    QString strName;
    std::array<int, CGroup::PropertyCount> anIndex{-1, -1, -1, -1, -1, -1};
};
