/*
 * Builds the entry form of an interface card and keeps it in step with the card document, which
 * holds the only stored copy of the values. The constructor creates the controls, OnInitialUpdate
 * fills them from the card, and a queued call then applies the address and NEMA rules. After that,
 * edits arrive in OnCommand, which writes them into the card's fields and marks the job where a
 * value changed. The helpers that show or enable controls read the card and not the lists, so a
 * new value has to be stored before they are called.
 */
#include "devices/interface/CInterfaceView.h"

#include "devices/interface/CInterfaceDoc.h"
#include "devices/panels/CPanelIdentity.h"
#include "devices/panels/PanelFormParts.h"
#include "document/COptionLists.h"
#include "platform/CPrompt.h"
#include "platform/ControlId.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"
#include "views/CMyTextEdit.h"
#include "views/COptionCombos.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>

namespace {

enum EId {
    IdLocation = 1032,
    IdName = 1033,
    IdCardType = 1034,
    IdDoorType = 1037,
    IdMounting = 1038,
    IdComments = 1043,
    IdDimension = 1046,
    IdAddress = 1051,
    IdSerial = 1053,
    IdCircuit = 1082,
    IdFloor = 1086,
    IdBoardLocation = 1093,
    IdVoltage = 1238,
    IdBaudRate = 1248,
    IdNema = 1252,
    IdBaudLabel = 1293,
};

constexpr int kCodeText = 2;
constexpr int kCodeChoice = 3;
constexpr int kFormWidth = 764;

using PanelFormParts::DluX;
using PanelFormParts::DluY;

// The only two card types for which the baud rate label and list are shown; for any other type the
// stored rate stays in the card but is hidden.
bool HasBaudRate(int type) {
    return type == 12 || type == 13;
}

} // namespace

CInterfaceView::CInterfaceView(CInterfaceDoc* card, const CFormLinks& links, QWidget* parent)
    : CControlView(kTemplateId, card, links, parent), m_pCard(card) {
    setFont(PanelFormParts::FormFont());
    CreateControls();
}

// Positions are given in dialog units and converted by DluX and DluY, while the added 2 and the
// label height 17 are applied after the conversion. The lists whose entries come from the job or
// the option lists are created empty here and filled in OnInitialUpdate.
void CInterfaceView::CreateControls() {
    // A label ends 3 units left of its field.
    const auto label = [this](const QString& text, int fieldX, int y, int w, int id = 0) {
        // The right edge is fixed and the width grows to the left: field 85 with width 80 puts the
        // label at unit 2, ending at 82.
        QLabel* l =
            PanelFormParts::AddLabel(this, text, QRect(DluX(fieldX - 3 - w), DluY(y) + 2, DluX(w), 17));
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        // Only labels given an id can be found again later; ShowBaudRate needs this for the baud
        // rate label.
        if (id)
            ControlId::Set(l, id);
    };
    label(QStringLiteral("Interface Card Location:"), 85, 7, 80);
    AddList(this, IdBoardLocation, DluX(85), DluY(7) + 2, DluX(85), {});
    label(QStringLiteral("Interface To:"), 227, 7, 50);
    AddList(this, IdCardType, DluX(227), DluY(7) + 2, DluX(85), {});
    label(QStringLiteral("Baud Rate:"), 357, 7, 38, IdBaudLabel);
    AddList(this, IdBaudRate, DluX(357), DluY(7) + 2, DluX(43),
            {QStringLiteral("115K"), QStringLiteral("9600")});
    label(QStringLiteral("Card Name:"), 85, 24, 50);
    AddEdit(this, IdName, DluX(85), DluY(24), DluX(85), 16);
    label(QStringLiteral("Comments:"), 85, 41, 50);
    auto* comments = new CMyTextEdit(IdComments, this);
    comments->setGeometry(DluX(85), DluY(41), DluX(333), DluY(170));
    Connect(comments);

    PanelFormParts::AddBox(this, 0, QStringLiteral("External Mounting Information"),
                           QRect(DluX(9), DluY(217), DluX(268), DluY(59)));
    label(QStringLiteral("Location:"), 54, 230, 40);
    AddEdit(this, IdLocation, DluX(54), DluY(230), DluX(80), 20);
    label(QStringLiteral("Floor:"), 54, 244, 40);
    AddEdit(this, IdFloor, DluX(54), DluY(244), DluX(80), 32767);
    label(QStringLiteral("Dimension:"), 54, 258, 40);
    AddEdit(this, IdDimension, DluX(54), DluY(258), DluX(84), 32767);
    label(QStringLiteral("Mounting:"), 188, 230, 44);
    AddList(this, IdMounting, DluX(188), DluY(230) + 2, DluX(79),
            {QStringLiteral("Flush"), QStringLiteral("Surface")});
    label(QStringLiteral("Door Type:"), 188, 244, 44);
    AddList(this, IdDoorType, DluX(188), DluY(244) + 2, DluX(79),
            {QStringLiteral("Screw Cover"), QStringLiteral("Hinged Lockable"), QStringLiteral("Hinged")});
    label(QStringLiteral("NEMA Rating:"), 188, 257, 46);
    AddList(this, IdNema, DluX(188), DluY(257) + 2, DluX(37), {QStringLiteral("1"), QStringLiteral("4")});

    PanelFormParts::AddBox(this, 0, QStringLiteral("Programming Section"),
                           QRect(DluX(297), DluY(218), DluX(120), DluY(47)));
    label(QStringLiteral("Address:"), 332, 229, 30);
    AddEdit(this, IdAddress, DluX(332), DluY(229), DluX(49), 32767);
    label(QStringLiteral("Serial #:"), 332, 243, 30);
    AddEdit(this, IdSerial, DluX(332), DluY(243), DluX(49), 32767);
    PanelFormParts::AddBox(this, 1080, QStringLiteral("Power Supply:"),
                           QRect(DluX(297), DluY(265), DluX(120), DluY(44)));
    label(QStringLiteral("Circuit:"), 332, 274, 30, 1081);
    AddEdit(this, IdCircuit, DluX(332), DluY(274), DluX(49), 32767);
    label(QStringLiteral("Voltage:"), 332, 289, 30, 1083);
    AddList(this, IdVoltage, DluX(332), DluY(289) + 2, DluX(79), {});
    // The width of a scroll bar is taken off the minimum, so a vertical bar beside the form does
    // not by itself call for a horizontal one.
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    setMinimumSize(kFormWidth - bar, DluY(317));
}

// Copies the card into the controls without changing the card. Lists with variable entries are
// filled before their selection is made, since there is nothing to select in an empty list.
void CInterfaceView::OnInitialUpdate() {
    const CInterfaceDoc& c = *m_pCard;
    auto* board = ControlId::Find<CMyComboBox>(this, IdBoardLocation);
    FillBoardLocations(board);
    // Selected quietly, so that showing the stored location is not taken for a choice by the user.
    board->SetCurSelQuiet(BoardLocationIndex(board, c.m_strBoardLocation, 0));
    COptionCombos::FillCombo(theOptionLists, QStringLiteral("INTERFACE_TYPE"),
                             ControlId::Find<CMyComboBox>(this, IdCardType), c.m_nCardType);
    SetText(IdName, c.m_strName);
    SetText(IdComments, c.m_strComments);
    SetText(IdLocation, c.m_strLocation);
    SetText(IdFloor, c.m_strFloor);
    SetText(IdDimension, c.m_strDimensions);
    Select(IdMounting, c.m_nMounting);
    Select(IdDoorType, c.m_nDoorType);
    // Only the enabled state is set here. A rating that conflicts with flush mounting is shown as
    // stored until ApplyOpeningRules runs.
    ControlId::Find(this, IdNema)->setEnabled(c.m_nMounting != 0);
    Select(IdNema, c.m_nNema);
    Select(IdBaudRate, c.m_nBaudRate);
    SetText(IdAddress, CPanelIdentity(*m_pCard).AddressText());
    SetText(IdSerial, c.m_strSerialNumber);
    SetText(IdCircuit, c.m_strSupplyCircuit);
    COptionCombos::FillCombo(theOptionLists, QStringLiteral("CONTAKT_POWERSUPPLY"),
                             ControlId::Find<CMyComboBox>(this, IdVoltage), c.m_nSupplyVoltage);
    ShowBaudRate();
    // The card's address rule and the flush rule are applied, told and marked once the form
    // stands in its pane.
    QMetaObject::invokeMethod(this, &CInterfaceView::ApplyOpeningRules, Qt::QueuedConnection);
}

// A move marks the job itself; a corrected rating is marked here.
void CInterfaceView::ApplyOpeningRules() {
    // Passing the card's own type again changes no type but makes the document check its address
    // against the type. The address field and the tree are refreshed only when that moved the
    // card.
    if (m_pCard->SetCardType(m_pCard->m_nCardType, true, false)) {
        SetText(IdAddress, CPanelIdentity(*m_pCard).AddressText());
        RefreshTree();
    }
    if (UpdateNemaRule())
        Mark();
}

// Label and list are switched together. It goes by the stored type, so ChangeCardType calls it
// only after SetCardType.
void CInterfaceView::ShowBaudRate() {
    const bool shown = HasBaudRate(m_pCard->m_nCardType);
    ControlId::Find(this, IdBaudLabel)->setVisible(shown);
    ControlId::Find(this, IdBaudRate)->setVisible(shown);
}

// Mounting 0 is the "Flush" entry. The function does not mark the job itself: the result lets the
// opening code mark only a real correction, while a change of mounting is marked by its caller in
// any case.
bool CInterfaceView::UpdateNemaRule() {
    CInterfaceDoc& c = *m_pCard;
    ControlId::Find(this, IdNema)->setEnabled(c.m_nMounting != 0);
    const bool forced = ApplyFlushNemaRule(c.m_nMounting, c.m_nNema);
    // Selected after the rule has run, so that the list shows the rating the card now holds and
    // not the one before.
    Select(IdNema, c.m_nNema);
    return forced;
}

// Takes the wording from the stored type but the name from the list, so both must already stand at
// the new type. Types other than 3, 8 and 9 return without a message. The warning does not undo
// the choice.
void CInterfaceView::WarnObsoleteType() {
    const QString name = ControlId::Find<CMyComboBox>(this, IdCardType)->currentText();
    QString text;
    switch (m_pCard->m_nCardType) {
    case 3:
        text = QStringLiteral("%1 is obsolete.  Please choose either ModBus RS232 or ModBus RS485");
        break;
    case 8:
        text = QStringLiteral("%1 is obsolete.  Please choose either KTPC-RS232 or KTPC-USB");
        break;
    case 9:
        text = QStringLiteral("%1 is obsolete. Please choose another interface card");
        break;
    default:
        return;
    }
    Prompt()->ShowMessage(text.arg(name), CPrompt::Icon::Warning, CPrompt::Buttons::Ok);
}

// Routes control notifications by code first, then by control id. Text codes store a field, choice
// codes store a list selection, and other codes are ignored.
void CInterfaceView::OnCommand(int id, int code) {
    CInterfaceDoc& c = *m_pCard;
    if (code == kCodeText) {
        // The address is kept out of the table below because it is not a plain text field of the
        // card: it is committed by its own function and shown through CPanelIdentity.
        if (id == IdAddress)
            CommitAddress(IdAddress, false);
        else
            CommitTextField(id, {{IdName, &c.m_strName, true},
                                 {IdLocation, &c.m_strLocation, true},
                                 {IdComments, &c.m_strComments},
                                 {IdDimension, &c.m_strDimensions},
                                 {IdSerial, &c.m_strSerialNumber},
                                 {IdCircuit, &c.m_strSupplyCircuit},
                                 {IdFloor, &c.m_strFloor}});
        return;
    }
    if (code != kCodeChoice)
        return;
    switch (id) {
    case IdCardType:
        ChangeCardType();
        return;
    case IdMounting:
        if (StoreChoice(c.m_nMounting, id)) {
            // The rule's result can be ignored here, since the single Mark below covers both the
            // new mounting and a rating corrected because of it. Marking first would leave the
            // corrected rating out of that step.
            UpdateNemaRule();
            Mark();
        }
        return;
    case IdDoorType:
    case IdBaudRate:
    case IdNema:
        // The case labels admit just three ids, so the last branch can only be the NEMA list. A
        // new id added to these cases needs its own branch, or its choice would be stored as a
        // NEMA rating.
        if (StoreChoice(id == IdDoorType ? c.m_nDoorType : id == IdBaudRate ? c.m_nBaudRate : c.m_nNema, id))
            Mark();
        return;
    case IdBoardLocation: {
        auto* board = ControlId::Find<CMyComboBox>(this, id);
        const QString text = BoardLocationText(board, board->currentIndex());
        // The location is stored as text and not as a list index, so it is compared as text;
        // choosing the entry already stored leaves the job unmarked.
        if (text != c.m_strBoardLocation) {
            c.m_strBoardLocation = text;
            Mark();
        }
        return;
    }
    case IdVoltage:
        if (StoreItemData(c.m_nSupplyVoltage, id))
            Mark();
        return;
    default:
        return;
    }
}

// A move to the type's addresses marks the job itself: the change is one step either way.
void CInterfaceView::ChangeCardType() {
    CInterfaceDoc& c = *m_pCard;
    int type = c.m_nCardType;
    // An unreadable selection and the type already stored both end here, so choosing the same
    // entry again neither marks the job nor repeats the warning.
    if (!COptionCombos::GetComboItemData(ControlId::Find<CMyComboBox>(this, IdCardType), type, -1) ||
        type == c.m_nCardType)
        return;
    const bool moved = c.SetCardType(type, true, false);
    if (moved)
        SetText(IdAddress, CPanelIdentity(*m_pCard).AddressText());
    ShowBaudRate();
    RefreshTree();
    if (!moved)
        Mark();
    WarnObsoleteType();
}
