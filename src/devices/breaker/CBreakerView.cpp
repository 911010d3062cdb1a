/*
 * Lets the user edit a breaker panel and shows the state of its outputs live. The constructor
 * builds the fixed fields, OnInitialUpdate fills them and lays out the form, and OnCommand then
 * takes edits and choices into the CBreakerDoc. The fields below the breaker rows sit on one child
 * widget, so they can move together. OnNotify works apart from the editing: it asks for the
 * outputs one by one and sets the state buttons in the rows from the replies. The document's
 * numbers mostly double as list indexes, so lists and document must agree in order.
 */
#include "devices/breaker/CBreakerView.h"

#include "comm/CDeviceRequests.h"
#include "devices/breaker/CBreakerDoc.h"
#include "devices/panels/CPanelIdentity.h"
#include "devices/panels/PanelFormParts.h"
#include "platform/ControlId.h"
#include "platform/TextRules.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"
#include "views/CMyTextEdit.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// OnCommand tells the fields apart by these ids. They must stay outside the range of the breaker
// rows, because that range is tested first.
enum EId {
    IdLocation = 1032,
    IdName = 1033,
    IdClockOption = 1036,
    IdMounting = 1038,
    IdComments = 1043,
    IdDimensions = 1046,
    IdAddress = 1051,
    IdSerial = 1053,
    IdCircuit = 1082,
    IdFloor = 1086,
    IdVoltage = 1154,
    IdSize = 1157,
    IdLcp = 1228,
    IdNema = 1401,
    IdFeedCurrent = 1404,
    IdFeedType = 1406,
    IdAic = 1408,
    IdFeedOrientation = 1410,
};

// Outside the breaker rows, OnCommand takes the first code for text fields and the second for
// lists; an id arriving with the other code is ignored.
constexpr int kCodeText = 2;
constexpr int kCodeChoice = 3;

} // namespace

// Both sections are built without values; those arrive with FillFields in OnInitialUpdate.
CBreakerView::CBreakerView(CBreakerDoc* panel, const CFormLinks& links, QWidget* parent)
    : CPanelView(kTemplateId, panel, links, parent), m_pPanel(panel) {
    setFont(PanelFormParts::FormFont());
    CreateUpperSection();
    CreateLowerSection();
}

CBreakerDoc* CBreakerView::Panel() const {
    return m_pPanel;
}

QLabel* CBreakerView::AddLabel(QWidget* owner, const QString& text, int x, int y, int w, int h) {
    return PanelFormParts::AddLabel(owner, text, QRect(x, y, w, h));
}

void CBreakerView::CreateUpperSection() {
    AddLabel(this, QStringLiteral("Tessiva :"), 9, 11, 50);
    AddEdit(this, IdName, 60, 10, 120, 16);
    AddLabel(this, QStringLiteral("#"), 190, 11, 10);
    AddEdit(this, IdLcp, 202, 10, 36, 4);
    AddLabel(this, QStringLiteral("Location:"), 250, 11, 50);
    AddEdit(this, IdLocation, 302, 10, 140, 20);
    QGroupBox* model =
        PanelFormParts::AddBox(this, 0, QStringLiteral("Model Number"), QRect(600, 2, 155, 44));
    AddLabel(model, QStringLiteral("TK 5100 ZQV"), 10, 20, 135);

    AddLabel(this, QStringLiteral("Voltage:"), 9, 43, 50);
    // The texts stand in the order of the stored numbers, since FillFields selects by the number
    // and OnCommand stores the choice back. The same goes for the other lists apart from the size.
    AddList(this, IdVoltage, 60, 42, 100,
            {QStringLiteral("120V/240V"), QStringLiteral("120V/208V"), QStringLiteral("277V/480V")});
    AddLabel(this, QStringLiteral("Clock Option"), 172, 43, 66);
    AddList(this, IdClockOption, 240, 42, 100,
            {QStringLiteral("DTC"), QStringLiteral("DTC Modem"), QStringLiteral("Remote")});
    AddLabel(this, QStringLiteral("Mounting"), 352, 43, 50);
    AddList(this, IdMounting, 404, 42, 50, {QStringLiteral("FM"), QStringLiteral("SM")});
    AddLabel(this, QStringLiteral("Max # of Breakers:"), 9, 75, 100);
    // For display only: the list is disabled and OnCommand has no case for it. Its two entries do
    // not match the size indexes 15 and 21, so FillFields translates.
    AddList(this, IdSize, 112, 74, 50, {QStringLiteral("30"), QStringLiteral("42")})->setEnabled(false);

    AddLabel(this, QStringLiteral("Comments:"), 470, 46, 80);
    auto* comments = new CMyTextEdit(IdComments, this);
    comments->setGeometry(470, 62, 285, 34);
    // This field is created by hand and not through AddEdit, so it is connected here.
    Connect(comments);

    m_pLeftBox =
        PanelFormParts::AddBox(this, 1159, QStringLiteral("Breaker Properties"), QRect(4, 100, 334, 100));
    m_pRightBox =
        PanelFormParts::AddBox(this, 1160, QStringLiteral("Breaker Properties"), QRect(427, 100, 334, 100));
    // One set of heads for each box. The second starts 423 further right, the same distance as
    // between the boxes at 4 and 427.
    for (int x0 : {9, 432}) {
        AddLabel(this, QStringLiteral("Ckt #"), x0, 136, 40);
        QLabel* automatic = AddLabel(this, QStringLiteral("Automatic Switch"), x0 + 40, 122, 60, 30);
        automatic->setWordWrap(true);
        automatic->setAlignment(Qt::AlignCenter);
        AddLabel(this, QStringLiteral("Amps"), x0 + 90, 136, 48);
        AddLabel(this, QStringLiteral("Pole"), x0 + 140, 136, 35);
        AddLabel(this, QStringLiteral("Zone"), x0 + 195, 136, 44);
        AddLabel(this, QStringLiteral("Load Name"), x0 + 242, 136, 82);
    }
}

// Everything below the breaker rows moves as one block when the panel's size changes.
void CBreakerView::CreateLowerSection() {
    // Controls placed on this widget count from its corner and not from the form's, so moving it
    // needs no change to them.
    m_pLower = new QWidget(this);
    QGroupBox* enclosure = PanelFormParts::AddBox(
        m_pLower, 1044, QStringLiteral("External Enclosure Information:"), QRect(4, 0, 424, 132));
    // Lines are 26 apart from 22 on, so row(3) stands at 100 inside a box 132 high.
    const auto row = [](int line) { return 22 + 26 * line; };
    AddLabel(enclosure, QStringLiteral("Dimensions:"), 10, row(0), 90);
    AddEdit(enclosure, IdDimensions, 104, row(0), 200, 32767);
    AddLabel(enclosure, QStringLiteral("NEMA Rating:"), 10, row(1), 90);
    AddList(enclosure, IdNema, 104, row(1), 60,
            {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("4X"), QStringLiteral("12")});
    AddLabel(enclosure, QStringLiteral("Feed Current"), 214, row(1), 90);
    AddList(enclosure, IdFeedCurrent, 310, row(1), 90,
            {QStringLiteral("100AMP"), QStringLiteral("225AMP"), QStringLiteral("400AMP"),
             QStringLiteral("600AMP")});
    AddLabel(enclosure, QStringLiteral("Feed Type"), 10, row(2), 90);
    AddList(enclosure, IdFeedType, 104, row(2), 80,
            {QStringLiteral("MAIN"), QStringLiteral("MLO"), QStringLiteral("MLODL")});
    AddLabel(enclosure, QStringLiteral("AIC"), 214, row(2), 90);
    AddList(enclosure, IdAic, 310, row(2), 90, {QStringLiteral("14K"), QStringLiteral("65K")});
    AddLabel(enclosure, QStringLiteral("Feed Orientation"), 10, row(3), 90);
    AddList(enclosure, IdFeedOrientation, 104, row(3), 80, {QStringLiteral("BOTTOM"), QStringLiteral("TOP")});

    QGroupBox* supply =
        PanelFormParts::AddBox(m_pLower, 1080, QStringLiteral("Power Supply:"), QRect(436, 0, 150, 56));
    AddLabel(supply, QStringLiteral("Circuit:"), 10, 24, 44);
    AddEdit(supply, IdCircuit, 56, 24, 84, 32767);
    AddLabel(m_pLower, QStringLiteral("Floor:"), 446, 74, 44);
    AddEdit(m_pLower, IdFloor, 492, 74, 94, 32767);

    QGroupBox* programming = PanelFormParts::AddBox(m_pLower, 1049, QStringLiteral("Programming Section:"),
                                                    QRect(594, 0, 166, 82));
    AddLabel(programming, QStringLiteral("Address:"), 10, 24, 50);
    AddEdit(programming, IdAddress, 64, 24, 40, 32767);
    AddLabel(programming, QStringLiteral("Serial #:"), 10, 50, 50);
    AddEdit(programming, IdSerial, 64, 50, 92, 32767);
    m_pLower->resize(764, 136);
}

// Shows the document's values in the fields. Number and address come as texts from CPanelIdentity;
// the rest is taken from the document's members directly.
void CBreakerView::FillFields() {
    const CBreakerDoc& p = *m_pPanel;
    const CPanelIdentity identity(*m_pPanel);
    SetText(IdLocation, p.m_strLocation);
    SetText(IdName, p.m_strName);
    SetText(IdLcp, identity.LcpText());
    Select(IdVoltage, p.m_nVoltage);
    Select(IdClockOption, p.m_nClockOption);
    // Size index 21 selects entry 1, "42"; any other value selects entry 0, "30".
    Select(IdSize, p.m_nSizeIndex == CBreakerDoc::kSize42 ? 1 : 0);
    SetText(IdComments, p.m_strComments);
    SetText(IdAddress, identity.AddressText());
    SetText(IdSerial, p.m_strSerialNumber);
    SetText(IdDimensions, p.m_strDimensions);
    Select(IdNema, p.m_nNemaRating);
    Select(IdMounting, p.m_nMounting);
    Select(IdFeedCurrent, p.m_nFeedCurrent);
    Select(IdFeedType, p.m_nFeedType);
    Select(IdAic, p.m_nAic);
    Select(IdFeedOrientation, p.m_nFeedOrientation);
    SetText(IdCircuit, p.m_strPowerSupplyCircuit);
    SetText(IdFloor, p.m_strFloor);
}

void CBreakerView::OnInitialUpdate() {
    // Measured from the controls themselves. QRect's bottom() is the last line inside the
    // rectangle, hence the + 1: the enclosure box, from 0 with a height of 132, has its bottom at
    // 131.
    m_nLowerHeight = m_pLower->childrenRect().bottom() + 1;
    FillFields();
    // A stored panel that breaks the flush rule is corrected at once, but told, and the
    // correction marked, only once the form stands in its pane.
    if (ApplyFlushRule())
        QMetaObject::invokeMethod(this, &CBreakerView::ReportFlushCorrection, Qt::QueuedConnection);
    // Comes after the flush rule, so the layout is made for the panel as corrected.
    RecalcLayout(true);
}

// Takes one edit or choice into the document. Most fields are marked as changed only when
// StoreText or StoreChoice reports a change; name, number, address and the breaker rows go to
// commit methods of their own.
void CBreakerView::OnCommand(int id, int code) {
    CBreakerDoc& p = *m_pPanel;
    // The upper bound is the first id of a row after the 42nd, so all rows fall inside whatever
    // the panel's size. CommitRow gets the code too, as a row can send either kind.
    if (id >= kRowBase && id < RowId(CBreakerDoc::kPositions, 0)) {
        CommitRow(id, code);
        return;
    }
    if (code == kCodeText) {
        switch (id) {
        case IdName:
            CommitName(IdName);
            return;
        case IdLcp:
            CommitLcpNumber(IdLcp, IdName);
            return;
        case IdAddress:
            CommitAddress();
            return;
        case IdLocation:
            if (StoreText(p.m_strLocation, id)) {
                Mark();
                // A new location also refreshes the tree, which the texts handled below do not.
                RefreshTree();
            }
            return;
        case IdComments:
        case IdDimensions:
        case IdSerial:
        case IdCircuit:
        case IdFloor: {
            // The reference lets one StoreText call serve five fields. Floor is the last resort of
            // the chain, so a new case label needs its own branch here, or its text would land in
            // the floor.
            QString& field = id == IdComments     ? p.m_strComments
                             : id == IdDimensions ? p.m_strDimensions
                             : id == IdSerial     ? p.m_strSerialNumber
                             : id == IdCircuit    ? p.m_strPowerSupplyCircuit
                                                  : p.m_strFloor;
            if (StoreText(field, id))
                Mark();
            return;
        }
        default:
            return;
        }
    }
    if (code != kCodeChoice)
        return;
    switch (id) {
    case IdVoltage:
        if (StoreChoice(p.m_nVoltage, id)) {
            Mark();
            // The voltage is the one choice here that has the breaker rows built again.
            BuildBreakerRows();
        }
        return;
    case IdClockOption:
        if (StoreChoice(p.m_nClockOption, id))
            Mark();
        return;
    case IdMounting:
        if (StoreChoice(p.m_nMounting, id)) {
            // The rule is applied after the choice is stored and before Mark and the layout, so
            // both cover the correction too. The message appears only if the rule had something to
            // correct. The NEMA rating goes the same way.
            if (ApplyFlushRule())
                ShowFlushMessage();
            Mark();
            RecalcLayout(false);
        }
        return;
    case IdNema:
        if (StoreChoice(p.m_nNemaRating, id)) {
            if (ApplyFlushRule())
                ShowFlushMessage();
            Mark();
            RecalcLayout(false);
        }
        return;
    case IdFeedCurrent:
        if (StoreChoice(p.m_nFeedCurrent, id)) {
            // The feed current can bring a new panel size with it, so the rule's answer decides
            // whether the form is laid out again.
            const bool resized = CheckFeedCurrentRule();
            Mark();
            if (resized)
                RecalcLayout(false);
        }
        return;
    case IdFeedType:
    case IdAic:
    case IdFeedOrientation:
        // The conditional yields the member itself and not a copy, so StoreChoice writes to the
        // one that belongs to the id.
        if (StoreChoice(id == IdFeedType ? p.m_nFeedType : id == IdAic ? p.m_nAic : p.m_nFeedOrientation, id))
            Mark();
        return;
    default:
        return;
    }
}

// CPanelIdentity judges the typed address, and its answer drives the rest: the text to show,
// whether the user is held in the field and whether the tree is refreshed.
void CBreakerView::CommitAddress() {
    auto* edit = ControlId::Find<CMyEdit>(this, IdAddress);
    const CPanelIdentity identity(*m_pPanel);
    const QString typed = edit->text();
    // The commit comes before the comparison below, which therefore uses the address as it stands
    // afterwards. With the panel at 7, a typed "007" shows the identity's own address text; a
    // number that differs from the panel's address shows the answer's text.
    const CPanelIdentity::SAnswer answer = CPanelIdentity(*m_pPanel).CommitAddress(typed);
    // The current address typed again, say with leading zeros, is shown as the number.
    edit->setText(TextRules::ReadDecimal(typed) == m_pPanel->m_nFirstAddress ? identity.AddressText()
                                                                             : answer.text);
    // With the text selected and the field in focus, the next typing replaces the entry.
    if (answer.select == CPanelIdentity::ESelect::SelectAndFocus) {
        edit->selectAll();
        edit->setFocus(Qt::OtherFocusReason);
    }
    if (answer.bChanged)
        RefreshTree();
}

// ---- Live states

void CBreakerView::OnNotify(quint32 wParam, quint32 lParam) {
    // The high word of wParam tells the kind of message and the low word carries its value.
    const int code = static_cast<int>(wParam >> 16);
    // Eight outputs for each address: one address gives 8, and six, the most the file reader
    // accepts, give 48.
    const quint8 n = static_cast<quint8>(m_pPanel->m_nAddressCount * 8);
    const quint32 address = static_cast<quint32>(m_pPanel->m_nFirstAddress);
    switch (code) {
    case 1005:
        // A zero value leaves the buttons as they are.
        if ((wParam & 0xFFFF) != 0)
            ResetBreakerStates();
        return;
    case 1009:
        if (n == 0 || !GetRequests())
            return;
        // Each message asks for one output, and after n - 1 the count returns to 0. The check for
        // n == 0 above must stay ahead of this, as the remainder would otherwise divide by zero.
        m_nPollPosition = static_cast<quint8>((m_nPollPosition + 1) % n);
        // The output number fills the low byte and the address stands above it: address 3 and
        // output 5 give 0x305.
        GetRequests()->RequestScan((address << 8) | m_nPollPosition);
        return;
    case 1011: {
        // A reply is packed like the request. Replies for another address are dropped, and so are
        // outputs from 42 on, which a panel with six addresses has but the rows do not.
        const quint32 index = lParam & 0xFF;
        if (n == 0 || ((lParam >> 8) & 0xFF) != address || index >= n || index >= CBreakerDoc::kPositions)
            return;
        // The cast gives null for a cell that holds no CMyButton, so such a position is passed
        // over.
        if (auto* button = qobject_cast<CMyButton*>(m_apRows[index][ColState]))
            button->SetState((wParam & 0xFFFF) != 0 ? 2 : 0);
        return;
    }
    default:
        return;
    }
}

void CBreakerView::ResetBreakerStates() {
    // Goes by the panel's size and not by the full 42, and skips cells that hold no CMyButton.
    for (int i = 0; i < m_pPanel->GetPositionCount(); ++i) {
        if (auto* button = qobject_cast<CMyButton*>(m_apRows[static_cast<std::size_t>(i)][ColState])) {
            button->StartTimedState(0);
            button->PostStateCommand(0);
        }
    }
}

// The position is an array index, so the breaker numbered 1 is output 0, and it must lie within
// the rows, as it is used unchecked. The address and output are packed as in the poll.
void CBreakerView::SwitchBreaker(int position) {
    SwitchLiveOutput(m_apRows[static_cast<std::size_t>(position)][ColState],
                     (static_cast<quint32>(m_pPanel->m_nFirstAddress) << 8) | static_cast<quint32>(position));
}
