/*
 * Shows and edits one output of a scene, with fields that depend on the output's kind and mode.
 * UpdateForSceneMode fills the mode list for the scene type and calls RefreshFields, which binds
 * the setting's words to rows, settles the mode, picks labels and visible rows, and displays the
 * values. A change of mode resets the other fields to defaults and emits Command, so that the
 * strip can update a bound partner, before this column refreshes itself. The methods work on the
 * setting directly through m_pSetting and keep no copy of its words.
 */
#include "devices/dimmer/CDimmerPropWnd.h"

#include <QComboBox>

#include <array>
#include <utility>

namespace {

using Setting = CSceneTable::SOutputSetting;

// clang-format off
constexpr std::array<CLayoutTableWnd::SRow, CDimmerPropWnd::RowCount> kTable{{
    {3, nullptr, 4, 4, 20, 20, 0, 0},
    {7, nullptr, 25, 4, 59, 200, 0, 0},
    {4, nullptr, 4, 32, 80, 20, 0, 100},
    {1, "Photo Cell", 4, 32, 80, 16, 0, 0},
    {7, nullptr, 4, 48, 80, 200, 0, 0},
    {1, "Fade Up", 4, 80, 80, 16, 0, 0},
    {4, nullptr, 4, 96, 32, 20, 0, 59},
    {1, "min", 4, 116, 32, 16, 0, 0},
    {4, nullptr, 52, 96, 32, 20, 0, 59},
    {1, "sec", 52, 116, 32, 16, 0, 0},
    {1, "Fade Down", 4, 152, 80, 16, 0, 0},
    {4, nullptr, 4, 168, 32, 20, 0, 59},
    {1, "min", 4, 188, 32, 16, 0, 0},
    {4, nullptr, 52, 168, 32, 20, 0, 59},
    {1, "sec", 52, 188, 32, 16, 0, 0},
    {1, "Since Off", 4, 204, 80, 16, 0, 0},
    {1, "Start", 4, 224, 80, 16, 0, 0},
    {4, nullptr, 4, 240, 80, 20, 0, 1000},
    {1, "Mid", 4, 272, 80, 16, 0, 0},
    {4, nullptr, 4, 288, 80, 20, 0, 1000},
    {7, nullptr, 4, 320, 80, 200, 0, 0},
    {4, nullptr, 4, 344, 80, 20, 0, 1000},
    {1, "Must On @", 4, 376, 80, 16, 0, 0},
    {4, nullptr, 4, 392, 80, 20, 0, 1000},
    {1, "Time from off", 4, 424, 80, 16, 0, 0},
    {4, nullptr, 4, 442, 32, 20, 0, 59},
    {1, "min", 4, 460, 32, 16, 0, 0},
    {4, nullptr, 52, 442, 32, 20, 0, 59},
    {1, "sec", 52, 460, 32, 16, 0, 0},
    {0, nullptr, 4, 32, 80, 68, 0, 0},
    {1, nullptr, 4, 112, 80, 16, 0, 0},
    {4, nullptr, 4, 130, 80, 20, 0, 1000},
    {4, nullptr, 4, 152, 80, 20, 0, 1000},
    {1, nullptr, 4, 174, 80, 16, 0, 0},
    {4, nullptr, 4, 192, 80, 20, 0, 1000},
    {4, nullptr, 4, 212, 80, 20, 0, 1000},
    {1, "Ignore Scene OFF on", 4, 344, 80, 32, 0, 0},
    {7, nullptr, 4, 378, 80, 200, 0, 0},
}};
// clang-format on

constexpr std::array<std::pair<int, int>, 19> kWords{{
    {CDimmerPropWnd::RowMode, Setting::Mode},
    {CDimmerPropWnd::RowLevel, Setting::Level},
    {CDimmerPropWnd::RowSource, Setting::Source},
    {CDimmerPropWnd::RowFadeUpMinutes, Setting::FadeUpMinutes},
    {CDimmerPropWnd::RowFadeUpSeconds, Setting::FadeUpSeconds},
    {CDimmerPropWnd::RowFadeDownMinutes, Setting::FadeDownMinutes},
    {CDimmerPropWnd::RowFadeDownSeconds, Setting::FadeDownSeconds},
    {CDimmerPropWnd::RowCurveStart, Setting::CurveStart},
    {CDimmerPropWnd::RowCurveMiddle, Setting::CurveMiddle},
    {CDimmerPropWnd::RowEndAction, Setting::EndAction},
    {CDimmerPropWnd::RowCurveEnd, Setting::CurveEnd},
    {CDimmerPropWnd::RowMustOn, Setting::MustOn},
    {CDimmerPropWnd::RowOffMinutes, Setting::OffMinutes},
    {CDimmerPropWnd::RowOffSeconds, Setting::OffSeconds},
    {CDimmerPropWnd::RowFirstFrom, Setting::FirstFrom},
    {CDimmerPropWnd::RowFirstTo, Setting::FirstTo},
    {CDimmerPropWnd::RowSecondFrom, Setting::SecondFrom},
    {CDimmerPropWnd::RowSecondTo, Setting::SecondTo},
    {CDimmerPropWnd::RowIgnored, Setting::IgnoredOutput},
}};

// When each row shows: photocell rows for "PC" and "PC-Bind", the curve's middle and end and
// the time from off for dimmer and HID outputs only, the binding rows for a bound output.
enum EShown {
    // RefreshFields evaluates these conditions, and kShown assigns one to each row in the order of
    // kTable, so a row added to one table needs its entry in the other. WithRelayPhotocell is met
    // by PC alone, whereas the plain photocell conditions include PC-Bind.
    Always,
    WithValue,
    WithPhotocell,
    WithRelayPhotocell,
    WithDimmerPhotocell,
    WithDimmerPhotocellOrBound,
    WhenBound
};
// clang-format off
constexpr std::array<EShown, CDimmerPropWnd::RowCount> kShown{
    Always, Always, WithValue,                                                     // 0..2
    WithPhotocell, WithPhotocell, WithPhotocell, WithPhotocell, WithPhotocell,     // 3..7
    WithPhotocell, WithPhotocell, WithPhotocell, WithPhotocell, WithPhotocell,     // 8..12
    WithPhotocell, WithPhotocell, WithRelayPhotocell, WithPhotocell,               // 13..16
    WithPhotocell, WithDimmerPhotocell, WithDimmerPhotocell,                       // 17..19
    WithDimmerPhotocellOrBound, WithDimmerPhotocell, WithPhotocell, WithPhotocell, // 20..23
    WithDimmerPhotocell, WithDimmerPhotocell, WithDimmerPhotocell,                 // 24..26
    WithDimmerPhotocell, WithDimmerPhotocell,                                      // 27, 28
    WhenBound, WhenBound, WhenBound, WhenBound, WhenBound, WhenBound, WhenBound,   // 29..35
    WhenBound, WhenBound,                                                          // 36, 37
};
// clang-format on

enum { ModeNone, ModePhotocell, ModeValue, ModeRaise, ModeLower, ModeOn, ModeOff, ModeBind, ModeBound };
// Scene types as CDimmerHeaderWnd stores them, where Raise is 2 and Lower is 3.
constexpr int kRaiseScene = 2;
constexpr int kLowerScene = 3;
// Scenes 13 to 16 have no bound pairs.
constexpr int kFirstUnboundScene = 8;

void Add(QComboBox* list, const QString& text, int value) {
    list->addItem(text, value);
}

} // namespace

CDimmerPropWnd::CDimmerPropWnd(int column, const QList<int>& photocellChannels, QWidget* parent)
    : CLayoutTableWnd(kTable, parent), m_nColumn(column) {
    SetPaintBottomLine(true);
    SetRowText(RowButton, QStringLiteral("R%1").arg(column + 1));
    QComboBox* source = List(RowSource);
    // Inputs take the values 0 to 3, and the photocell channels come after them.
    for (int input = 0; input < 4; ++input)
        Add(source, QStringLiteral("In %1").arg(input + 1), input);
    AddChannelEntries(source, photocellChannels);
}

// Without a setting this returns 0, which as a mode reads as ModeNone.
int CDimmerPropWnd::Word(int word) const {
    return m_pSetting ? m_pSetting->anWord[static_cast<std::size_t>(word)] : 0;
}

// The choices depend on the scene type, the output's kind, its column and, for a bound output, its
// current mode. Signals are blocked so that refilling does not count as a mode change.
void CDimmerPropWnd::FillModeList(int t) {
    QComboBox* mode = List(RowMode);
    const QSignalBlocker quiet(mode);
    mode->clear();
    Add(mode, QStringLiteral("N/A"), ModeNone);
    const bool relay = Word(Setting::Kind) == CSceneTable::KindRelay;
    // A Raise scene leaves a single choice besides N/A: relays can be switched on, other outputs
    // raised. Lower scenes work the same way with Off and Lower.
    if (t == kRaiseScene) {
        relay ? Add(mode, QStringLiteral("On"), ModeOn) : Add(mode, QStringLiteral("Raise"), ModeRaise);
        return;
    }
    if (t == kLowerScene) {
        relay ? Add(mode, QStringLiteral("Off"), ModeOff) : Add(mode, QStringLiteral("Lower"), ModeLower);
        return;
    }
    if (relay) {
        Add(mode, QStringLiteral("On"), ModeOn);
        Add(mode, QStringLiteral("Off"), ModeOff);
        Add(mode, QStringLiteral("PC"), ModePhotocell);
        return;
    }
    Add(mode, QStringLiteral("Value"), ModeValue);
    Add(mode, QStringLiteral("PC"), ModePhotocell);
    if (Word(Setting::SceneIndex) >= kFirstUnboundScene || m_nColumn >= 4)
        return;
    // Columns 0 and 2 lead a pair. Columns 1 and 3 list the bound mode only while it is set, so it
    // cannot be picked by hand. The column index, counted from 0, equals the lead's number counted
    // from 1: column 3 shows "B-Dim3".
    if (m_nColumn % 2 == 0)
        Add(mode, QStringLiteral("PC-Bind"), ModeBind);
    else if (Word(Setting::Mode) == ModeBound)
        Add(mode, QStringLiteral("B-Dim%1").arg(m_nColumn), ModeBound);
    // The pair of outputs 1 and 2 is labelled as such on output 2 only; every other column
    // carries the labels of the pair of outputs 3 and 4.
    const int first = m_nColumn == 1 ? 1 : 3;
    SetRowText(RowBindText, QStringLiteral("Dim %1 & Dim %2 are Bound as one output controlled by Dim %1")
                                .arg(first)
                                .arg(first + 1));
    SetRowText(RowFirstRangeLabel, QStringLiteral("Dim %1 Range").arg(first));
    SetRowText(RowSecondRangeLabel, QStringLiteral("Dim %1 Range").arg(first + 1));
    // The values are output numbers counted from 1, with -1 for none; column 3 therefore offers
    // -1, 3 and 4.
    QComboBox* ignored = List(RowIgnored);
    const QSignalBlocker quietIgnored(ignored);
    ignored->clear();
    Add(ignored, QStringLiteral("NONE"), -1);
    Add(ignored, QStringLiteral("Dim %1").arg(first), first);
    Add(ignored, QStringLiteral("Dim %1").arg(first + 1), first + 1);
}

// The type is remembered even without a setting. The mode list has to be filled before
// RefreshFields, which checks the stored mode against it.
void CDimmerPropWnd::UpdateForSceneMode(int sceneType) {
    m_nSceneType = sceneType;
    if (!m_pSetting)
        return;
    FillModeList(sceneType);
    // Relays do not show the end action for PC, and Raise and Lower scenes offer no photocell
    // mode, so the list is left as it is for them.
    if (Word(Setting::Kind) != CSceneTable::KindRelay && sceneType != kRaiseScene &&
        sceneType != kLowerScene) {
        QComboBox* end = List(RowEndAction);
        const QSignalBlocker quiet(end);
        end->clear();
        Add(end, QStringLiteral("End"), 0);
        Add(end, QStringLiteral("Off"), 1);
    }
    RefreshFields();
}

void CDimmerPropWnd::RefreshFields() {
    if (!m_pSetting)
        return;
    // Drops the addresses of the previous setting before the rows are bound to the current one.
    UnbindAll();
    for (const auto& [row, word] : kWords)
        BindWord(row, &m_pSetting->anWord[static_cast<std::size_t>(word)]);
    // The mode first: a mode the scene type does not offer returns to "N/A" before the rows
    // that depend on it are chosen.
    DisplayRow(RowMode);
    const int m = Word(Setting::Mode);
    const int kind = Word(Setting::Kind);
    const bool relay = kind == CSceneTable::KindRelay;
    const bool photocell = m == ModePhotocell || m == ModeBind;
    const bool bound = m == ModeBound;
    // The prefix names the kind and the number counts from 1, so a HID output in column 2 reads
    // "H3".
    const char* prefix = kind == CSceneTable::KindHid ? "H" : relay ? "R" : "D";
    SetRowText(RowButton, QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(m_nColumn + 1));
    SetRowText(RowFadeUpLabel, relay ? QStringLiteral("Off If > 0 For") : QStringLiteral("Fade Up"));
    SetRowText(RowFadeDownLabel, relay ? QStringLiteral("On If < 0 And") : QStringLiteral("Fade Down"));
    SetRowText(RowStartLabel, relay ? QStringLiteral("Start On Below") : QStringLiteral("Start"));

    // The value field, the photocell label and the binding text share the place at x 4, y 32. They
    // can do so because value mode, the two photocell modes and the bound mode exclude one
    // another.
    const auto shown = [&](EShown when) {
        switch (when) {
        case Always:
            return true;
        case WithValue:
            return m == ModeValue;
        case WithPhotocell:
            return photocell;
        case WithRelayPhotocell:
            return m == ModePhotocell && relay;
        case WithDimmerPhotocell:
            return photocell && !relay;
        case WithDimmerPhotocellOrBound:
            return (photocell && !relay) || bound;
        case WhenBound:
            return bound;
        }
        return false;
    };
    for (int row = 0; row < RowCount; ++row)
        ShowRow(row, shown(kShown[static_cast<std::size_t>(row)]));
    // A bound output is governed by its lead, so its own button and mode list are disabled;
    // changing the lead's mode frees it again through BindPair.
    EnableRow(RowButton, !bound);
    EnableRow(RowMode, !bound);
    DisplayAll();
}

// A stored photocell channel the bus no longer lists (a deleted card) stays as it is.
bool CDimmerPropWnd::KeepsUnlisted(int row, int value) const {
    return row == RowSource && value > 3;
}

QString CDimmerPropWnd::ExtraEntryText(int row, int value) const {
    // The order must follow the mode enum, because the stored mode is the index: 5 gives "On".
    // Mode 8 is missing here since its text contains the column number.
    static const std::array<const char*, 8> modes{"N/A",   "PC", "Value", "Raise",
                                                  "Lower", "On", "Off",   "PC-Bind"};
    if (row == RowSource && value > 3)
        return ChannelText(value);
    if (row == RowMode && value >= 0 && value < static_cast<int>(modes.size()))
        return QString::fromLatin1(modes[static_cast<std::size_t>(value)]);
    if (row == RowMode && value == ModeBound)
        return QStringLiteral("B-Dim%1").arg(m_nColumn);
    return CLayoutTableWnd::ExtraEntryText(row, value);
}

// A bound pair keeps its ranges in order: each range runs from a higher to a lower level.
bool CDimmerPropWnd::AcceptNumber(int row, int value) const {
    // An edited end is compared with the other end as stored. With a range of 1000 to 500, a new
    // upper end of 501 is accepted and 500 is not. To move a range of 500 to 0 up to 1000 to 600,
    // the upper end must go first, since a lower end of 600 is refused while the upper one is
    // still 500.
    switch (row) {
    case RowFirstFrom:
        return value > Word(Setting::FirstTo);
    case RowFirstTo:
        return value <= Word(Setting::FirstFrom);
    case RowSecondFrom:
        return value > Word(Setting::SecondTo);
    case RowSecondTo:
        return value <= Word(Setting::SecondFrom);
    default:
        return true;
    }
}

// Needs a setting, which AfterChange checks before the call. The mode just chosen stays, as do the
// source, the ignored output, the kind and the scene index. The default ranges, 1000 to 500 and
// 500 to 0, meet at 500 and satisfy AcceptNumber, and the curve values rise from 50 through 100 to
// 150.
void CDimmerPropWnd::ResetToModeDefaults() {
    auto& w = m_pSetting->anWord;
    w[Setting::FadeUpMinutes] = 0;
    w[Setting::FadeUpSeconds] = 20;
    w[Setting::FadeDownMinutes] = 0;
    w[Setting::FadeDownSeconds] = 20;
    w[Setting::CurveStart] = 50;
    w[Setting::CurveMiddle] = 100;
    w[Setting::CurveEnd] = 150;
    w[Setting::EndAction] = 1;
    w[Setting::MustOn] = 200;
    w[Setting::OffMinutes] = 5;
    w[Setting::OffSeconds] = 0;
    w[Setting::Level] = 0;
    w[Setting::FirstFrom] = 1000;
    w[Setting::FirstTo] = 500;
    w[Setting::SecondFrom] = 500;
    w[Setting::SecondTo] = 0;
}

void CDimmerPropWnd::AfterChange(int row) {
    if (!List(row) || !m_pSetting)
        return;
    if (row == RowMode) {
        // The defaults are written before Command goes out, so a receiver reads a complete setting
        // for the new mode. The signal carries the column index, from which CDimmerPropView works
        // out the pair.
        ResetToModeDefaults();
        emit Command(kModeCommand, m_nColumn);
    }
    // Runs for any changed list, and comes after Command so that this column displays the state
    // its receivers leave behind.
    RefreshFields();
}
