/*
 * Builds the upper part of a photocell card's form, fills it from the CPhotoDoc and writes the
 * user's edits back. The constructor creates the widgets without values; OnInitialUpdate must
 * follow to load them. It ends in Relayout, which has UpdateTriggerControls lay out the trigger
 * rows and then sizes the form from m_nShownHeight. That layout begins with PresentCardType, which
 * decides from the card type list what is visible, enabled and how it is captioned. Edits reach
 * OnCommand as a control id and a code and are stored from there, with Mark called for the change.
 */
#include "devices/photocell/CPhotoView.h"

#include "devices/panels/CPanelIdentity.h"
#include "devices/panels/PanelFormParts.h"
#include "devices/photocell/CPhotoDoc.h"
#include "document/COptionLists.h"
#include "platform/CPrompt.h"
#include "platform/ControlId.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"
#include "views/COptionCombos.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>

namespace {

// IdRowOrigin is also looked up as the bare number 1113 in UpdateTriggerControls, so the two have
// to change together.
enum EId {
    IdLocation = 1032,
    IdName = 1033,
    IdCardType = 1034,
    IdAddress = 1051,
    IdFloor = 1086,
    IdPlateColor = 1088,
    IdBoardLocation = 1093,
    IdAddTrigger = 1112,
    IdRowOrigin = 1113,
    IdNameHead = 1114,
    IdDelTrigger = 1115,
    IdPicture = 1244,
    IdSerial = 1245,
    IdComments = 1246,
};

// Photocell p's (0..2) label and field ids: name label, name, type label, type, location
// label, location.
struct SCellIds {
    int nameLabel, name, typeLabel, type, locationLabel, location;
};
// The ids run without a gap from 1094 to 1111, and OnCommand treats that whole range as photocell
// fields, so no other control may take an id inside it. The index p is also the index into the
// document's m_strCellName, m_strCellLocation and m_nCellType.
constexpr std::array<SCellIds, 3> kCells{{{1094, 1095, 1096, 1097, 1098, 1099},
                                          {1100, 1101, 1102, 1103, 1104, 1105},
                                          {1106, 1107, 1108, 1109, 1110, 1111}}};

// Each kind of control is acted on for one code: buttons for 0, edits for 2, lists for 3.
// CPhotoViewRows.cpp holds its own copy of the three values, which must agree with these.
constexpr int kCodeClick = 0;
constexpr int kCodeText = 2;
constexpr int kCodeChoice = 3;
constexpr int kFormWidth = 764;

using PanelFormParts::DluX;
using PanelFormParts::DluY;

} // namespace

CPhotoView::CPhotoView(CPhotoDoc* device, const CFormLinks& links, QWidget* parent)
    : CControlView(kTemplateId, device, links, parent), m_pCard(device) {
    // Set on the form itself because child widgets inherit it, and because CreateRow later derives
    // its smaller font from it.
    setFont(PanelFormParts::FormFont());
    CreateHeader();
}

void CPhotoView::CreateHeader() {
    // x, y and w are dialog units, while the height is 17 pixels. With id 0 the label gets no
    // control id, which suits a fixed caption; a label that is later looked up, hidden or given
    // another text needs an id.
    const auto label = [this](int id, const QString& text, int x, int y, int w, bool right = false) {
        QLabel* l = PanelFormParts::AddLabel(this, text, QRect(DluX(x), DluY(y), DluX(w), 17));
        if (right)
            l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        if (id)
            ControlId::Set(l, id);
        return l;
    };
    label(0, QStringLiteral("Card Name:"), 4, 8, 44, true);
    AddEdit(this, IdName, DluX(52), DluY(7), DluX(88), 16);
    label(0, QStringLiteral("Board Location:"), 146, 8, 52);
    AddList(this, IdBoardLocation, DluX(199), DluY(6) + 2, DluX(85), {});
    label(0, QStringLiteral("Ext. Location:"), 289, 8, 45);
    AddEdit(this, IdLocation, DluX(334), DluY(7), DluX(62), 20);
    label(0, QStringLiteral("Card Type:"), 400, 8, 39);
    AddList(this, IdCardType, DluX(438), DluY(7) + 2, DluX(72), {});
    for (int p = 0; p < 3; ++p) {
        const SCellIds& ids = kCells[static_cast<std::size_t>(p)];
        // The lines start at 22, 36 and 50 dialog units, with the fields one unit above their
        // labels.
        const int y = 22 + 14 * p;
        label(ids.nameLabel, QStringLiteral("Photocell-%1 Name:").arg(p + 1), 7, y, 59);
        AddEdit(this, ids.name, DluX(67), DluY(y - 1), DluX(127), 32767);
        label(ids.typeLabel, QStringLiteral("Photocell-%1 Type:").arg(p + 1), 198, y, 57);
        AddList(this, ids.type, DluX(256), DluY(y - 1) + 2, DluX(36), {});
        label(ids.locationLabel, QStringLiteral("Photocell-%1 Location:").arg(p + 1), 294, y, 68);
        AddEdit(this, ids.location, DluX(363), DluY(y - 1), DluX(133), 32767);
    }
    // Lies over the first photocell's type list: both end at 292 units on the same line, this one
    // starting at 246 and the other at 256. PresentCardType therefore has to hide one whenever it
    // shows the other.
    AddList(this, IdPlateColor, DluX(246), DluY(21) + 2, DluX(46), {})->hide();
    label(0, QStringLiteral("Comments"), 7, 65, 59, true);
    AddEdit(this, IdComments, DluX(67), DluY(64), DluX(429), 32767);
    // Only the label's left and bottom edges place the rows; it is as wide as its text needs.
    label(IdRowOrigin, QStringLiteral("Trigger     Function"), 5, 82, 80)->setFixedHeight(DluY(8));
    label(0, QStringLiteral("Serial # :"), 121, 82, 33, true);
    // The card keeps no serial number of its own: the field shows nothing to change.
    AddEdit(this, IdSerial, DluX(157), DluY(80), DluX(43), 32767)->setEnabled(false);
    label(0, QStringLiteral("Floor:"), 208, 82, 19);
    AddEdit(this, IdFloor, DluX(227), DluY(80), DluX(46), 32767);
    label(0, QStringLiteral("Address:"), 277, 82, 29);
    AddEdit(this, IdAddress, DluX(307), DluY(80), DluX(44), 32767);
    for (const auto& [id, text, x] :
         {std::tuple{IdAddTrigger, "Add Trigger", 355}, {IdDelTrigger, "Del Trigger", 401}}) {
        auto* button = new CMyButton(QLatin1String(text), id, CMyButton::EKind::Push, this);
        button->setGeometry(DluX(x), DluY(80), DluX(40), 19);
        Connect(button);
    }
    label(IdNameHead, QStringLiteral("Trigger Name"), 448, 82, 45);

    // The picture and the help text get no place here, since that depends on where the trigger
    // rows end. UpdateTriggerControls sets their geometry.
    m_pPicture = new QLabel(this);
    ControlId::Set(m_pPicture, IdPicture);
    m_pPicture->hide();
    m_pHelp = new QLabel(this);
    ControlId::Set(m_pHelp, kHelpId);
    m_pHelp->setWordWrap(true);
    m_pHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pHelp->hide();
}

void CPhotoView::OnInitialUpdate() {
    const CPhotoDoc& c = *m_pCard;
    SetText(IdName, c.m_strName);
    // Has to be filled before Relayout, because PresentCardType reads the type from this list and
    // not from the document. A later call finds entries and leaves the list as it is.
    auto* type = ControlId::Find<CMyComboBox>(this, IdCardType);
    if (type->count() == 0)
        COptionCombos::FillCombo(theOptionLists, QStringLiteral("PHOTOCELL_TYPE"), type, c.m_nCardType);
    SetText(IdLocation, c.m_strLocation);
    SetText(IdFloor, c.m_strFloor);
    SetText(IdAddress, CPanelIdentity(*m_pCard).AddressText());
    SetText(IdComments, c.m_strComments);
    for (int p = 0; p < 3; ++p) {
        const SCellIds& ids = kCells[static_cast<std::size_t>(p)];
        SetText(ids.name, c.m_strCellName[static_cast<std::size_t>(p)]);
        SetText(ids.location, c.m_strCellLocation[static_cast<std::size_t>(p)]);
    }
    Relayout();
}

void CPhotoView::Relayout() {
    // Must come first: it computes the m_nShownHeight used below.
    UpdateTriggerControls();
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Leaves room for a vertical scroll bar within the 764 pixels; an extent of 16 gives a minimum
    // width of 748.
    setMinimumSize(kFormWidth - bar, m_nShownHeight);
    update();
}

// Runs at the start of every row layout, so it may not count on the state left by the card type
// before: for a valid type it sets each varying control explicitly, shown or hidden. The type it
// returns steers the layout that follows.
int CPhotoView::PresentCardType() {
    const CPhotoDoc& c = *m_pCard;
    auto* board = ControlId::Find<CMyComboBox>(this, IdBoardLocation);
    FillBoardLocations(board, {QStringLiteral("SM NE1"), QStringLiteral("SM NE4"), QStringLiteral("FM NE1")});
    board->SetCurSelQuiet(
        BoardLocationIndex(board, c.m_strBoardLocation, board->findText(QStringLiteral("SM NE1"))));

    auto* plate = ControlId::Find<CMyComboBox>(this, IdPlateColor);
    COptionCombos::FillCombo(theOptionLists, QStringLiteral("SWITCH_PLATE_COLOR_SLIDER"), plate, -1);
    COptionCombos::SelectComboItemByData(plate, c.m_nPlateColor);
    plate->hide();
    // Puts the first type field back to its photocell form before the type is known, so that the
    // early return below leaves a type list and no plate color.
    const SCellIds& first = kCells[0];
    ControlId::Find(this, first.type)->show();
    ControlId::Find(this, first.type)->setEnabled(true);
    SetText(first.typeLabel, QStringLiteral("Photocell-1 Type:"));

    // An entry without data, or with a value outside the known types, ends here with -1. The
    // second and third photocells and the help text then keep their former state.
    int type = -1;
    if (!COptionCombos::GetComboItemData(ControlId::Find<CMyComboBox>(this, IdCardType), type, -1) ||
        type < 0 || type > CPhotoDoc::CardOutdoor)
        return -1;
    const bool slider = type == CPhotoDoc::CardSlider1 || type == CPhotoDoc::CardSlider2;
    // A range test, so it depends on the enum keeping the three-photocell cards together from
    // CardUqli to CardLqc3.
    const bool threeCells = type >= CPhotoDoc::CardUqli && type <= CPhotoDoc::CardLqc3;
    const auto show = [this](int id, bool shown) { ControlId::Find(this, id)->setVisible(shown); };
    for (int id : {IdAddTrigger, IdDelTrigger})
        show(id, !slider);
    for (int id : {IdBoardLocation, IdLocation})
        ControlId::Find(this, id)->setEnabled(!slider);
    m_pPicture->setVisible(slider);
    m_strHelp.clear();
    if (type == CPhotoDoc::CardUqli || type == CPhotoDoc::CardLqc3)
        theOptionLists.GetText(QStringLiteral("LQC3_HELP"), m_strHelp);
    else if (slider)
        theOptionLists.GetText(type == CPhotoDoc::CardSlider1 ? QStringLiteral("SLIDER_HELP_1")
                                                              : QStringLiteral("SLIDER_HELP_2"),
                               m_strHelp);
    // For three-photocell cards and sliders this matches the types that were given a help text
    // above. UpdateTriggerControls still hides the label if it finds no place for it.
    m_pHelp->setVisible(threeCells ? type != CPhotoDoc::CardKtad : slider);
    show(first.type, !slider);
    ControlId::Find(this, first.type)->setEnabled(type != CPhotoDoc::CardOutdoor);
    if (slider)
        SetText(first.typeLabel, QStringLiteral("     Plate Color:"));
    plate->setVisible(slider);
    for (int id : {kCells[1].nameLabel, kCells[1].name, kCells[1].typeLabel, kCells[1].type,
                   kCells[1].locationLabel, kCells[1].location})
        show(id, threeCells);
    // A two-slider station keeps its second slider in the third photocell's fields, so that
    // slider's name and location are at index 2 of the document's arrays, not index 1.
    for (int id : {kCells[2].nameLabel, kCells[2].name, kCells[2].locationLabel, kCells[2].location})
        show(id, threeCells || type == CPhotoDoc::CardSlider2);
    for (int id : {kCells[2].typeLabel, kCells[2].type})
        show(id, threeCells);
    if (!slider) {
        const QString list =
            type == CPhotoDoc::CardUqli ? QStringLiteral("UQLI_TYPE") : QStringLiteral("LQC_TYPE");
        // The entries depend on the card type, so the lists are refilled each time, hidden ones
        // included.
        for (int p = 0; p < 3; ++p)
            COptionCombos::FillCombo(
                theOptionLists, list,
                ControlId::Find<CMyComboBox>(this, kCells[static_cast<std::size_t>(p)].type),
                c.m_nCellType[static_cast<std::size_t>(p)]);
    } else {
        SetText(IdLocation, QString());
    }
    const QString kind = slider ? QStringLiteral("Slider") : QStringLiteral("Photocell");
    SetText(kCells[0].nameLabel, kind + QStringLiteral("-1 Name"));
    SetText(kCells[0].locationLabel, kind + QStringLiteral("-1 Location"));
    // The third set of fields gets its number from its use: "Slider-2 Name" on a slider station,
    // "Photocell-3 Name" on other cards.
    SetText(kCells[2].nameLabel, kind + (slider ? QStringLiteral("-2 Name") : QStringLiteral("-3 Name")));
    SetText(kCells[2].locationLabel,
            kind + (slider ? QStringLiteral("-2 Location") : QStringLiteral("-3 Location")));
    if (!slider) {
        SetText(kCells[1].nameLabel, QStringLiteral("Photocell-2 Name"));
        SetText(kCells[1].locationLabel, QStringLiteral("Photocell-2 Location"));
    }
    show(IdRowOrigin, true);
    show(IdNameHead, true);
    return type;
}

// ---- Commands

void CPhotoView::OnCommand(int id, int code) {
    CPhotoDoc& c = *m_pCard;
    // Undoes RowId. The rows own 6000 up to but not including 6000 + 18 * 14 = 6252; id 6043, for
    // example, is 43 past the base, which gives row 2, column 7.
    if (id >= kRowBase && id < RowId(kRows, 0)) {
        CommitRow((id - kRowBase) / kRowStride, (id - kRowBase) % kRowStride, code);
        return;
    }
    // The range also holds the label ids, which CommitCellField matches to nothing and so ignores.
    if (id >= kCells[0].nameLabel && id <= kCells[2].location) {
        CommitCellField(id, code);
        return;
    }
    // The fields that map straight to a string of the document are handled in one call; a true
    // result means the command is done.
    if (code == kCodeText && CommitTextField(id, {{IdName, &c.m_strName, true},
                                                  {IdLocation, &c.m_strLocation, true},
                                                  {IdFloor, &c.m_strFloor},
                                                  {IdComments, &c.m_strComments}}))
        return;
    switch (id) {
    case IdAddress:
        if (code == kCodeText)
            CommitAddress(IdAddress);
        return;
    case IdBoardLocation: {
        auto* board = ControlId::Find<CMyComboBox>(this, id);
        const QString text = BoardLocationText(board, board->currentIndex());
        if (code != kCodeChoice || text == c.m_strBoardLocation)
            return;
        // Stored and marked before the warning, so the obsolete choice stands until the user picks
        // another.
        c.m_strBoardLocation = text;
        Mark();
        if (text.isEmpty())
            Prompt()->ShowMessage(
                QStringLiteral("External Mounting is obsolete. Please select another location."),
                CPrompt::Icon::Warning, CPrompt::Buttons::Ok);
        return;
    }
    case IdCardType:
        if (code == kCodeChoice)
            ChangeCardType();
        return;
    case IdPlateColor:
        if (code == kCodeChoice && StoreItemData(c.m_nPlateColor, id))
            Mark();
        return;
    case IdAddTrigger:
    case IdDelTrigger:
        if (code == kCodeClick)
            ChangeTriggerCount(id == IdAddTrigger ? 1 : -1);
        return;
    default:
        return;
    }
}

void CPhotoView::CommitCellField(int id, int code) {
    CPhotoDoc& c = *m_pCard;
    // Ids are unique, so the first match ends the search, and its position picks the array element
    // to store into.
    for (std::size_t p = 0; p < kCells.size(); ++p) {
        const SCellIds& ids = kCells[p];
        if (code == kCodeText && (id == ids.name || id == ids.location)) {
            if (StoreText(id == ids.name ? c.m_strCellName[p] : c.m_strCellLocation[p], id))
                Mark();
            return;
        }
        if (code == kCodeChoice && id == ids.type) {
            if (StoreItemData(c.m_nCellType[p], id))
                Mark();
            return;
        }
    }
}

void CPhotoView::ChangeCardType() {
    CPhotoDoc& c = *m_pCard;
    auto* list = ControlId::Find<CMyComboBox>(this, IdCardType);
    // Starts as the stored type, so choosing the same entry again ends below without resetting
    // anything.
    int type = c.m_nCardType;
    if (!COptionCombos::GetComboItemData(list, type, -1) || type == c.m_nCardType)
        return;
    // The type must be stored before Relayout: the row layout reads it from the document while
    // PresentCardType reads it from the list, and the two have to agree.
    c.m_nCardType = type;
    c.ResetToModelDefaults(1);
    Relayout();
    Mark();
    RefreshTree();
    // Comes last, when the form already shows the new card. The obsolete type is kept, as the
    // message only asks for another.
    if (type == CPhotoDoc::CardUqli || type == CPhotoDoc::CardKtad)
        Prompt()->ShowMessage(
            QStringLiteral("%1 is obsolete. Please select another card type.").arg(list->currentText()),
            CPrompt::Icon::Warning, CPrompt::Buttons::Ok);
}

// A count at its limit stays, but the job is marked and the rows laid out all the same.
void CPhotoView::ChangeTriggerCount(int step) {
    CPhotoDoc& c = *m_pCard;
    // Only the count changes. A trigger taken out of use keeps its stored settings here, and its
    // row shows them again when the count goes back up.
    const int count = c.m_nTriggersUsed + step;
    if (count >= 0 && count <= CPhotoDoc::kTriggers)
        c.m_nTriggersUsed = count;
    Mark();
    Relayout();
}
