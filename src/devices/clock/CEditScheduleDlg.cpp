/*
 * Lets the user edit the clock's schedules one at a time, writing each edit straight into the
 * clock held by the job. Controls report an id and a code to OnCommand, which splits day row ids
 * into day and column, handles the schedule's own fields and hands the rest to the group fields.
 * The handlers here compare with the stored value first, so the job is marked only for a real
 * change. Edits that alter what other controls show end in ShowSchedule, which refills the form
 * from the clock. All of them work on the schedule picked by m_nSchedule.
 */
#include "devices/clock/CEditScheduleDlg.h"

#include "devices/clock/CDTCDoc.h"
#include "devices/groups/CGroupFields.h"
#include "devices/groups/GroupDialogParts.h"
#include "devices/panels/PanelFormParts.h"
#include "document/CBolvarDoc.h"
#include "platform/CPrompt.h"
#include "platform/ControlId.h"
#include "platform/TextRules.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"
#include "views/CMyTextEdit.h"

#include <QLabel>
#include <QPushButton>

using namespace GroupDialogParts;
using E = CTimeSchedule::CEvent;

namespace {

constexpr int kDayLimit = 2;
// The dates hold a month and a day but no year, so February counts 29 days and a schedule may
// start or end on that day.
constexpr std::array<int, 12> kMonthLengths{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// In calendar order, because the list index is stored directly as the month: January is 0 and
// December is 11.
const QStringList kMonths{QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                          QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
                          QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
                          QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
// In the order of the day types, since row d takes its label from entry d.
const QStringList kDayNames{QStringLiteral("Monday"),   QStringLiteral("Tuesday"),   QStringLiteral("Wednesday"),
                            QStringLiteral("Thursday"), QStringLiteral("Friday"),    QStringLiteral("Saturday"),
                            QStringLiteral("Sunday"),   QStringLiteral("Holiday 1"), QStringLiteral("Holiday 2")};

// The month is clamped so that a value outside 0..11 can't index past the table: -1 gives
// January's 31 and 12 gives December's 31.
int MonthLength(int month) {
    return kMonthLengths[static_cast<std::size_t>(std::clamp(month, 0, 11))];
}

// One comparison is enough because the holidays follow Sunday in the day order. A day type added
// after them would count as a holiday too.
bool IsHoliday(int day) {
    return day >= CTimeSchedule::Holiday1;
}

// The index of the chosen entry is stored as the event's type, so the order must match the type
// values in CTimeSchedule. The two holiday entries come last, which keeps the first four indices
// the same in both lists.
QStringList EventTypes(bool onHoliday) {
    QStringList types{QStringLiteral("Time:"), QStringLiteral("None"), QStringLiteral("Dusk"),
                      QStringLiteral("Dawn")};
    if (onHoliday)
        types << QStringLiteral("Omitted") << QStringLiteral("Not Omitted");
    return types;
}

// 12am, 1am .. 11am, 12pm, 1pm .. 11pm: the index is the hour.
QStringList Hours() {
    QStringList hours;
    for (int h = 0; h < 24; ++h)
        hours << QStringLiteral("%1%2").arg(h % 12 == 0 ? 12 : h % 12).arg(h < 12 ? u"am" : u"pm");
    return hours;
}

// Serves minutes and seconds alike. The index is the number itself, and padding to two digits
// turns 5 into "05".
QStringList Sixty() {
    QStringList numbers;
    for (int n = 0; n < 60; ++n)
        numbers << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return numbers;
}

// A day row's columns in pixels: left and right edge.
struct SColumn {
    int left;
    int right;
};
// Listed in the order of EColumn. The offset edit and the hour list of a side start at the same
// left edge (162 or 451), as ShowDayRow shows only one of them at a time. The off side is the on
// side moved right by 289: 80 becomes 369 and 266 becomes 555.
constexpr std::array<SColumn, CEditScheduleDlg::ColumnCount> kColumns{{
    {80, 160}, {162, 200}, {162, 213}, {215, 219}, {221, 258}, {260, 264}, {266, 303},
    {369, 449}, {451, 489}, {451, 502}, {504, 508}, {510, 547}, {549, 553}, {555, 592},
}};

bool IsOffset(int column) {
    return column == CEditScheduleDlg::ColOnOffset || column == CEditScheduleDlg::ColOffOffset;
}

// The colons are columns with ids of their own so that ShowDayRow can hide them together with the
// time lists.
bool IsColon(int column) {
    return column == CEditScheduleDlg::ColOnColon1 || column == CEditScheduleDlg::ColOnColon2 ||
           column == CEditScheduleDlg::ColOffColon1 || column == CEditScheduleDlg::ColOffColon2;
}

// The field of an event that a column of the day row shows.
template <typename Event> auto* EventField(Event& event, int column) {
    using Field = decltype(&event.m_nType);
    // Both sides have the same layout, so the remainder maps an off column to its on twin:
    // ColOffHour is 9, and 9 % 7 is 2, which is ColOnHour. The caller has to pass the event of the
    // right side.
    switch (column % CEditScheduleDlg::ColOffType) {
    case CEditScheduleDlg::ColOnType:
        return &event.m_nType;
    case CEditScheduleDlg::ColOnOffset:
        return &event.m_nOffset;
    case CEditScheduleDlg::ColOnHour:
        return &event.m_nHour;
    case CEditScheduleDlg::ColOnMinute:
        return &event.m_nMinute;
    case CEditScheduleDlg::ColOnSecond:
        return &event.m_nSecond;
    default:
        break;
    }
    // A colon column shows no field and gets a null pointer. It has the same type as the other
    // returns, so that the deduced return type fits const and non-const events alike.
    return Field{};
}

} // namespace

CEditScheduleDlg::CEditScheduleDlg(CBolvarDoc& bus, QWidget* parent)
    : QDialog(parent), m_bus(bus), m_pClock(dynamic_cast<CDTCDoc*>(bus.GetItem(0))),
      m_pFields(new CGroupFields(bus, this, [this] { ShowSchedule(); })) {
    ControlId::MarkScope(this);
    setWindowTitle(QStringLiteral("Edit Time Schedule"));
    UseDialogFont(this);
    // The three build steps come before ShowSchedule, which looks the controls up by id and uses
    // them without a check.
    BuildControls();
    BuildGroupControls();
    BuildDayRows();
    setFixedSize(X(402), Y(288));
    ShowSchedule();
    // Nothing has been copied yet; OnCopy enables the button once there is a source.
    m_pPaste->setEnabled(false);
}

void CEditScheduleDlg::BuildControls() {
    // Every control connected with this hook ends up in OnCommand, which tells them apart by id.
    auto hook = [this](int id, int code) { OnCommand(id, code); };
    auto label = [this](const char* text, int x, int y, int width) {
        AddLabel(this, QString::fromLatin1(text), Place(x, y, width, Y(8)));
    };
    auto list = [&](int id, int x, int y, int width, const QStringList& entries) {
        auto* combo = new CMyComboBox(id, this);
        combo->addItems(entries);
        combo->setGeometry(Place(x, y, width, 21));
        UseNarrowArrow(combo);
        PanelFormParts::Connect(combo, this, hook);
        return combo;
    };
    auto edit = [&](int id, int x, int y, int width, int limit) {
        PanelFormParts::Connect(AddEdit(this, id, x, y, width, limit), this, hook);
    };
    QStringList schedules;
    // The labels count from 1 while m_nSchedule counts from 0, so "SCHEDULE 1" is index 0.
    for (int s = 1; s <= CDTCDoc::kSchedules; ++s)
        schedules << QStringLiteral("SCHEDULE %1").arg(s);
    label("Schedule #:", 6, 8, 56);
    list(IdScheduleList, 64, 5, 103, schedules);
    label("Schedule Name:", 6, 23, 56);
    edit(IdScheduleName, 64, 21, 103, kNameLimit);
    label("Schedule Type:", 6, 37, 56);
    // The index is stored as m_nType, so these entries must stay in the order SevenDay,
    // WeekdaysSatSun, ByDay.
    list(IdScheduleType, 64, 35, 103,
         {QStringLiteral("7 Day"), QStringLiteral("Mon-Fri, Sat, Sun"), QStringLiteral("By Day")});

    label("On Time:", 53, 65, 40);
    label("Off Time:", 246, 65, 40);
    // Placed with the same pixel steps as BuildDayRow, so that label and row stay level: the row
    // for Wednesday, d = 2, starts at 123 + 2 * 24 = 171. The extra 3 pixels are also given to the
    // colons.
    for (int d = 0; d < CTimeSchedule::kDayTypes; ++d)
        AddLabel(this, kDayNames[d], QRect(10, kFirstRowTop + kRowStep * d + 3, 66, 15));

    label("From", 6, 218, 18);
    list(IdStartMonth, 26, 216, 60, kMonths);
    edit(IdStartDay, 90, 216, 16, kDayLimit);
    label("To", 114, 218, 12);
    list(IdEndMonth, 128, 216, 60, kMonths);
    edit(IdEndDay, 192, 216, 16, kDayLimit);
    label("Commments:", 6, 234, 50);
    auto* comment = new CMyTextEdit(IdComment, this);
    comment->setGeometry(Place(6, 244, 210, Y(38)));
    PanelFormParts::Connect(comment, this, hook);

    QPushButton* ok = AddButton(this, IdOk, QStringLiteral("OK"), Place(345, 5, 50, Y(14)));
    ok->setDefault(true);
    // Accepting reaches done(), which stores a field still being edited before the dialog closes.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(AddButton(this, IdCopy, QStringLiteral("&Copy"), Place(345, 23, 24, Y(14))),
            &QPushButton::clicked, this, &CEditScheduleDlg::OnCopy);
    m_pPaste = AddButton(this, IdPaste, QStringLiteral("&Paste"), Place(371, 23, 24, Y(14)));
    connect(m_pPaste, &QPushButton::clicked, this, &CEditScheduleDlg::OnPaste);
}

// The group the schedule drives: its number, name and type beside the schedule's, its timing
// below the day rows.
void CEditScheduleDlg::BuildGroupControls() {
    auto hook = [this](int id, int code) { OnCommand(id, code); };
    auto label = [this](const char* text, int x, int y, int width, int id = 0) {
        AddLabel(this, QString::fromLatin1(text), Place(x, y, width, Y(8)), id);
    };
    // "No Loads" takes index 0, so group g sits at index g and the index can be stored as m_nGroup
    // unchanged.
    QStringList groups{QStringLiteral("No Loads")};
    for (int g = 1; g <= CBolvarDoc::kGroupCount; ++g)
        groups << QStringLiteral("GROUP %1").arg(g);
    label("Group #:", 178, 8, 44);
    auto* groupList = new CMyComboBox(IdGroupList, this);
    groupList->addItems(groups);
    groupList->setGeometry(Place(226, 5, 103, 21));
    PanelFormParts::Connect(groupList, this, hook);
    label("Group Name:", 178, 23, 44);
    PanelFormParts::Connect(AddEdit(this, IdName, 226, 21, 103, kNameLimit), this, hook);
    label("Group Type:", 178, 37, 44);
    PanelFormParts::Connect(AddList(this, IdType, 226, 35, 103), this, hook);
    label("Loads Controlled:", 6, 53, 56);

    // These controls have no case in OnCommand, so their commands fall through to the group
    // fields, as do those of the group's name and type.
    PanelFormParts::Connect(AddList(this, IdAutoOn, 232, 216, 80), this, hook);
    label("Timer Out:", 232, 235, 34, CGroupFields::IdTimerLabel);
    PanelFormParts::Connect(AddList(this, IdTimerHours, 266, 233, 21), this, hook);
    label(":", 288, 235, 4, CGroupFields::IdHoursColon);
    PanelFormParts::Connect(AddList(this, IdTimerMinutes, 292, 233, 25), this, hook);
    label(":", 318, 235, 4, CGroupFields::IdMinutesColon);
    PanelFormParts::Connect(AddList(this, IdTimerSeconds, 322, 233, 25), this, hook);
    label("Hr", 349, 235, 10, CGroupFields::IdHoursLabel);
    label("Blink Warning:", 232, 252, 46, CGroupFields::IdBlinkLabel);
    PanelFormParts::Connect(AddList(this, IdBlinkWarning, 280, 250, 25), this, hook);
    PanelFormParts::Connect(AddList(this, IdBlinkUnit, 308, 250, 33), this, hook);
}

void CEditScheduleDlg::BuildDayRows() {
    for (int d = 0; d < CTimeSchedule::kDayTypes; ++d)
        BuildDayRow(d);
}

// Creates the offset edit and the time lists for both sides, whatever the events are now.
// ShowDayRow later only fills, shows and hides them, so a change of type needs no new controls.
void CEditScheduleDlg::BuildDayRow(int day) {
    auto hook = [this](int id, int code) { OnCommand(id, code); };
    const int top = kFirstRowTop + kRowStep * day;
    for (int k = 0; k < ColumnCount; ++k) {
        const SColumn& column = kColumns[static_cast<std::size_t>(k)];
        const QRect place(column.left, top, column.right - column.left, 21);
        QWidget* control = nullptr;
        if (IsColon(k)) {
            control = AddLabel(this, QStringLiteral(":"), place.adjusted(0, 3, 0, 0));
            ControlId::Set(control, RowId(day, k));
        } else if (IsOffset(k)) {
            control = PanelFormParts::AddEdit(this, RowId(day, k), QRect(place.topLeft(), QSize(place.width(), 20)),
                                              32767);
        } else {
            auto* list = new CMyComboBox(RowId(day, k), this);
            // Only the on side of a holiday row offers the omitted types. On an omitted or not
            // omitted holiday the off side is hidden and needs no such entries.
            if (k == ColOnType || k == ColOffType)
                list->addItems(EventTypes(k == ColOnType && IsHoliday(day)));
            else
                list->addItems(k == ColOnHour || k == ColOffHour ? Hours() : Sixty());
            list->setGeometry(place);
            UseNarrowArrow(list);
            control = list;
        }
        PanelFormParts::Connect(control, this, hook);
    }
}

void CEditScheduleDlg::Mark() {
    m_bus.SetModifiedFlag(true);
}

// Refills the form after anything that changes more than one control: another schedule, a new type
// or group, a day list or a paste. The group fields call it back as well.
void CEditScheduleDlg::ShowSchedule() {
    ShowScheduleFields();
    const int group = m_pClock->m_aSchedules[static_cast<std::size_t>(m_nSchedule)].m_nGroup;
    // The schedule counts groups from 1 with 0 for none, while the group fields take an index from
    // 0: group 32 is passed as 31 and "No Loads" as -1.
    m_pFields->Show(group - 1);
    for (int d = 0; d < CTimeSchedule::kDayTypes; ++d)
        ShowDayRow(d);
}

// Each control is set to the value already held. The handlers compare before they store, so a
// command coming back from a refill would not mark the job.
void CEditScheduleDlg::ShowScheduleFields() {
    const CTimeSchedule& s = m_pClock->m_aSchedules[static_cast<std::size_t>(m_nSchedule)];
    ControlId::Find<CMyComboBox>(this, IdScheduleList)->SetCurSelQuiet(m_nSchedule);
    ControlId::Find<CMyEdit>(this, IdScheduleName)->setText(s.m_strName);
    ControlId::Find<CMyComboBox>(this, IdScheduleType)->SetCurSelQuiet(s.m_nType);
    ControlId::Find<CMyComboBox>(this, IdGroupList)->SetCurSelQuiet(s.m_nGroup);
    ControlId::Find<CMyComboBox>(this, IdStartMonth)->SetCurSelQuiet(s.m_nStartMonth);
    ControlId::Find<CMyComboBox>(this, IdEndMonth)->SetCurSelQuiet(s.m_nEndMonth);
    ControlId::Find<CMyEdit>(this, IdStartDay)->setText(QString::number(s.m_nStartDay));
    ControlId::Find<CMyEdit>(this, IdEndDay)->setText(QString::number(s.m_nEndDay));
    ControlId::Find<CMyTextEdit>(this, IdComment)->SetCrLfText(s.m_strComment);
}

// A row that takes another day's events shows that day's greyed; each side shows the offset
// of a dusk or dawn event or the time of a timed one, and the off side goes with an omitted
// or not omitted holiday.
void CEditScheduleDlg::ShowDayRow(int day) {
    const int effective = m_pClock->GetEffectiveDay(day, m_nSchedule);
    // False when the row borrows another day's events. Its controls are then disabled, so edits
    // come from the row that holds the events, and OnDayRowCommand can write to the row's own day
    // without mapping it.
    const bool own = effective == day;
    const CTimeSchedule& s = m_pClock->m_aSchedules[static_cast<std::size_t>(m_nSchedule)];
    const E& on = s.m_aOnEvents[static_cast<std::size_t>(effective)];
    const E& off = s.m_aOffEvents[static_cast<std::size_t>(effective)];
    auto control = [&](int k) { return ControlId::Find(this, RowId(day, k)); };
    // Handles one side of the row. The argument first is that side's type column, 0 or 7, and
    // adding an on column to it gives the matching control: 7 + ColOnHour is ColOffHour.
    auto showSide = [&](const E& event, int first, bool shown) {
        const bool offset = event.m_nType == CTimeSchedule::EventDusk || event.m_nType == CTimeSchedule::EventDawn;
        const bool time = event.m_nType == CTimeSchedule::EventTime;
        auto* type = qobject_cast<CMyComboBox*>(control(first + ColOnType));
        type->SetCurSelQuiet(event.m_nType);
        type->setEnabled(own);
        type->setVisible(shown);
        auto* edit = qobject_cast<CMyEdit*>(control(first + ColOnOffset));
        edit->setText(QString::number(event.m_nOffset));
        edit->setEnabled(own);
        edit->setVisible(shown && offset);
        for (int k = ColOnHour; k <= ColOnSecond; ++k) {
            QWidget* part = control(first + k);
            // The loop also passes the two colons. They are labels, fail this cast and only have
            // their visibility set, so the null pointer EventField gives for them is not
            // dereferenced.
            if (auto* list = qobject_cast<CMyComboBox*>(part)) {
                list->SetCurSelQuiet(*EventField(event, k));
                list->setEnabled(own);
            }
            part->setVisible(shown && time);
        }
    };
    showSide(on, ColOnType, true);
    const bool holidayOnly =
        on.m_nType == CTimeSchedule::EventOmitted || on.m_nType == CTimeSchedule::EventNotOmitted;
    // The off event is hidden but not cleared, so its values return when the holiday gets a timed,
    // dusk or dawn type again.
    showSide(off, ColOffType, !holidayOnly);
}

void CEditScheduleDlg::OnCommand(int id, int code) {
    // The upper bound is the id just after the last row: 9000 + 14 * 9 = 9126.
    if (id >= IdFirstDayRow && id < RowId(CTimeSchedule::kDayTypes, 0)) {
        // Undoes RowId. Id 9037 is 37 past the first, so 37 / 14 gives day 2 and 37 % 14 gives
        // column 9, the off hour of Wednesday.
        OnDayRowCommand((id - IdFirstDayRow) / ColumnCount, (id - IdFirstDayRow) % ColumnCount, code);
        return;
    }
    CTimeSchedule& s = m_pClock->m_aSchedules[static_cast<std::size_t>(m_nSchedule)];
    auto chosen = [this, id] { return ControlId::Find<CMyComboBox>(this, id)->currentIndex(); };
    // Answers whether the value changed, so that callers can skip the refill when it did not.
    auto store = [this](auto& field, const auto& value) {
        if (field == value)
            return false;
        field = value;
        Mark();
        return true;
    };
    // Folds id and code into one switch value: a command with code 3 keeps its positive id and
    // every other code negates it. Lists therefore match only on code 3, and the text fields match
    // on their negative ids and then check for code 2. Whatever matches no case goes on to the
    // group fields.
    switch (code == 3 ? id : -id) {
    case IdScheduleList:
        // Switching to another schedule is not a change to the job, so nothing is marked. A
        // negative index means that no entry is selected.
        if (chosen() >= 0 && chosen() != m_nSchedule) {
            m_nSchedule = chosen();
            ShowSchedule();
        }
        return;
    case IdScheduleType:
    case IdGroupList:
        // The type decides which rows borrow events and the group decides what the group fields
        // show, so both need the whole form refilled.
        if (chosen() >= 0 && store(id == IdScheduleType ? s.m_nType : s.m_nGroup, chosen()))
            ShowSchedule();
        return;
    case IdStartMonth:
    case IdEndMonth:
        OnMonthChosen(id == IdStartMonth);
        return;
    case -IdScheduleName:
        if (code == 2)
            store(s.m_strName, ControlId::Find<CMyEdit>(this, id)->text());
        return;
    case -IdStartDay:
    case -IdEndDay:
        if (code == 2)
            OnDayCommitted(id == IdStartDay);
        return;
    case -IdComment:
        if (code == 2)
            store(s.m_strComment, ControlId::Find<CMyTextEdit>(this, id)->GetCrLfText());
        return;
    default:
        break;
    }
    m_pFields->OnCommand(id, code);
}

// The month and a day cut to its length are one change.
void CEditScheduleDlg::OnMonthChosen(bool start) {
    CTimeSchedule& s = m_pClock->m_aSchedules[static_cast<std::size_t>(m_nSchedule)];
    const int month = ControlId::Find<CMyComboBox>(this, start ? IdStartMonth : IdEndMonth)->currentIndex();
    int& held = start ? s.m_nStartMonth : s.m_nEndMonth;
    int& day = start ? s.m_nStartDay : s.m_nEndDay;
    // Choosing the month already held leaves the day and the job untouched.
    if (month < 0 || month == held)
        return;
    held = month;
    // Going from March 31 to April gives April 30, and January 31 to February gives February 29. A
    // shorter day is kept when the new month is longer.
    day = std::min(day, MonthLength(month));
    ControlId::Find<CMyEdit>(this, start ? IdStartDay : IdEndDay)->setText(QString::number(day));
    Mark();
}

// A day of 1..31 is cut to the month's length and stored; the edit shows the day held.
void CEditScheduleDlg::OnDayCommitted(bool start) {
    CTimeSchedule& s = m_pClock->m_aSchedules[static_cast<std::size_t>(m_nSchedule)];
    auto* edit = ControlId::Find<CMyEdit>(this, start ? IdStartDay : IdEndDay);
    int& held = start ? s.m_nStartDay : s.m_nEndDay;
    const int n = TextRules::ReadDecimal(edit->text());
    // A 0 or a 45 is ignored and the held day returns to the edit. A 31 typed for April passes
    // this test and is then cut to 30.
    if (n >= 1 && n <= 31) {
        const int day = std::min(n, MonthLength(start ? s.m_nStartMonth : s.m_nEndMonth));
        if (day != held) {
            held = day;
            Mark();
        }
    }
    edit->setText(QString::number(held));
}

void CEditScheduleDlg::OnDayRowCommand(int day, int column, int code) {
    CTimeSchedule& s = m_pClock->m_aSchedules[static_cast<std::size_t>(m_nSchedule)];
    const bool onSide = column < ColOffType;
    // A reference into the clock itself, so assigning through the field pointer below is what
    // stores the edit.
    E& event = (onSide ? s.m_aOnEvents : s.m_aOffEvents)[static_cast<std::size_t>(day)];
    int* field = EventField(event, column);
    // Leaves on a colon column before the pointer is used.
    if (!field || IsColon(column))
        return;
    if (IsOffset(column)) {
        if (code != 2)
            return;
        auto* edit = ControlId::Find<CMyEdit>(this, RowId(day, column));
        // The range check comes first, so a refused text never reaches the event. The edit is then
        // set back to the offset held, whether the text was taken or not.
        if (ValidateOffset(onSide ? QStringLiteral("On") : QStringLiteral("Off"), edit->text()) &&
            *field != TextRules::ReadDecimal(edit->text())) {
            *field = TextRules::ReadDecimal(edit->text());
            Mark();
        }
        edit->setText(QString::number(*field));
        return;
    }
    const int index = ControlId::Find<CMyComboBox>(this, RowId(day, column))->currentIndex();
    if (code != 3 || index < 0 || index == *field)
        return;
    *field = index;
    Mark();
    // A new type swaps the offset edit for the time lists or the other way round, and rows that
    // borrow this day's events must follow the change.
    ShowSchedule();
}

bool CEditScheduleDlg::ValidateOffset(const QString& label, const QString& text) {
    const QStringView trimmed = TextRules::TrimBlanks(text);
    const int minutes = TextRules::ReadDecimal(trimmed);
    // Zero counts only when the trimmed text is exactly "0", because a result of 0 does not prove
    // that the text was a number. The limits themselves are allowed: 600 passes and 601 brings up
    // the warning.
    if ((minutes != 0 || trimmed == u"0") && minutes >= -kOffsetLimit && minutes <= kOffsetLimit)
        return true;
    m_bus.Prompt().ShowMessage(QStringLiteral("%1 is not a valid value for %2 minutes.\nThe valid range for %2 "
                                              "minutes is %3 to %4")
                                   .arg(text, label)
                                   .arg(-kOffsetLimit)
                                   .arg(kOffsetLimit),
                               CPrompt::Icon::Warning, CPrompt::Buttons::Ok);
    return false;
}

void CEditScheduleDlg::OnCopy() {
    // Only the index is remembered, not the contents, so a paste takes the source as it stands
    // then, with any edits made since the copy.
    m_nCopySource = m_nSchedule;
    m_pPaste->setEnabled(true);
}

// Type, group, dates and events of the schedule copied, onto the one shown: one change when
// it changed that schedule.
void CEditScheduleDlg::OnPaste() {
    // The source is -1 until something is copied, and pasting a schedule onto itself would change
    // nothing.
    if (m_nCopySource < 0 || m_nCopySource == m_nSchedule)
        return;
    // A full copy and not a reference, because CopySchedule writes into the same array element and
    // the comparison below needs the old values.
    const CTimeSchedule before = m_pClock->m_aSchedules[static_cast<std::size_t>(m_nSchedule)];
    m_pClock->CopySchedule(m_nCopySource, m_nSchedule);
    ShowSchedule();
    if (!(before == m_pClock->m_aSchedules[static_cast<std::size_t>(m_nSchedule)]))
        Mark();
}

void CEditScheduleDlg::done(int result) {
    // Must come before the base call, while the dialog is still open. Accepting and rejecting both
    // pass through here, so Escape also keeps the last text typed.
    CommitFocusedField(this);
    QDialog::done(result);
}
