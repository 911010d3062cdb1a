/*
 * Builds the form of a wall switch and carries the user's edits back into the CSwitchDoc it shows.
 * The constructor lays out the header and the lower section, while the button rows first appear
 * when OnInitialUpdate reaches RefreshControls and, through it, FillControls. Edits come in
 * through OnCommand, which hands row controls to CommitRow and sorts the rest by event code and
 * id. A new type, button count or rocker setting also changes what the form displays, so the value
 * has to be in the document before the refresh methods read it back.
 */
#include "devices/switch/CSwitchView.h"

#include "devices/panels/CPanelIdentity.h"
#include "devices/panels/PanelFormParts.h"
#include "devices/switch/CSwitchDoc.h"
#include "document/COptionLists.h"
#include "platform/CPrompt.h"
#include "platform/ControlId.h"
#include "platform/TextRules.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"
#include "views/CMyTextEdit.h"
#include "views/COptionCombos.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>

namespace {

// These ids all stay below kRowBase (4000), so OnCommand can recognise a row control by its number
// range alone.
enum EId {
    IdLocation = 1032,
    IdName = 1033,
    IdType = 1034,
    IdComments = 1043,
    IdAddress = 1051,
    IdSerial = 1053,
    IdFloor = 1086,
    IdButtonCount = 1087,
    IdPlateColor = 1088,
    IdPilotColor = 1089,
    IdLocatorColor = 1090,
    IdGang = 1091,
    IdBrindolet = 1092,
    IdPicture = 1152,
    IdPlateLabel = 1241,
    IdRocker = 1286,
    IdWaterproof = 1287,
    IdHoseDown = 1288,
    IdPlateByOthers = 1289,
};

// OnCommand passes the code on to CommitRow unchanged, so these three values must stay equal to
// the ones in CSwitchViewRows.cpp.
constexpr int kCodeClick = 0;
constexpr int kCodeText = 2;
constexpr int kCodeChoice = 3;
constexpr int kFormWidth = 764;

constexpr int kFirstRowTop = CSwitchView::kFirstRowTop;
constexpr int kRowStep = CSwitchView::kRowStep;

QLabel* Label(QWidget* owner, const QString& text, int x, int y, int w) {
    return PanelFormParts::AddLabel(owner, text, QRect(x, y, w, 17));
}

} // namespace

CSwitchView::CSwitchView(CSwitchDoc* device, const CFormLinks& links, QWidget* parent)
    : CControlView(kTemplateId, device, links, parent), m_pSwitch(device) {
    setFont(PanelFormParts::FormFont());
    CreateHeader();
    CreateLowerSection();
}

void CSwitchView::CreateHeader() {
    PanelFormParts::AddBox(this, 0, QStringLiteral("Switch Description"), QRect(4, 0, 474, 104));
    Label(this, QStringLiteral("Switch Name:"), 10, 16, 70);
    AddEdit(this, IdName, 82, 15, 110, 16);
    Label(this, QStringLiteral("Switch Location:"), 202, 16, 84);
    AddEdit(this, IdLocation, 288, 15, 180, 20);
    Label(this, QStringLiteral("Type:"), 10, 40, 70);
    // The list is created empty; FillControls loads the switch types the first time it finds no
    // entries.
    AddList(this, IdType, 82, 41, 122, {});
    Label(this, QStringLiteral("# of Buttons:"), 206, 40, 70);
    AddEdit(this, IdButtonCount, 288, 39, 30, 32767);
    // This label gets an id, unlike its neighbours, because UpdateOptionBoxes rewords it according
    // to the switch type.
    auto* plate = Label(this, QStringLiteral("Plate Color:"), 326, 40, 68);
    ControlId::Set(plate, IdPlateLabel);
    AddList(this, IdPlateColor, 396, 41, 72, {});
    Label(this, QStringLiteral("Pilot Lt Color:"), 10, 64, 70);
    AddList(this, IdPilotColor, 82, 65, 60, {QStringLiteral("Green"), QStringLiteral("Red")});
    Label(this, QStringLiteral("Locator Lt Color:"), 152, 64, 86);
    AddList(this, IdLocatorColor, 240, 65, 60, {QStringLiteral("Green"), QStringLiteral("Red")});
    // Each option box starts hidden, since which ones apply depends on the switch type and
    // UpdateOptionBoxes shows them later. They all sit on one line at y 84.
    const auto addCheck = [this](int id, const QString& text, int x) {
        auto* box = new CMyButton(text, id, CMyButton::EKind::CheckBox, this);
        box->setGeometry(x, 84, 110, 17);
        box->hide();
        Connect(box);
    };
    // Five boxes share two places, x 10 and x 126. No type shows two boxes with the same x, and a
    // new option must keep to that or boxes will cover each other.
    addCheck(IdBrindolet, QStringLiteral("Add Brindolet"), 10);
    addCheck(IdRocker, QStringLiteral("Rocker Switch"), 10);
    addCheck(IdHoseDown, QStringLiteral("Hose down"), 10);
    addCheck(IdWaterproof, QStringLiteral("Waterproof"), 126);
    addCheck(IdPlateByOthers, QStringLiteral("Plate by others"), 126);

    m_pPicture = new QLabel(this);
    ControlId::Set(m_pPicture, IdPicture);
    m_pPicture->setGeometry(484, 2, 276, 100);
    m_pPicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label(this, QStringLiteral("Btn "), 10, 106, 28);
    Label(this, QStringLiteral("Function"), 38, 106, 76);
    Label(this, QStringLiteral("Button Name (Engraving)"), 553, 106, 132);
    Label(this, QStringLiteral("Button Color"), 687, 106, 70);
}

// The switch's information and programming fields, under the last row listed.
void CSwitchView::CreateLowerSection() {
    // The section has a widget of its own so that RefreshControls can move it as one piece when
    // the number of rows changes. Positions inside it are relative to that widget, not to the
    // form.
    m_pLower = new QWidget(this);
    PanelFormParts::AddBox(m_pLower, 0, QStringLiteral("Switch Information"), QRect(4, 0, 520, 88));
    Label(m_pLower, QStringLiteral("Floor:"), 12, 20, 44);
    AddEdit(m_pLower, IdFloor, 60, 19, 100, 32767);
    Label(m_pLower, QStringLiteral("Gang #:"), 12, 46, 44);
    AddEdit(m_pLower, IdGang, 60, 45, 100, 32767);
    ControlId::Set(Label(m_pLower, QStringLiteral("Comments:"), 172, 18, 80), 1042);
    auto* comments = new CMyTextEdit(IdComments, m_pLower);
    comments->setGeometry(172, 34, 344, 48);
    Connect(comments);
    PanelFormParts::AddBox(m_pLower, 1049, QStringLiteral("Programming Section"), QRect(532, 0, 228, 88));
    ControlId::Set(Label(m_pLower, QStringLiteral("Address:"), 542, 20, 50), 1050);
    AddEdit(m_pLower, IdAddress, 596, 19, 50, 32767);
    ControlId::Set(Label(m_pLower, QStringLiteral("Serial #:"), 542, 46, 50), 1052);
    AddEdit(m_pLower, IdSerial, 596, 45, 154, 32767);
    m_pLower->resize(kFormWidth, 92);
}

// Fills the fields that RefreshControls leaves alone, then runs the three refresh steps. Floor and
// gang number are missing here because RefreshControls sets them, which also rewrites them after a
// change of type.
void CSwitchView::OnInitialUpdate() {
    const CSwitchDoc& s = *m_pSwitch;
    SetText(IdLocation, s.m_strLocation);
    SetText(IdName, s.m_strName);
    SetText(IdComments, s.m_strComments);
    SetText(IdAddress, CPanelIdentity(*m_pSwitch).AddressText());
    SetText(IdSerial, s.m_strSerialNumber);
    RefreshControls();
    UpdateOptionBoxes();
    UpdateFacePlateBitmap();
}

// Brings the count, rows, selections and layout into line with the document. It does not touch the
// option boxes or the picture, so callers that change what those depend on call UpdateOptionBoxes
// and UpdateFacePlateBitmap as well.
void CSwitchView::RefreshControls() {
    const CSwitchDoc& s = *m_pSwitch;
    UpdateButtonCountEdit();
    FillControls();
    COptionCombos::SelectComboItemByData(ControlId::Find<CMyComboBox>(this, IdType), s.m_nSwitchType);
    Select(IdPilotColor, s.m_nPilotColor);
    Select(IdLocatorColor, s.m_nLocatorColor);
    SetText(IdFloor, s.m_strFloor);
    SetText(IdGang, s.m_strGangNumber);
    // The lower section follows the last listed row with a gap of 8. With 6 rows its top is 125 +
    // 20 * 6 + 8 = 253, and its height of 92 then gives the form a minimum height of 345.
    m_pLower->move(0, kFirstRowTop + kRowStep * m_pSwitch->GetListedRows() + 8);
    // The minimum width is reduced by the width of a scroll bar, so a vertical bar still fits
    // within the form's 764.
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    setMinimumSize(kFormWidth - bar, m_pLower->geometry().bottom() + 1);
}

// The count can be edited for three types only; for the others it is shown disabled. The number
// displayed is what UpdatePositionCount returns, which may differ from the m_nButtonCount the user
// entered.
void CSwitchView::UpdateButtonCountEdit() {
    const int type = m_pSwitch->m_nSwitchType;
    ControlId::Find(this, IdButtonCount)
        ->setEnabled(type == CSwitchDoc::TypeVq || type == CSwitchDoc::TypeXj ||
                     type == CSwitchDoc::TypeMarvo);
    SetText(IdButtonCount, QString::number(m_pSwitch->UpdatePositionCount()));
}

// Compares with 1 just as FillControls does. FillControls also checks for TypeMarvo, but the box
// that leads here is shown for that type alone, so the two agree.
void CSwitchView::UpdateOptionControl() {
    ControlId::Find(this, IdPlateColor)->setEnabled(m_pSwitch->m_bPlateByOthers != 1);
}

void CSwitchView::UpdateOptionBoxes() {
    const CSwitchDoc& s = *m_pSwitch;
    // Everything is hidden first because boxes of different types share a position; one left over
    // from the previous type would overlap the new one.
    for (int id : {IdBrindolet, IdRocker, IdWaterproof, IdHoseDown, IdPlateByOthers})
        ControlId::Find(this, id)->hide();
    const auto show = [this](int id, int checked) {
        auto* box = ControlId::Find<CMyButton>(this, id);
        box->setChecked(checked != 0);
        box->setEnabled(true);
        box->show();
    };
    // The pilot and locator lists stay visible for every type and are merely disabled where the
    // type has no such light, so both flags start false and a case has to turn them on.
    bool pilot = false;
    bool locator = false;
    SetText(IdPlateLabel, s.m_nSwitchType == CSwitchDoc::TypeWx ? QStringLiteral("Switch Color :")
                                                                : QStringLiteral("Plate Color :"));
    switch (s.m_nSwitchType) {
    case CSwitchDoc::TypeVq:
        show(IdBrindolet, s.m_bBrindolet);
        show(IdWaterproof, s.m_bWaterproof);
        pilot = locator = true;
        break;
    case CSwitchDoc::TypeXj:
        show(IdRocker, s.m_bRocker);
        pilot = locator = true;
        break;
    case CSwitchDoc::TypeGpKey:
    case CSwitchDoc::TypeGp:
        pilot = true;
        break;
    case CSwitchDoc::TypeMarvo:
        show(IdHoseDown, s.m_bHoseDown);
        show(IdPlateByOthers, s.m_bPlateByOthers);
        break;
    default:
        break;
    }
    ControlId::Find(this, IdPilotColor)->setEnabled(pilot);
    ControlId::Find(this, IdLocatorColor)->setEnabled(locator);
}

void CSwitchView::UpdateFacePlateBitmap() {
    // Without a key the picture already on the form stays. An unchanged key skips the drawing,
    // which lets callers run this after any edit without checking whether the plate is affected.
    const std::optional<CFacePlate::SKey> key = CFacePlate::KeyOf(*m_pSwitch);
    if (!key || key == m_loadedPlate)
        return;
    m_pPicture->setPixmap(CFacePlate::Draw(*key));
    m_loadedPlate = key;
}

// ---- Commands

void CSwitchView::OnCommand(int id, int code) {
    CSwitchDoc& s = *m_pSwitch;
    // Row ids run from 4000 up to, but not including, RowId(12, 0) = 4132. Id 4025 gives 25 / 11 =
    // row 2 and 25 % 11 = column 3.
    if (id >= kRowBase && id < RowId(kRows, 0)) {
        CommitRow((id - kRowBase) / kRowStride, (id - kRowBase) % kRowStride, code);
        return;
    }
    if (code == kCodeClick) {
        auto* box = ControlId::Find<CMyButton>(this, id);
        const int checked = box && box->isChecked() ? 1 : 0;
        // Maps the box to its document field. An id that is not an option box gives null, and the
        // click is ignored.
        int* field = id == IdBrindolet       ? &s.m_bBrindolet
                     : id == IdRocker        ? &s.m_bRocker
                     : id == IdWaterproof    ? &s.m_bWaterproof
                     : id == IdHoseDown      ? &s.m_bHoseDown
                     : id == IdPlateByOthers ? &s.m_bPlateByOthers
                                             : nullptr;
        // A click that leaves the stored value as it was must not mark the document as changed.
        if (!field || *field == checked)
            return;
        *field = checked;
        // The field is already stored here, which ClickRocker and UpdateOptionControl need, as
        // both work from the document and not from the box.
        if (id == IdRocker)
            ClickRocker();
        else if (id == IdPlateByOthers)
            UpdateOptionControl();
        Mark();
        UpdateFacePlateBitmap();
        return;
    }
    if (code == kCodeText) {
        if (id == IdButtonCount)
            CommitButtonCount();
        else if (id == IdAddress)
            CommitAddress(IdAddress);
        else
            CommitTextField(id, {{IdName, &s.m_strName, true},
                                 {IdLocation, &s.m_strLocation, true},
                                 {IdFloor, &s.m_strFloor},
                                 {IdGang, &s.m_strGangNumber},
                                 {IdComments, &s.m_strComments},
                                 {IdSerial, &s.m_strSerialNumber}});
        return;
    }
    if (code != kCodeChoice)
        return;
    switch (id) {
    case IdType:
        ChangeType();
        return;
    case IdPlateColor:
        // Mark is called only when the store reports true, so choosing the same colour again
        // leaves the document unmarked.
        if (StoreItemData(s.m_nPlateColor, id))
            Mark();
        return;
    case IdPilotColor:
    case IdLocatorColor:
        if (StoreChoice(id == IdPilotColor ? s.m_nPilotColor : s.m_nLocatorColor, id))
            Mark();
        return;
    default:
        return;
    }
}

void CSwitchView::ChangeType() {
    CSwitchDoc& s = *m_pSwitch;
    int type = s.m_nSwitchType;
    // A failed read of the list, or the type the switch already has, ends here. Otherwise picking
    // the current type again would reset the user's settings to the model defaults.
    if (!COptionCombos::GetComboItemData(ControlId::Find<CMyComboBox>(this, IdType), type, -1) ||
        type == s.m_nSwitchType)
        return;
    // The type is stored before the reset and the refreshes, because rows, colour lists, option
    // boxes and picture are all chosen from m_nSwitchType.
    s.m_nSwitchType = type;
    s.ResetToModelDefaults(1);
    RefreshControls();
    UpdateOptionBoxes();
    UpdateFacePlateBitmap();
    RefreshTree();
    Mark();
}

// The rows follow the rocker option; on a rocker family every row takes button 1's colour,
// stored before the change is marked.
void CSwitchView::ClickRocker() {
    // The rows are refilled first, so the colour list of button 1 exists and has its entries
    // before it is read below.
    RefreshControls();
    if (m_pSwitch->m_nSwitchType != CSwitchDoc::TypeXj)
        return;
    // Starting from the stored colour means button 1 keeps it when its row has no list yet.
    int color = m_pSwitch->m_nButtonColor[0];
    if (auto* list = qobject_cast<CMyComboBox*>(m_apExtra[0][2]))
        COptionCombos::GetComboItemData(list, color, -1);
    m_pSwitch->m_nButtonColor[0] = color;
    SetOtherButtonColors(0, color);
}

// The count shown is the faceplate's positions; the shown text committed again changes nothing.
void CSwitchView::CommitButtonCount() {
    CSwitchDoc& s = *m_pSwitch;
    auto* edit = ControlId::Find<CMyEdit>(this, IdButtonCount);
    const int n = TextRules::ReadDecimal(edit->text());
    // Both numbers count as unchanged. If m_nButtonCount is 3 and m_nPositionCount is 4, entering
    // 3 or 4 just puts 4 back, so leaving the field untouched never alters the switch.
    if (n == s.m_nButtonCount || n == s.m_nPositionCount) {
        edit->setText(QString::number(s.m_nPositionCount));
        return;
    }
    // Counts from 1 to 6 are accepted, except 5 on a TypeVq switch. A refusal restores the shown
    // number and selects it, ready for typing over, and the document is not touched.
    if (n < 1 || n > 6 || (s.m_nSwitchType == CSwitchDoc::TypeVq && n == 5)) {
        Prompt()->Refuse(QStringLiteral("Invalid Button Number"));
        edit->setText(QString::number(s.m_nPositionCount));
        edit->selectAll();
        edit->setFocus(Qt::OtherFocusReason);
        return;
    }
    s.m_nButtonCount = n;
    edit->setText(QString::number(n));
    Mark();
    // This recomputes the shown number through UpdatePositionCount, so the field may end up with a
    // different figure from the n just written to it.
    RefreshControls();
    UpdateFacePlateBitmap();
    RefreshTree();
}
