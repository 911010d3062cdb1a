/*
 * Makes, places and fills the relay and zone rows of the form. BuildRelayRows is the entry: it
 * goes through the positions in rising order, has RowControl make what is lacking, fills the row
 * through FillRow and then sets what is visible, ending with the zone rows. The order matters,
 * since a paired row copies what its partner's controls already show. Lists with equal entries are
 * copied from one hidden list per key. Relay controls are kept and reused until DestroyRelayRows
 * removes them, which is needed whenever they have to move.
 */
#include "devices/relay/CRelayView.h"

#include "devices/relay/CRelayDoc.h"
#include "document/COptionLists.h"
#include "platform/ControlId.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"
#include "views/COptionCombos.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include <array>

namespace {

// Left edge and width of each column of a relay row; the lists sit 2 higher than the row.
struct SColumn {
    int x;
    int width;
};
// Positions are unscaled; PxX and Px convert them. The two columns at 105 share one place, which
// works because the zone list and the zone text are never shown together.
constexpr std::array<SColumn, CRelayView::kRowStride> kColumns{{
    {0, 27},
    {29, 44},
    {74, 3},
    {78, 25},
    {105, 44},
    {105, 44},
    {151, 63},
    {216, 60},
    // Wide enough for a load name of 16 capitals.
    {278, 106},
}};
constexpr int kFirstX = 9;
// Takes the last entry as the rightmost column: 278 + 106 = 384.
constexpr int kRowSpan = kColumns.back().x + kColumns.back().width;
// The second column of rows starts at 9 + 384 + 11 = 404, and the assertion below demands an area
// at least 404 + 384 + 9 = 797 wide.
constexpr int kRightColumnX = kFirstX + kRowSpan + 11;
static_assert(kRightColumnX + kRowSpan + kFirstX <= CRelayView::kAreaWidth);
constexpr int kLinePitch = 20;
constexpr int kRowHeight = 17;
constexpr int kRowTop = 2;

// The label is a little wider than the original's, so that its text fits.
constexpr std::array<SColumn, CRelayView::kZoneStride> kZoneColumns{{{0, 46}, {48, 25}, {75, 106}}};
// A zone's controls span 75 + 106 = 181, followed by a gap of 11.
constexpr int kZonePitch = 181 + 11;
// Which entries a row's list holds, by the key of the list they were copied from.
constexpr const char* kItemsKey = "bolvarItemsKey";

// The document stores a position in these lists, so changing their order would change the meaning
// of stored voltages.
const QStringList kVoltages{"120V-N", "277V-N", "120V-E", "277V-E", "347V-N", "347V-E"};
const QStringList kTwoPoleVoltages{"208V-N", "480V-N", "208V-E", "480V-E"};

bool IsTwoPole(int type) {
    return type == CRelayDoc::RelayTwoPoleNC || type == CRelayDoc::RelayTwoPoleNO;
}

// The list holds "N/A" and the zones 1 to zones, changed only at its end.
void SetZoneItems(QComboBox* list, int zones) {
    while (list->count() > zones + 1)
        list->removeItem(list->count() - 1);
    if (list->count() == 0)
        list->addItem(QStringLiteral("N/A"));
    // Before each addition the count equals the next zone's number: with only "N/A" present it is
    // 1, which gives "Z1". A list position is therefore the zone number.
    while (list->count() < zones + 1)
        list->addItem(QStringLiteral("Z%1").arg(list->count()));
}

// The cast is unchecked; the caller must know which control type a column holds.
template <typename T> T* As(QWidget* w) {
    return static_cast<T*>(w);
}

} // namespace

// Null until the row is first shown, and again after DestroyRelayRows; callers test for it.
CMyButton* CRelayView::StateButton(int i) const {
    return As<CMyButton>(m_rows[static_cast<std::size_t>(i)].controls[ColState]);
}

// Each control of a row is made the first time the row shows it: the zone list only in the
// zone modes, the zone text only in the discrete mode.
QWidget* CRelayView::RowControl(int i, int c) {
    // A reference to the slot, so the assignments below also record the new control in the row.
    QWidget*& control = m_rows[static_cast<std::size_t>(i)].controls[static_cast<std::size_t>(c)];
    if (control)
        return control;
    const int base = kRowBase + kRowStride * i;
    // The lambda is generic because each control class has its own Notify signal, and the
    // connection needs the concrete type.
    auto connectNotify = [this](auto* made) {
        connect(made, &std::remove_pointer_t<decltype(made)>::Notify, this, &CRelayView::OnControlNotify);
        return made;
    };
    switch (c) {
    case ColState:
        control = connectNotify(
            new CMyButton(QStringLiteral("R%1").arg(i + 1), base + c, CMyButton::EKind::State, m_pRelayArea));
        break;
    case ColDash:
        control = new QLabel(QStringLiteral("-"), m_pRelayArea);
        ControlId::Set(control, base + c);
        break;
    case ColZone:
    case ColType:
    case ColVolts:
        control = connectNotify(new CMyComboBox(base + c, m_pRelayArea));
        break;
    default: {
        // Text limits by column; the zeros stand at columns that hold no edit field.
        static constexpr std::array<int, kRowStride> kLimits{0, 6, 0, 3, 0, 4, 0, 0, 16};
        auto* edit = connectNotify(new CMyEdit(base + c, m_pRelayArea, kLimits[static_cast<std::size_t>(c)]));
        if (c == ColFeedPanel)
            edit->setAlignment(Qt::AlignRight);
        control = edit;
    }
    }
    // With a step of 1 the rows form one column, otherwise even positions go left and odd ones
    // right. Position 5 lies at 20 * 5 + 2 = 102 in one column, and at 20 * (5 / 2) + 2 = 42 on
    // the right in two.
    const bool single = GetRelayDoc()->GetColumnStep() == 1;
    const int x = (single || i % 2 == 0 ? kFirstX : kRightColumnX) + kColumns[static_cast<std::size_t>(c)].x;
    const int y = kLinePitch * (single ? i : i / 2) + kRowTop;
    const bool list = qobject_cast<QComboBox*>(control) != nullptr;
    control->setGeometry(PxX(x), Px(list ? y - 2 : y), PxX(kColumns[static_cast<std::size_t>(c)].width),
                         Px(kRowHeight + (list ? 4 : 0)));
    return control;
}

// Brings all rows in line with the document and can be called again at any time after a change,
// since existing controls are reused.
void CRelayView::BuildRelayRows() {
    CRelayDoc* doc = GetRelayDoc();
    // A count of 0 means the discrete mode, here and in FillRow.
    const int zones = ShownZoneCount();
    auto* mounting = Fixed<CMyComboBox>(IdMounting);
    COptionCombos::FillCombo(theOptionLists,
                             doc->m_nNemaRating != 0 ? QStringLiteral("RELAY_PANELMOUNTING_NEMAX")
                                                     : QStringLiteral("RELAY_PANELMOUNTING_NEMA1"),
                             mounting, -1);
    // The entries depend on the NEMA rating, so a stored position may lie beyond the new list.
    // Then nothing is selected, and the document keeps its value.
    mounting->SetCurSelQuiet(doc->m_nMounting < mounting->count() ? doc->m_nMounting : -1);

    const int count = doc->GetUsedPositions();
    for (int i = 0; i < CRelayDoc::kMaxRelays; ++i) {
        SRelayRow& row = m_rows[static_cast<std::size_t>(i)];
        // Surplus rows are hidden, not deleted, and come back when the count grows.
        if (i >= count) {
            for (QWidget* control : row.controls) {
                if (control)
                    control->hide();
            }
            continue;
        }
        const bool discrete = zones == 0;
        std::array<bool, kRowStride> shown;
        for (int c = 0; c < kRowStride; ++c) {
            shown[static_cast<std::size_t>(c)] = c == ColZone       ? !discrete
                                                 : c == ColZoneText ? discrete
                                                                    : true;
            // The controls must exist before FillRow, which uses them without a null check.
            if (shown[static_cast<std::size_t>(c)])
                RowControl(i, c);
        }
        FillRow(i, doc->IsPairedPosition(i));
        // Also hides a zone list or zone text that was made earlier in the other mode.
        for (int c = 0; c < kRowStride; ++c) {
            if (QWidget* control = row.controls[static_cast<std::size_t>(c)])
                control->setVisible(shown[static_cast<std::size_t>(c)]);
        }
    }
    BuildZoneRows(zones);

    const int mode = doc->UpdateZoneMode();
    // The buttons are reset only when the zone mode has changed to a value other than 0, not on
    // each rebuild.
    if (mode != m_nLastZoneMode) {
        m_nLastZoneMode = mode;
        if (mode != 0)
            ResetRelayStates();
    }
}

// A paired position shows its partner's zone, type, voltage and load name as that row shows
// them now, and cannot change them; its line-feed fields stay its own.
void CRelayView::FillRow(int i, bool paired) {
    const CRelayDoc* doc = GetRelayDoc();
    const auto p = static_cast<std::size_t>(i);
    SRelayRow& row = m_rows[p];
    // The partner lies one step earlier: with a step of 2, position 5 copies from position 3,
    // which the same pass has already filled. Reading its controls instead of the document lets a
    // copied value pass on down a column.
    const SRelayRow* partner = paired ? &m_rows[static_cast<std::size_t>(i - doc->GetColumnStep())] : nullptr;
    As<CMyEdit>(row.controls[ColFeedPanel])->setText(doc->m_astrLineFeedPanel[p]);
    As<CMyEdit>(row.controls[ColFeedCircuit])->setText(doc->m_astrLineFeedCircuit[p]);

    const int zones = ShownZoneCount();
    if (zones > 0) {
        auto* zone = As<CMyComboBox>(row.controls[ColZone]);
        CopyItems(zone, QStringLiteral("zones %1").arg(zones),
                   [zones](QComboBox* items) { SetZoneItems(items, zones); });
        // A stored zone above the shown count appears as "N/A": zone 6 with 4 zones gives position
        // 0. The document keeps the 6.
        const int own = doc->m_anZone[p] > zones ? 0 : doc->m_anZone[p];
        zone->SetCurSelQuiet(partner ? As<QComboBox>(partner->controls[ColZone])->currentIndex() : own);
        zone->setEnabled(!paired);
    } else {
        auto* zoneText = As<CMyEdit>(row.controls[ColZoneText]);
        zoneText->setText(partner ? As<QLineEdit>(partner->controls[ColZoneText])->text()
                                  : doc->m_astrZoneText[p]);
        zoneText->setEnabled(!paired);
    }

    FillTypeAndVolts(row, i, paired, partner);

    auto* load = As<CMyEdit>(row.controls[ColLoadName]);
    load->setText(partner ? As<QLineEdit>(partner->controls[ColLoadName])->text() : doc->m_astrLoadName[p]);
    load->setEnabled(!paired);
}

// The type comes first because it decides which voltages the second list offers.
void CRelayView::FillTypeAndVolts(const SRelayRow& row, int i, bool paired, const SRelayRow* partner) {
    const CRelayDoc* doc = GetRelayDoc();
    const auto p = static_cast<std::size_t>(i);
    auto* type = As<CMyComboBox>(row.controls[ColType]);
    const QString listName = doc->GetRelayTypeListName();
    // The option lists do not change while the program runs: a list filled once stays right.
    CopyItems(type, listName, [&listName](QComboBox* items) {
        COptionCombos::FillCombo(theOptionLists, listName, items, -1);
    });
    // The position's own type is the starting value; a partner's selected type replaces it.
    int typeCode = doc->m_anRelayType[p];
    if (partner)
        COptionCombos::GetComboItemData(As<QComboBox>(partner->controls[ColType]), typeCode, -1);
    COptionCombos::SelectComboItemByData(type, typeCode);
    type->setEnabled(!paired);

    auto* volts = As<CMyComboBox>(row.controls[ColVolts]);
    const bool twoPole = IsTwoPole(typeCode);
    CopyItems(volts, twoPole ? QStringLiteral("two-pole volts") : QStringLiteral("volts"),
               [twoPole](QComboBox* items) { items->addItems(twoPole ? kTwoPoleVoltages : kVoltages); });
    const int voltage =
        partner ? As<QComboBox>(partner->controls[ColVolts])->currentIndex() : doc->m_anVoltage[p];
    // A stored voltage can exceed the shorter two-pole list: position 5 of 4 entries selects
    // nothing, and the stored value stays.
    volts->SetCurSelQuiet(voltage < volts->count() ? voltage : -1);
    volts->setEnabled(!paired);
}

// Gives a list the entries that belong to a key. The filler runs only once per key, so a key must
// name its contents completely; that is why the zone lists carry their count in it.
void CRelayView::CopyItems(QComboBox* list, const QString& key,
                           const std::function<void(QComboBox*)>& fill) {
    // The first use of a key inserts a null pointer, which the next test turns into a filled list.
    QComboBox*& holder = m_sharedItems[key];
    if (!holder) {
        // Never shown: it only holds the entries.
        holder = new QComboBox(this);
        holder->hide();
        fill(holder);
    }
    // The list already has these entries, so an ordinary rebuild costs no copying.
    if (list->property(kItemsKey).toString() == key)
        return;
    // Copies in one step: a list attaches to a model of another far more slowly than it takes
    // these few entries.
    const auto* source = qobject_cast<const QStandardItemModel*>(holder->model());
    // Both lists must still have the standard item model that a combo box starts with.
    auto* target = qobject_cast<QStandardItemModel*>(list->model());
    QList<QStandardItem*> items;
    items.reserve(source->rowCount());
    for (int r = 0; r < source->rowCount(); ++r)
        items.append(source->item(r)->clone());
    // Clearing and refilling moves the current index. The blocker keeps that from looking like a
    // user's choice; callers set the proper position afterwards.
    const QSignalBlocker quiet(list);
    list->clear();
    target->invisibleRootItem()->appendRows(items);
    list->setProperty(kItemsKey, key);
}

void CRelayView::BuildZoneRows(int zones) {
    const CRelayDoc* doc = GetRelayDoc();
    // Four zones share a line, rounded up: 5 zones give 2 lines and a height of 20 * 2 + 4 = 44,
    // and none leave 4.
    m_pZoneArea->setFixedHeight(Px(kLinePitch * ((zones + 3) / 4) + 4));
    for (int j = 0; j < CRelayDoc::kMaxZones; ++j) {
        SZoneRow& row = m_zones[static_cast<std::size_t>(j)];
        if (j >= zones) {
            for (QWidget* control : row.controls) {
                if (control)
                    control->hide();
            }
            continue;
        }
        // The three controls are made together, so the label alone tells whether the row exists.
        if (!row.controls[ZoneColLabel]) {
            const int base = kZoneBase + kZoneStride * j;
            auto* label = new QLabel(QStringLiteral("Name of"), m_pZoneArea);
            ControlId::Set(label, base + ZoneColLabel);
            auto* button = new CMyButton(QStringLiteral("Z%1").arg(j + 1), base + ZoneColState,
                                         CMyButton::EKind::State, m_pZoneArea);
            connect(button, &CMyButton::Notify, this, &CRelayView::OnControlNotify);
            auto* name = new CMyEdit(base + ZoneColName, m_pZoneArea, 16);
            connect(name, &CMyEdit::Notify, this, &CRelayView::OnControlNotify);
            row.controls = {label, button, name};
        }
        const int x = kFirstX + kZonePitch * (j % 4);
        const int y = kLinePitch * (j / 4) + kRowTop;
        for (int c = 0; c < kZoneStride; ++c) {
            const SColumn& column = kZoneColumns[static_cast<std::size_t>(c)];
            QWidget* control = row.controls[static_cast<std::size_t>(c)];
            control->setGeometry(PxX(x + column.x), Px(y), PxX(column.width), Px(kRowHeight));
            control->show();
        }
        As<CMyEdit>(row.controls[ZoneColName])->setText(doc->m_astrZoneName[static_cast<std::size_t>(j)]);
    }
}

// A model change puts the rows in new places.
void CRelayView::DestroyRelayRows() {
    for (SRelayRow& row : m_rows) {
        for (QWidget*& control : row.controls) {
            // Deleting a widget also takes it from its parent. The slot is cleared so that
            // RowControl makes and places a new one.
            delete control;
            control = nullptr;
        }
        row = SRelayRow{};
    }
}

// Deferred through the state command, after lifting any hold.
void CRelayView::ResetRelayStates() {
    // Only the low byte counts, as in OnNotify; positions without a button are skipped.
    const int count = GetRelayDoc()->m_nRelayCount & 0xFF;
    for (int i = 0; i < count && i < CRelayDoc::kMaxRelays; ++i) {
        if (CMyButton* button = StateButton(i)) {
            button->StartTimedState(0);
            button->PostStateCommand(0);
        }
    }
}
