/*
 * Runs a dialog that gives one chosen voltage, zone or type to all ticked outputs of a panel. The
 * constructor builds the fixed controls, OnInitDialog then fills the value list for the mode and
 * shows the rows, and Run comes last. RefreshRows creates, fills and locks the rows, and runs
 * again whenever a tick or the chosen value changes. OK and Apply write through ApplyToTicked into
 * the fields that GetField hands out, then tell the host to redraw.
 */
#include "devices/panels/CSetOutputsBase.h"

#include "devices/panels/CSetOutputsHost.h"
#include "devices/relay/CRelayDoc.h"
#include "document/CBolvarDoc.h"
#include "document/CBusItemDoc.h"
#include "platform/ControlId.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// The layout in pixels: outputs run two to a line below the value list.
constexpr int kWidth = 590;
// Height of the dialog without its output lines. With 48 outputs, 24 lines of 15 make it 461, and
// the last line starts at 415.
constexpr int kBaseHeight = 101;
constexpr int kRowTop = 70;
constexpr int kRowPitch = 15;
constexpr int kRowHeight = 14;
constexpr int kLeftX = 10;
constexpr int kRightX = 300;
constexpr int kGap = 5;
// The least width of the check box; m_nBoxWidth holds the one in use, which grows with the font.
constexpr int kBoxWidth = 30;
constexpr int kValueWidth = 50;
// One line's column, check box to load name.
constexpr int kColumnWidth = 280;

// The position in this list is itself the value stored in the output, so the order must not
// change; it is the order of CPanelDxf::SupplyVoltageText.
const std::array<const char*, 6> kVoltageChoices{"120V Normal",    "277V Normal", "120V Emergency",
                                                 "277V Emergency", "347V Normal", "347V Emergency"};

QPushButton* AddButton(QWidget* parent, const QString& text, int id, int x) {
    auto* button = new QPushButton(text, parent);
    ControlId::Set(button, id);
    button->setGeometry(x, 22, 80, 26);
    return button;
}

} // namespace

CSetOutputsBase::CSetOutputsBase(CBusItemDoc& panel, CSetOutputsHost* host, int mode, QWidget* parent)
    : QDialog(parent), m_panel(panel), m_pHost(host), m_nMode(mode) {
    ControlId::MarkScope(this);
    m_pGroup = new QGroupBox(this);
    ControlId::Set(m_pGroup, IdValueGroup);
    m_pGroup->setGeometry(kLeftX, 2, kColumnWidth, 60);
    m_pValueList = new QComboBox(m_pGroup);
    ControlId::Set(m_pValueList, IdValueList);
    m_pValueList->setGeometry(10, 26, kColumnWidth - 20, 26);
    // A check box wide enough for "48" in the dialog's font; the load name gives up the rest.
    m_nBoxWidth = std::max(kBoxWidth, QCheckBox(QStringLiteral("48")).sizeHint().width());

    QPushButton* ok = AddButton(this, tr("OK"), IdOk, 310);
    ok->setDefault(true);
    QPushButton* apply = AddButton(this, tr("Apply"), IdApply, 400);
    QPushButton* cancel = AddButton(this, tr("Cancel"), IdCancel, 490);
    connect(ok, &QPushButton::clicked, this, &CSetOutputsBase::accept);
    connect(apply, &QPushButton::clicked, this, &CSetOutputsBase::OnApply);
    connect(cancel, &QPushButton::clicked, this, &CSetOutputsBase::reject);
    connect(m_pValueList, &QComboBox::currentIndexChanged, this, &CSetOutputsBase::OnValueSelChange);
}

void CSetOutputsBase::OnInitDialog(const QString& typeCaption, const QString& typeLabel) {
    {
        // The first entry added to an empty combo box becomes current and would signal a change.
        // Blocked, the list fills without refreshing rows or reporting a type halfway; the rows
        // are brought up to date once, below.
        const QSignalBlocker quiet(m_pValueList);
        switch (m_nMode) {
        case ModeVoltage:
            setWindowTitle(QStringLiteral("Set Voltage"));
            m_pGroup->setTitle(QStringLiteral("Select Voltage"));
            for (const char* choice : kVoltageChoices)
                m_pValueList->addItem(QString::fromLatin1(choice));
            break;
        case ModeZone:
            setWindowTitle(QStringLiteral("Set Zones"));
            m_pGroup->setTitle(QStringLiteral("Select Zone"));
            FillZoneList(*m_pValueList);
            break;
        default:
            setWindowTitle(typeCaption);
            m_pGroup->setTitle(typeLabel);
            FillTypeList(*m_pValueList);
            break;
        }
        m_pValueList->setCurrentIndex(m_pValueList->count() > 0 ? 0 : -1);
    }
    setFixedSize(kWidth, GetDialogHeight());
    RefreshRows();
    m_pValueList->setFocus();
}

int CSetOutputsBase::GetDialogHeight() const {
    return kBaseHeight + kRowPitch * (GetOutputCount() / 2);
}

// In type mode the host's counts are updated however the dialog was closed, Cancel included.
int CSetOutputsBase::Run() {
    const int result = exec();
    if (m_nMode == ModeRelayType && m_pHost)
        m_pHost->UpdateOutputCounts();
    return result;
}

void CSetOutputsBase::RefreshRows() {
    const int count = GetOutputCount();
    // The rows must be visited from the top down, because IsRowLocked clears the tick of a locked
    // row before a later row looks at it. With a partner step of 2 and ticks on positions 0, 2 and
    // 4, position 2 is locked and cleared, and position 4 then stays free. Rows past the count are
    // hidden, not deleted.
    for (int i = 0; i < kMaxRows; ++i) {
        SRow& row = m_aRows[static_cast<std::size_t>(i)];
        if (i >= count) {
            ShowRow(row, false);
            continue;
        }
        if (!row.box)
            CreateRow(i);
        row.box->setEnabled(!IsRowLocked(i));
        row.value->setText(GetValueText(i));
        row.name->setText(GetLoadName(GetOwner(i)));
        ShowRow(row, true);
    }
}

void CSetOutputsBase::CreateRow(int position) {
    SRow& row = m_aRows[static_cast<std::size_t>(position)];
    const int x = position % 2 == 0 ? kLeftX : kRightX;
    const int y = kRowTop + kRowPitch * (position / 2);
    // A row uses three ids in sequence, for box, value and name, so kRowStride must be at least 3.
    const int id = IdFirstRow + kRowStride * position;
    row.box = new QCheckBox(QString::number(position + 1), this);
    row.box->setGeometry(x, y, m_nBoxWidth, kRowHeight);
    row.box->setFocusPolicy(Qt::StrongFocus);
    ControlId::Set(row.box, id);
    // Every tick can lock or free the rows after it.
    connect(row.box, &QCheckBox::clicked, this, &CSetOutputsBase::RefreshRows);
    row.value = new QLabel(this);
    row.value->setGeometry(x + m_nBoxWidth + kGap, y, kValueWidth, kRowHeight);
    row.value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ControlId::Set(row.value, id + 1);
    row.name = new QLabel(this);
    // The name gets what is left of the column: 190 of 280 with a box 30 wide, less when the font
    // needs a wider box.
    const int nameX = m_nBoxWidth + kValueWidth + 2 * kGap;
    row.name->setGeometry(x + nameX, y, kColumnWidth - nameX, kRowHeight);
    row.name->setAlignment(GetLoadNameAlignment() | Qt::AlignVCenter);
    ControlId::Set(row.name, id + 2);
}

void CSetOutputsBase::ShowRow(SRow& row, bool show) {
    for (QWidget* control : {static_cast<QWidget*>(row.box), static_cast<QWidget*>(row.value),
                             static_cast<QWidget*>(row.name)}) {
        // A row past the count may never have been created, and its pointers are then null.
        if (control)
            control->setVisible(show);
    }
}

bool CSetOutputsBase::IsTicked(int position) const {
    // Callers may ask for position - step, which is negative for the topmost rows; those count as
    // not ticked.
    if (position < 0 || position >= kMaxRows)
        return false;
    const QCheckBox* box = m_aRows[static_cast<std::size_t>(position)].box;
    return box && box->isChecked();
}

// A paired position always belongs to its owner. While a two-position type is chosen, a
// position is kept for the ticked one above it, and the positions at the bottom have no
// neighbour below to take.
bool CSetOutputsBase::IsRowLocked(int position) {
    // With 48 outputs and a step of 2, positions 46 and 47 are locked for a two-position type. The
    // position itself must lie within the row array, as it is not checked here.
    const int step = GetPartnerStep();
    const bool locked =
        IsPairedPosition(position) || (m_nMode == ModeRelayType && ChosenTypeTakesTwoPositions() &&
                                       (position >= GetOutputCount() - step || IsTicked(position - step)));
    QCheckBox* box = m_aRows[static_cast<std::size_t>(position)].box;
    // Asking whether a row is locked also clears its tick. setChecked does not emit clicked, so
    // this does not start RefreshRows again from within itself.
    if (locked && box)
        box->setChecked(false);
    return locked;
}

std::optional<int> CSetOutputsBase::GetChosenValue() const {
    const int index = m_pValueList->currentIndex();
    if (index < 0)
        return std::nullopt;
    // Types carry their number as item data, since their place in the list need not match it; for
    // voltages and zones the place is the value.
    return m_nMode == ModeRelayType ? m_pValueList->itemData(index).toInt() : index;
}

bool CSetOutputsBase::ChosenTypeTakesTwoPositions() const {
    const std::optional<int> type = GetChosenValue();
    return type && CRelayDoc::TakesTwoPositions(*type);
}

void CSetOutputsBase::ApplyToTicked() {
    const std::optional<int> value = GetChosenValue();
    bool changed = false;
    for (int i = 0; i < GetOutputCount(); ++i) {
        // The field is looked up only for a ticked row with a chosen value, and a null field is
        // passed over.
        int* field = IsTicked(i) && value ? GetField(i) : nullptr;
        if (field && *field != *value) {
            *field = *value;
            changed = true;
        }
    }
    // Ticks go from every row, hidden ones included, even when no value changed.
    for (SRow& row : m_aRows) {
        if (row.box)
            row.box->setChecked(false);
    }
    // Outputs that already held the value do not count, so applying it again neither marks the job
    // modified nor makes the host rebuild.
    if (!changed)
        return;
    if (CBolvarDoc* bus = m_panel.GetBusDoc())
        bus->SetModifiedFlag(true);
    if (m_pHost) {
        m_pHost->RebuildOutputRows();
        m_pHost->UpdateOutputCounts();
    }
}

void CSetOutputsBase::OnValueSelChange() {
    // A newly chosen type may take two positions where the last took one, so the locks are worked
    // out again before the type is reported.
    RefreshRows();
    if (m_nMode != ModeRelayType)
        return;
    if (const std::optional<int> type = GetChosenValue())
        OnTypeSelChange(*type);
}

void CSetOutputsBase::OnApply() {
    // Clears ticks on locked rows first, so that no value is written into a position that belongs
    // to another. The second refresh shows the new values and locks any positions paired by them.
    RefreshRows();
    ApplyToTicked();
    RefreshRows();
}

void CSetOutputsBase::accept() {
    // The same check as for Apply; no refresh follows, as the dialog closes.
    RefreshRows();
    ApplyToTicked();
    QDialog::accept();
}
