/*
 * Shows and edits the settings that one scene holds as a whole. One table lays out the rows and a
 * second ties the numbered rows to words of the scene record. SetSceneTable supplies the records
 * and SetScene picks one; both rebuild the lists that depend on the scene and then call
 * RefreshScene, which binds the record, chooses the visible rows and displays them. When a list
 * changes, AfterChange repeats that refresh and then emits Command.
 */
#include "devices/dimmer/CDimmerHeaderWnd.h"

#include <QComboBox>

#include <algorithm>
#include <array>
#include <utility>

namespace {

using Record = CSceneTable::SSceneRecord;
using Setting = CSceneTable::SOutputSetting;

// clang-format off
constexpr std::array<CLayoutTableWnd::SRow, CDimmerHeaderWnd::RowCount> kTable{{
    {2, "Name", 8, 11, 60, 16, 0, 0},
    {5, nullptr, 76, 8, 90, 22, 0, 64},
    {2, "Input Type", 180, 11, 60, 16, 0, 0},
    {7, nullptr, 254, 8, 90, 200, 0, 0},
    {2, "Comments", 348, 11, 60, 16, 0, 0},
    {6, nullptr, 412, 8, 304, 44, 0, 128},
    {2, "Scene Type", 8, 59, 60, 16, 0, 0},
    {7, nullptr, 76, 56, 90, 200, 0, 0},
    {2, "MAX Setting", 165, 59, 70, 16, 0, 0},
    {7, nullptr, 240, 56, 70, 200, 0, 0},
    {2, "Trigger By", 165, 59, 70, 16, 0, 0},
    {7, nullptr, 240, 56, 70, 200, 0, 0},
    {7, nullptr, 174, 56, 76, 200, 0, 0},
    {4, nullptr, 254, 56, 24, 22, 0, 12},
    {4, nullptr, 282, 56, 24, 22, 0, 59},
    {4, nullptr, 310, 56, 24, 22, 0, 59},
    {2, "hrs", 254, 80, 24, 16, 0, 0},
    {2, "min", 282, 80, 24, 16, 0, 0},
    {2, "sec", 310, 80, 24, 16, 0, 0},
    {2, "Fade", 348, 59, 24, 16, 0, 0},
    {4, nullptr, 376, 56, 24, 22, 0, 59},
    {4, nullptr, 404, 56, 24, 22, 0, 59},
    {2, "min", 376, 80, 24, 16, 0, 0},
    {2, "sec", 404, 80, 24, 16, 0, 0},
    {2, "When Schedule Ends", 442, 59, 120, 200, 0, 0},
    {7, nullptr, 570, 56, 80, 200, 0, 0},
    {2, "Freeze Scene", 242, 59, 320, 200, 0, 0},
    {7, nullptr, 570, 56, 80, 200, 0, 0},
    {7, nullptr, 442, 56, 80, 200, 0, 0},
    {7, nullptr, 526, 56, 80, 200, 0, 0},
    {4, nullptr, 610, 56, 50, 22, 0, 100},
    {2, "Output %", 610, 80, 50, 16, 0, 0},
    {4, nullptr, 610, 56, 50, 22, 0, 100},
    {2, "local", 610, 80, 50, 16, 0, 0},
    {4, nullptr, 664, 56, 50, 22, 0, 100},
    {2, "monitor", 664, 80, 50, 16, 0, 0},
    {2, "Minimum", 448, 59, 44, 16, 0, 0},
    {7, nullptr, 494, 56, 70, 200, 0, 0},
    {2, "Tap Jump", 588, 59, 50, 16, 0, 0},
    {7, nullptr, 642, 56, 72, 200, 0, 0},
}};
// clang-format on

// The header word each numbered field shows.
constexpr std::array<std::pair<int, int>, 19> kWords{{
    {CDimmerHeaderWnd::RowInputType, Record::InputType},
    {CDimmerHeaderWnd::RowSceneType, Record::Type},
    {CDimmerHeaderWnd::RowLinkScene, Record::LinkScene},
    {CDimmerHeaderWnd::RowTrigger, Record::Trigger},
    {CDimmerHeaderWnd::RowTimer, Record::Timer},
    {CDimmerHeaderWnd::RowTimerHours, Record::TimerHours},
    {CDimmerHeaderWnd::RowTimerMinutes, Record::TimerMinutes},
    {CDimmerHeaderWnd::RowTimerSeconds, Record::TimerSeconds},
    {CDimmerHeaderWnd::RowFadeMinutes, Record::FadeMinutes},
    {CDimmerHeaderWnd::RowFadeSeconds, Record::FadeSeconds},
    {CDimmerHeaderWnd::RowScheduleEnd, Record::ScheduleEnd},
    {CDimmerHeaderWnd::RowFreezeScene, Record::FreezeScene},
    {CDimmerHeaderWnd::RowInputMode, Record::InputMode},
    {CDimmerHeaderWnd::RowSource, Record::Source},
    {CDimmerHeaderWnd::RowOverrideBand, Record::OverrideBand},
    {CDimmerHeaderWnd::RowLocalPercent, Record::LocalPercent},
    {CDimmerHeaderWnd::RowMonitorPercent, Record::MonitorPercent},
    {CDimmerHeaderWnd::RowMinimum, Record::Minimum},
    {CDimmerHeaderWnd::RowTapJump, Record::TapJump},
}};

// Scene types.
enum {
    // The record's Type word holds these numbers, from 0 for Scene to 9 for LINK, so the order is
    // part of the stored data. IsKnownType and ShowRowsFor also test ranges of them, and the
    // output panes repeat some as constants of their own.
    TypeScene,
    TypeProgram,
    TypeRaise,
    TypeLower,
    TypeFreeze,
    TypeNoAuto,
    TypeRestart,
    TypePair,
    TypeRelay,
    TypeLink
};

// Signals stay blocked until the function returns, so refilling a list is not taken for a choice
// by the user. The value is kept as item data, which AfterChange reads back.
void Fill(QComboBox* list, std::initializer_list<std::pair<const char*, int>> entries) {
    const QSignalBlocker quiet(list);
    list->clear();
    for (const auto& [text, value] : entries)
        list->addItem(QString::fromLatin1(text), value);
}

// Every input type a scene may hold, in the order scenes 5 to 12 offer them; scenes 13 to
// 16 offer "Bus" alone.
constexpr std::array<std::pair<const char*, int>, 5> kInputTypes = {
    {{"N/A", -1}, {"Momentary", 2}, {"Maintain", 0}, {"Toggle", 1}, {"Bus", 3}}};
constexpr int kBusInput = 3;

// ShowRowsFor gives a number outside 0 to 9 the timer list and, if a source is set, possibly the
// override field.
bool IsKnownType(int t) {
    return t >= TypeScene && t <= TypeLink;
}

} // namespace

// Fills the lists that are the same for every scene. Those for scene type, input type and linked
// scenes wait until a scene is set.
CDimmerHeaderWnd::CDimmerHeaderWnd(const QList<int>& photocellChannels, QWidget* parent)
    : CLayoutTableWnd(kTable, parent) {
    Fill(List(RowTrigger), {{"INPUT", 0}, {"RELAY", 1}});
    Fill(List(RowTimer), {{"No Timer", 0}, {"Timer", 1}});
    Fill(List(RowScheduleEnd), {{"OFF OK", 0}, {"NO OFF", 1}});
    Fill(List(RowInputMode), {{"Override", 0}, {"Monitor", 1}});
    // -1 means no source and 0 to 3 are the four inputs. Photocell channels follow with larger
    // numbers, so KeepsUnlisted and ExtraEntryText recognise them by a value above 3.
    Fill(List(RowSource), {{"N/A", -1}, {"In 1", 0}, {"In 2", 1}, {"In 3", 2}, {"In 4", 3}});
    AddChannelEntries(List(RowSource), photocellChannels);
    Fill(List(RowMinimum), {{"Off", 0}, {"=1%", 1}});
    QComboBox* tap = List(RowTapJump);
    Fill(tap, {{"N/A", -1}});
    for (int percent = 1; percent <= 25; ++percent)
        tap->addItem(QStringLiteral("%1%").arg(percent), percent);
}

CSceneTable::SSceneRecord* CDimmerHeaderWnd::Record() const {
    return m_pRecords ? &m_pRecords[m_nScene] : nullptr;
}

// The records are not copied: rows are bound to addresses inside them, so the array must hold
// kSceneCount records and stay in place while this pane uses it.
void CDimmerHeaderWnd::SetSceneTable(CSceneTable::SSceneRecord* records) {
    m_pRecords = records;
    FillSceneLists();
    RefreshScene();
}

void CDimmerHeaderWnd::SetScene(int index) {
    if (index < 0 || index >= CSceneTable::kSceneCount)
        return;
    m_nScene = index;
    FillSceneLists();
    RefreshScene();
}

void CDimmerHeaderWnd::FillSceneLists() {
    const int number = m_nScene + CSceneTable::kFirstSceneNumber;
    QComboBox* type = List(RowSceneType);
    Fill(type, {{"Scene", TypeScene}, {"Program", TypeProgram}});
    // The first six scenes can pair with the scene six numbers higher: index 0 offers "On5Off11"
    // and index 5 "On10Off16". Scenes 11 to 16 offer LINK in that place.
    if (m_nScene < 6)
        type->addItem(QStringLiteral("On%1Off%2").arg(number).arg(number + 6), TypePair);
    else
        type->addItem(QStringLiteral("LINK"), TypeLink);
    for (const auto& [text, value] :
         {std::pair{"Restart", TypeRestart}, std::pair{"No Auto", TypeNoAuto},
          std::pair{"Freeze", TypeFreeze}, std::pair{"Lower", TypeLower}, std::pair{"Raise", TypeRaise}})
        type->addItem(QString::fromLatin1(text), value);

    const CSceneTable::SSceneRecord* record = Record();
    QComboBox* linked = List(RowFreezeScene);
    Fill(linked, {});
    // A LINK scene chooses from scenes 5 to 10, whose own type lists have no LINK entry; other
    // types choose from 5 to 16. The scene itself is left out, so scene 7 gets 11 entries.
    const int last = record && record->anWord[Record::Type] == TypeLink ? 10 : 16;
    for (int scene = CSceneTable::kFirstSceneNumber; scene <= last; ++scene) {
        if (scene != number)
            linked->addItem(QStringLiteral("Scene %1").arg(scene), scene);
    }

    QComboBox* input = List(RowInputType);
    Fill(input, {});
    for (const auto& [text, value] : kInputTypes) {
        if (m_nScene < 8 || value == kBusInput)
            input->addItem(QString::fromLatin1(text), value);
    }
}

// "Raise" scenes take their maximum from a scene, "Lower" scenes follow one.
void CDimmerHeaderWnd::FillLinkList(int type) {
    SetRowText(RowLinkLabel, type == TypeRaise ? QStringLiteral("MAX Setting") : QStringLiteral("Link to"));
    QComboBox* list = List(RowLinkScene);
    // The value -1 reads as "100%" for a Raise scene and as "N/A" for a Lower scene. Refilling
    // drops the current choice, so RefreshScene has to display the fields after this call.
    Fill(list, {{type == TypeRaise ? "100%" : "N/A", -1}});
    for (int scene = 5; scene <= 8; ++scene)
        list->addItem(QStringLiteral("Scene %1").arg(scene), scene);
}

void CDimmerHeaderWnd::BindRecord(CSceneTable::SSceneRecord& record) {
    BindText(RowName, &record.strName);
    BindText(RowComments, &record.strComments);
    for (const auto& [row, word] : kWords)
        BindWord(row, &record.anWord[static_cast<std::size_t>(word)]);
}

void CDimmerHeaderWnd::ShowRowsFor(const CSceneTable::SSceneRecord& record) {
    const int t = record.anWord[Record::Type];
    const auto& outputs = record.aOutput;
    // Modes are numbered as in CDimmerPropWnd: 0 is N/A and 1 is PC.
    const bool allOff = std::all_of(outputs.begin(), outputs.end(),
                                    [](const Setting& s) { return s.anWord[Setting::Mode] == 0; });
    const bool photocell = std::any_of(outputs.begin(), outputs.end(),
                                       [](const Setting& s) { return s.anWord[Setting::Mode] == 1; });
    const bool raiseOrLower = t == TypeRaise || t == TypeLower;
    // Covers types 2 to 5, which are Raise, Lower, Freeze and No Auto, and depends on the order of
    // the enum.
    const bool raiseToNoAuto = t >= TypeRaise && t <= TypeNoAuto;
    const bool timed =
        t == TypeScene || t == TypeNoAuto || t == TypeRestart || t == TypeRelay || !IsKnownType(t);
    const bool timerOn = timed && record.anWord[Record::Timer] != 0;
    // A Program scene with InputMode 0 (Override) and Source 2 ("In 3") shows the percentage
    // field; with Source -1 it does not.
    const bool override = (t == TypeProgram || t == TypeNoAuto || t == TypeRestart || t == TypePair ||
                           t == TypeRelay || !IsKnownType(t)) &&
                          record.anWord[Record::InputMode] == 0 && record.anWord[Record::Source] != -1;
    // These fields lie over the override field at x 610. The two cannot meet, as one needs
    // InputMode 0 and the other a value that is not 0.
    const bool monitor = !raiseToNoAuto && photocell && record.anWord[Record::InputMode] != 0;

    // Flags follow the row order of kTable, so a row added there needs a flag at the same place
    // here. Rows 8 to 12 overlap on the pane: 8 and 9 serve Raise and Lower, 10 and 11 a pair, 12
    // the timed types, and no type belongs to two of these groups.
    const std::array<bool, RowCount> shown{
        true,
        true,
        true,
        true,
        true,
        true,
        true,
        true, // 0..7
        raiseOrLower,
        raiseOrLower, // 8, 9
        t == TypePair,
        t == TypePair, // 10, 11
        timed,
        timerOn,
        timerOn,
        timerOn,
        timerOn,
        timerOn,
        timerOn, // 12..18
        !allOff && t != TypeFreeze,
        !allOff && t != TypeFreeze,
        !allOff && t != TypeFreeze,
        !allOff && t != TypeFreeze,
        !allOff && t != TypeFreeze, // 19..23
        false,
        false, // 24, 25
        t == TypeFreeze || t == TypeLink,
        t == TypeFreeze || t == TypeLink, // 26, 27
        !raiseToNoAuto && photocell,
        !raiseToNoAuto && photocell, // 28, 29
        override,
        override, // 30, 31
        monitor,
        monitor,
        monitor,
        monitor, // 32..35
        t == TypeLower,
        t == TypeLower, // 36, 37
        raiseOrLower,
        raiseOrLower, // 38, 39
    };
    for (int row = 0; row < RowCount; ++row)
        ShowRow(row, shown[static_cast<std::size_t>(row)]);
    if (raiseOrLower)
        FillLinkList(t);
    if (t == TypeFreeze)
        SetRowText(RowFreezeLabel, QStringLiteral("Freeze Scene"));
    else if (t == TypeLink)
        SetRowText(RowFreezeLabel,
                   QStringLiteral("Controlling this Scene is the same as operating contact closure on"));
}

void CDimmerHeaderWnd::RefreshScene() {
    CSceneTable::SSceneRecord* record = Record();
    if (!record)
        return;
    // Binding comes first so the rows refer to the current record. Choosing the rows may rebuild
    // the link list, so the values are displayed last, against the final entries.
    BindRecord(*record);
    ShowRowsFor(*record);
    DisplayAll();
}

// A stored photocell channel the bus no longer lists (a deleted card) stays as it is.
bool CDimmerHeaderWnd::KeepsUnlisted(int row, int value) const {
    return row == RowSource && value > 3;
}

QString CDimmerHeaderWnd::ExtraEntryText(int row, int value) const {
    if (row == RowSource && value > 3)
        return ChannelText(value);
    if (row == RowFreezeScene || row == RowLinkScene)
        return value < 0 ? QStringLiteral("N/A") : QStringLiteral("Scene %1").arg(value);
    // A stored value the scene does not offer still shows by its name.
    if (row == RowInputType) {
        // The search covers the full table, not the filtered list, so a stored 0 in scene 13 is
        // named "Maintain" although that scene lists Bus alone.
        for (const auto& [text, type] : kInputTypes) {
            if (type == value)
                return QString::fromLatin1(text);
        }
    }
    // Scenes 5 to 10 list an On/Off pair in place of LINK, so a stored 9 gets its name here.
    if (row == RowSceneType && value == TypeLink)
        return QStringLiteral("LINK");
    return CLayoutTableWnd::ExtraEntryText(row, value);
}

void CDimmerHeaderWnd::AfterChange(int row) {
    QComboBox* list = List(row);
    if (!list)
        return;
    // Read before RefreshScene, which can empty and refill the link list and so disturb its
    // current entry.
    const int value = list->currentData().toInt();
    RefreshScene();
    emit Command(kRefreshCommand, value);
}
