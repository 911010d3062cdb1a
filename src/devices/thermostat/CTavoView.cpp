/*
 * Builds the thermostat interface form and carries edits between its controls and the CTavoDoc it
 * was given. Controls are created empty in the constructor; OnInitialUpdate then fills the lists
 * and shows one thermostat. Edits come back through OnCommand, which sorts them by code and
 * control id. Settings go through FieldOf, which maps an id to a field of the record picked by
 * m_nCurTstat, so that index must be set before a setting is read or written. Changing the unit or
 * the thermostat count alters other values too, and therefore redraws the form.
 */
#include "devices/thermostat/CTavoView.h"

#include "devices/panels/CPanelIdentity.h"
#include "devices/panels/PanelFormParts.h"
#include "devices/thermostat/CTavoDoc.h"
#include "document/CBolvarDoc.h"
#include "platform/CPrompt.h"
#include "platform/ControlId.h"
#include "platform/TextRules.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"
#include "views/CMyTextEdit.h"
#include "views/COptionCombos.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QStyle>

#include <array>

namespace {

enum EId {
    IdLocation = 1032,
    IdName = 1033,
    IdAddress = 1034,
    IdCount = 1035,
    IdComments = 1043,
    IdDayCool = 1185,
    IdSelector = 1186,
    IdDayHeat = 1187,
    IdNightCool = 1188,
    IdNightHeat = 1189,
    IdMode = 1190,
    IdNightFan = 1191,
    IdClockOverride = 1192,
    IdCoolMin = 1193,
    IdHeatMin = 1194,
    IdCoolMax = 1195,
    IdHeatMax = 1196,
    IdDayFan = 1220,
    IdUnit = 1224,
    IdLcp = 1228,
};

// OnCommand tells its two kinds of notification apart by these codes: edited text and a choice
// made in a list. Other codes are ignored.
constexpr int kCodeText = 2;
constexpr int kCodeChoice = 3;
constexpr int kFormWidth = 764;

// Each id here and in kLists needs a case in FieldOf, because the loops over them dereference its
// result unchecked. The selector is left out of kLists since it picks a record and has no field of
// its own.
constexpr std::array<int, 8> kTemperatures{IdDayCool, IdNightCool, IdDayHeat, IdNightHeat,
                                           IdCoolMin, IdCoolMax,   IdHeatMin, IdHeatMax};
constexpr std::array<int, 5> kLists{IdMode, IdDayFan, IdNightFan, IdClockOverride, IdUnit};

using PanelFormParts::DluX;
using PanelFormParts::DluY;

// The id becomes the item data of the list entry, and that is the value stored in the record, not
// the entry's position.
struct SEntry {
    const char* text;
    int id;
};

} // namespace

CTavoView::CTavoView(CTavoDoc* device, const CFormLinks& links, QWidget* parent)
    : CControlView(kTemplateId, device, links, parent), m_pDevice(device) {
    setFont(PanelFormParts::FormFont());
    CreateControls();
}

void CTavoView::CreateControls() {
    // Right-aligns a caption so that it ends 2 dialog units left of its field: for a field at 46
    // and a width of 40 it starts at 4 and ends at 44.
    const auto label = [this](const QString& text, int fieldX, int y, int w, int id = 0) {
        QLabel* l =
            PanelFormParts::AddLabel(this, text, QRect(DluX(fieldX - 2 - w), DluY(y) + 2, DluX(w), 17));
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        if (id)
            ControlId::Set(l, id);
    };
    label(QStringLiteral("Location:"), 46, 10, 40);
    AddEdit(this, IdLocation, DluX(46), DluY(10), DluX(92), 32767);
    label(QStringLiteral("LCP Name:"), 197, 10, 40);
    AddEdit(this, IdName, DluX(197), DluY(10), DluX(44), 16);
    label(QStringLiteral("#"), 253, 10, 8);
    AddEdit(this, IdLcp, DluX(253), DluY(10), DluX(22), 4);
    label(QStringLiteral("Address:"), 46, 25, 40);
    AddEdit(this, IdAddress, DluX(46), DluY(25), DluX(92), 32767);
    label(QStringLiteral("# of T-Stats:"), 197, 25, 50);
    AddEdit(this, IdCount, DluX(197), DluY(25), DluX(55), 32767);
    PanelFormParts::AddLabel(this, QStringLiteral("Comments:"), QRect(DluX(309), DluY(12), DluX(60), 17));
    auto* comments = new CMyTextEdit(IdComments, this);
    comments->setGeometry(DluX(309), DluY(22), DluX(187), DluY(39));
    Connect(comments);
    QLabel* relays = PanelFormParts::AddLabel(
        this,
        QStringLiteral(
            "Each T-Stat T1, T2 etc is represented to the TK 5100 System as a relay of the same number. "
            "(T1=R1 etc) This relay emulates the day or night status of each Thermostat. ON=DAY OFF=NIGHT"),
        QRect(DluX(7), DluY(40), DluX(290), DluY(24)));
    relays->setWordWrap(true);

    constexpr std::array<int, 4> kButtonX{11, 133, 255, 377};
    for (int column = 0; column < 4; ++column) {
        const int x = kButtonX[static_cast<std::size_t>(column)];
        PanelFormParts::AddLabel(this, QStringLiteral("T-Stat"), QRect(DluX(x), DluY(68), DluX(28), 17));
        PanelFormParts::AddLabel(this, QStringLiteral("Location"),
                                 QRect(DluX(x + 31), DluY(68), DluX(60), 17));
    }
    // Thermostats run row by row over four columns: i = 5 gives column 1, row 1, so x = 133 and y
    // = 99. Ids follow i without gaps, which lets OnCommand and ShowThermostat get from id to
    // index by subtraction and back.
    for (int i = 0; i < CTavoDoc::kTstats; ++i) {
        const int x = kButtonX[static_cast<std::size_t>(i % 4)];
        const int y = 84 + 15 * (i / 4);
        auto* button =
            new CMyButton(QStringLiteral("T%1").arg(i + 1), kFirstButton + i, CMyButton::EKind::Push, this);
        button->setGeometry(DluX(x), DluY(y), DluX(28), 19);
        AddEdit(this, kFirstLocation + i, DluX(x + 31), DluY(y), DluX(85), 32767);
    }

    PanelFormParts::AddBox(this, 1218, QStringLiteral("T-Stat Settings"),
                           QRect(DluX(7), DluY(207), DluX(490), DluY(95)));
    // id, label, label width, list place
    const std::array<std::tuple<int, const char*, int, int, int, int>, 6> lists{{
        {IdSelector, "Thermostat : ", 44, 85, 218, 78},
        {IdMode, "Mode : ", 44, 85, 234, 78},
        {IdDayFan, "Day Fan : ", 44, 85, 250, 41},
        {IdNightFan, "Night Fan : ", 44, 173, 250, 41},
        {IdClockOverride, "Clock Overwrites : ", 62, 85, 266, 41},
        {IdUnit, "Display : ", 44, 173, 266, 41},
    }};
    // The lists start empty; FillLists supplies their entries before anything is selected in them.
    for (const auto& [id, text, labelWidth, x, y, w] : lists) {
        label(QLatin1String(text), x, y, labelWidth);
        AddList(this, id, DluX(x), DluY(y) + 2, DluX(w), {});
    }
    PanelFormParts::AddBox(this, 0, QStringLiteral("Min-Max Limit"),
                           QRect(DluX(340), DluY(213), DluX(150), DluY(81)));
    // The last number of each row is the id of the unit letter beside the edit. UpdateUnitLabels
    // walks these ids as one run from 1210 to 1217, so they must stay contiguous.
    const std::array<std::tuple<int, const char*, int, int, int>, 8> edits{{
        {IdDayCool, "Set Cool Day : ", 279, 216, 1210},
        {IdNightCool, "Set Cool Night : ", 279, 232, 1211},
        {IdDayHeat, "Set Heat Day : ", 279, 250, 1212},
        {IdNightHeat, "Set Heat Night : ", 279, 266, 1213},
        {IdCoolMin, "Set Cool Low : ", 430, 222, 1214},
        {IdCoolMax, "Set Cool High : ", 430, 238, 1215},
        {IdHeatMin, "Set Heat Low : ", 430, 257, 1216},
        {IdHeatMax, "Set Heat High : ", 430, 273, 1217},
    }};
    // Temperatures are whole degrees, below zero too.
    auto* degrees = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), this);
    // One validator serves all eight edits. Its pattern also matches an empty text and a lone
    // minus sign, so it does not guarantee a digit, and it knows nothing of the limits, which
    // SetField checks.
    for (const auto& [id, text, x, y, unitId] : edits) {
        label(QLatin1String(text), x, y, 60);
        AddEdit(this, id, DluX(x), DluY(y), DluX(41), 32767)->setValidator(degrees);
        ControlId::Set(PanelFormParts::AddLabel(this, QStringLiteral("F"),
                                                QRect(DluX(x + 46), DluY(y) + 2, DluX(8), 17)),
                       unitId);
    }
    PanelFormParts::AddLabel(
        this,
        QStringLiteral(
            "Note: In Auto Mode there must be a 2 degree differential between heat and cool settings."),
        QRect(DluX(12), DluY(283), DluX(320), 17));
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    setMinimumSize(kFormWidth - bar, DluY(309));
}

void CTavoView::FillLists() {
    const auto fill = [this](int id, std::initializer_list<SEntry> entries) {
        auto* list = ControlId::Find<CMyComboBox>(this, id);
        list->clear();
        for (const SEntry& entry : entries)
            list->addItem(QLatin1String(entry.text), entry.id);
        list->SetCurSelQuiet(0);
    };
    // Data and position differ here: AUTO stands second but stores 2, while EHEAT stands third and
    // stores 1. Entries can be reordered freely as long as each keeps its number.
    fill(IdMode, {{"OFF", 0}, {"AUTO", 2}, {"EHEAT", 1}, {"COOL", 3}, {"HEAT", 4}});
    fill(IdDayFan, {{"ON", 0}, {"AUTO", 1}});
    fill(IdNightFan, {{"ON", 0}, {"AUTO", 1}});
    fill(IdClockOverride, {{"YES", 1}, {"NO", 0}});
    fill(IdUnit, {{"F", 0}, {"C", 1}});
    auto* selector = ControlId::Find<CMyComboBox>(this, IdSelector);
    selector->clear();
    // The text counts from 1 and the data from 0: "Thermostat 1" carries index 0, ready for use in
    // m_Tstats.
    for (int k = 1; k <= m_pDevice->m_nTstatCount; ++k)
        selector->addItem(QStringLiteral("Thermostat %1").arg(k), k - 1);
    selector->SetCurSelQuiet(0);
    // Rebuilding the selector returns the form to its first thermostat, or to index 0 when the
    // list is empty.
    m_nCurTstat = selector->count() > 0 ? selector->itemData(0).toInt() : 0;
}

// The lists must be filled first: ShowThermostat selects entries in them, and FillLists also
// resets m_nCurTstat, which is passed on here.
void CTavoView::OnInitialUpdate() {
    FillLists();
    ShowThermostat(m_nCurTstat);
}

// Redraws the whole form from the document, with the settings of thermostat index. It serves the
// first display, a new choice in the selector and the redraw after a unit change.
void CTavoView::ShowThermostat(int index) {
    const CTavoDoc& d = *m_pDevice;
    // Set before the loops below, since FieldOf reads it to find the record.
    m_nCurTstat = index;
    for (int i = 0; i < CTavoDoc::kTstats; ++i) {
        // Rows beyond the count are disabled, and their location text is left as it was.
        const bool used = i < d.m_nTstatCount;
        if (used)
            SetText(kFirstLocation + i, d.m_strTstatLocation[static_cast<std::size_t>(i)]);
        ControlId::Find(this, kFirstButton + i)->setEnabled(used);
        ControlId::Find(this, kFirstLocation + i)->setEnabled(used);
    }
    const CPanelIdentity identity(*m_pDevice);
    SetText(IdAddress, identity.AddressText());
    SetText(IdCount, QString::number(d.m_nTstatCount));
    SetText(IdLcp, identity.LcpText());
    SetText(IdName, d.m_strName);
    SetText(IdComments, d.m_strComments);
    SetText(IdLocation, d.m_strLocation);
    // The interface's own fields are already shown by now. Without a thermostat in use at index,
    // the settings keep their former contents.
    if (index < 0 || index >= d.m_nTstatCount)
        return;
    for (int id : kTemperatures)
        SetText(id, QString::number(*FieldOf(id)));
    // Selection goes by item data, so the stored number finds its entry wherever it stands in the
    // list.
    COptionCombos::SelectComboItemByData(ControlId::Find<CMyComboBox>(this, IdSelector), index);
    for (int id : kLists)
        COptionCombos::SelectComboItemByData(ControlId::Find<CMyComboBox>(this, id), *FieldOf(id));
    UpdateUnitLabels(index);
}

// Indexes the record directly, so the caller must pass a valid index; ShowThermostat checks it
// beforehand.
void CTavoView::UpdateUnitLabels(int index) {
    const bool celsius = m_pDevice->m_Tstats[static_cast<std::size_t>(index)].nUnit != 0;
    for (int id = 1210; id <= 1217; ++id)
        SetText(id, celsius ? QStringLiteral("C") : QStringLiteral("F"));
}

// Returns a pointer into the document's own record, so a write through it changes the document at
// once and leaves the call to Mark to the caller. Null means that the id is no setting or that the
// current index lies outside the table.
int* CTavoView::FieldOf(int id) {
    if (m_nCurTstat < 0 || m_nCurTstat >= CTavoDoc::kTstats)
        return nullptr;
    CTavoDoc::ThermostatRecord& t = m_pDevice->m_Tstats[static_cast<std::size_t>(m_nCurTstat)];
    switch (id) {
    case IdDayCool:
        return &t.nDayCool;
    case IdNightCool:
        return &t.nNightCool;
    case IdDayHeat:
        return &t.nDayHeat;
    case IdNightHeat:
        return &t.nNightHeat;
    case IdCoolMin:
        return &t.nCoolMin;
    case IdCoolMax:
        return &t.nCoolMax;
    case IdHeatMin:
        return &t.nHeatMin;
    case IdHeatMax:
        return &t.nHeatMax;
    case IdMode:
        return &t.nMode;
    case IdDayFan:
        return &t.nDayFan;
    case IdNightFan:
        return &t.nNightFan;
    case IdClockOverride:
        return &t.nClockOverride;
    case IdUnit:
        return &t.nUnit;
    default:
        return nullptr;
    }
}

bool CTavoView::SetField(int& value, int id) {
    int* field = FieldOf(id);
    if (!field)
        return false;
    const CTavoDoc::ThermostatRecord& t = m_pDevice->m_Tstats[static_cast<std::size_t>(m_nCurTstat)];
    // Only the four set-points are compared with limits, cooling and heating each with their own
    // pair. The bounds themselves are allowed: with limits 60 and 80, 80 is accepted and 81
    // refused.
    const bool cool = id == IdDayCool || id == IdNightCool;
    const bool heat = id == IdDayHeat || id == IdNightHeat;
    if ((cool && (value < t.nCoolMin || value > t.nCoolMax)) ||
        (heat && (value < t.nHeatMin || value > t.nHeatMax))) {
        // Hands the stored value back through the reference, which is how CommitTemperature gets
        // the number to put back in the edit.
        value = *field;
        QApplication::beep();
        Prompt()->ShowMessage(QStringLiteral("Please enter value within min and max limit."),
                              CPrompt::Icon::Warning, CPrompt::Buttons::Ok);
        return false;
    }
    // An unchanged value does not mark the document. For the unit this check is essential:
    // choosing C again would otherwise convert temperatures that are already Celsius.
    if (value == *field)
        return true;
    if (id == IdUnit) {
        // Converts all eight temperatures along with the unit, then redraws, because both the
        // numbers and the unit letters on the form have changed.
        ConvertUnits(value != 0);
        *field = value;
        Mark();
        ShowThermostat(m_nCurTstat);
        return true;
    }
    *field = value;
    Mark();
    return true;
}

// Whole degrees, cut towards zero: a round trip need not give the first value back.
void CTavoView::ConvertUnits(bool toCelsius) {
    // The limits are converted with the set-points, so later comparisons stay within one unit. 72
    // F gives 40 * 5 / 9 = 22 C, and back again 22 * 9 / 5 + 32 = 71 F. Cutting keeps the order of
    // values, so a set-point inside its limits stays inside them.
    for (int id : kTemperatures) {
        int& t = *FieldOf(id);
        t = toCelsius ? (t - 32) * 5 / 9 : t * 9 / 5 + 32;
    }
}

void CTavoView::CommitTemperature(int id) {
    int value = TextRules::ReadDecimal(Text(id));
    // On a refusal value now holds the stored temperature, and the edit goes back to it.
    if (!SetField(value, id))
        SetText(id, QString::number(value));
}

void CTavoView::OnCommand(int id, int code) {
    CTavoDoc& d = *m_pDevice;
    if (code == kCodeChoice) {
        int value = 0;
        if (!COptionCombos::GetComboItemData(ControlId::Find<CMyComboBox>(this, id), value, -1))
            return;
        if (id == IdSelector) {
            // Choosing another thermostat only changes what is shown; nothing is stored or marked.
            // Choosing the current one again skips the redraw.
            if (value != m_nCurTstat)
                ShowThermostat(value);
        } else if (FieldOf(id)) {
            SetField(value, id);
        }
        return;
    }
    if (code != kCodeText)
        return;
    // The location edits form one id range, and the offset from kFirstLocation is the thermostat's
    // index.
    if (id >= kFirstLocation && id < kFirstLocation + CTavoDoc::kTstats) {
        if (StoreText(d.m_strTstatLocation[static_cast<std::size_t>(id - kFirstLocation)], id))
            Mark();
        return;
    }
    // Temperatures are taken out before the plain text fields because they need parsing and the
    // limit check.
    if (std::find(kTemperatures.begin(), kTemperatures.end(), id) != kTemperatures.end()) {
        CommitTemperature(id);
        return;
    }
    if (CommitTextField(id, {{IdLocation, &d.m_strLocation, true},
                             {IdName, &d.m_strName, true},
                             {IdComments, &d.m_strComments}}))
        return;
    switch (id) {
    case IdLcp:
        CommitLcpNumber(IdLcp, IdName);
        return;
    case IdCount:
        CommitCount();
        return;
    case IdAddress:
        CommitAddress(IdAddress);
        return;
    default:
        return;
    }
}

// A count the bus has no room for is refused whole: the interface keeps its thermostats
// and its addresses.
void CTavoView::CommitCount() {
    CTavoDoc& d = *m_pDevice;
    const int n = TextRules::ReadDecimal(Text(IdCount));
    if (n < 1 || n > CTavoDoc::kTstats) {
        Prompt()->Refuse(QStringLiteral("Valid number of T-Stats is 1 to 32"));
        SetText(IdCount, QString::number(d.m_nTstatCount));
        return;
    }
    if (n == d.m_nTstatCount)
        return;
    CBolvarDoc* bus = d.GetBusDoc();
    // Eight thermostats share one bus address, rounded up: 8 need 1 address, 9 need 2 and 32 need
    // 4.
    const int addresses = n / 8 + (n % 8 != 0 ? 1 : 0);
    // The bus is asked before the count is stored. ResizeItem may push later devices up to make
    // room; when it fails it restores the old address count, so only the edit has to be put back
    // here.
    if (!bus || bus->ResizeItem(d.m_nFirstAddress, addresses) < 0) {
        Prompt()->Refuse(QStringLiteral("Address limit is exceeded!"));
        SetText(IdCount, QString::number(d.m_nTstatCount));
        return;
    }
    d.m_nTstatCount = n;
    d.m_nAddressCount = addresses;
    Mark();
    RefreshTree();
    // The selector's entries and the enabled rows depend on the count, so the form is filled anew
    // and shows the first thermostat again.
    OnInitialUpdate();
}
