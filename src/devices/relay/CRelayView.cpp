/*
 * Builds the fixed controls of the relay panel's form and fills them from the document. The
 * constructor creates the controls and files them in m_fixed by id, and Fixed fetches them back
 * with an unchecked cast, so the type asked for must match the one created. OnUpdate copies the
 * document's fields into the controls and ends with RecalcLayout, which sizes the relay area,
 * refreshes the dependent controls and has the rows built. The panel mode list may show less than
 * the document stores, and the zone helpers go by what the list shows.
 */
#include "devices/relay/CRelayView.h"

#include "devices/relay/CRelayDoc.h"
#include "platform/ControlId.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"
#include "views/CMyTextEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// In this list and the ones below, an entry's position is the value the document stores, because
// OnUpdate selects by that value. Reordering entries would make stored panels show the wrong
// choice.
const QStringList kModels{"TK 5104", "TK 3108",   "TK 3116",   "TK 5132",
                          "TK 5148", "TK3104 LT", "TK3108 LT", "TK3116 LT"};
const QStringList kClockOptions{"DTC", "DTC Modem", "Remote"};
// A third entry, kHingedDoor, is present only while model 1 or 2 is shown; UpdateDoorAndMounting
// adds and removes it.
const QStringList kDoors{"SC", "HL"};
const QStringList kNemaRatings{"1", "4", "12", "4X"};
const QStringList kPolarities{"N. Closed", "N. Open"};
const QStringList kPanelModes{"Discrete", "8 Zone", "16 Zone"};
const QStringList kSupplyVoltages{"120V-N", "277V-N", "120V-E", "277V-E", "347V-N", "347V-E"};
const QString kHingedDoor = QStringLiteral("HD");
// Must match the third entry of kPanelModes, which SelectPanelMode removes and later puts back
// with this text.
const QString kSixteenZones = QStringLiteral("16 Zone");

// Rows of the form's lower section: label and control id.
struct SLabelled {
    const char* label;
    int id;
};

} // namespace

// The relay and zone areas start out empty; their rows are made later, through RecalcLayout. Both
// scales have to be set before the parts are built, since BuildTop already calls Px. They never
// fall below 1, so a small font does not shrink the rows: a font 26 high doubles the heights, one
// 10 high leaves them as they are.
CRelayView::CRelayView(CRelayDoc* document, const CFormLinks& links, QWidget* parent)
    : CBusItemView(kTemplateId, document, links, parent) {
    // Row geometry is kept in the units of the form's original small font and grows with ours.
    m_dScale = std::max(1.0, fontMetrics().height() / 13.0);
    m_dScaleX = std::max(1.0, fontMetrics().averageCharWidth() / 5.0);
    // The pane that shows the form scrolls it when it is small.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildTop());
    m_pRelayArea = new QWidget(this);
    m_pRelayArea->setMinimumWidth(PxX(kAreaWidth));
    layout->addWidget(m_pRelayArea);
    layout->addWidget(BuildLower());
    m_pZoneArea = new QWidget(this);
    m_pZoneArea->setMinimumWidth(PxX(kAreaWidth));
    layout->addWidget(m_pZoneArea);
    // The stretch takes up spare height, so the parts stay together at the top of a tall pane.
    layout->addStretch(1);
}

CRelayView::~CRelayView() {
    // Called here, while m_fixed and the row arrays still exist. The child controls are deleted
    // only later, in the QWidget destructor, when these members are already gone.
    SilenceFocusedField();
}

// The cast is unchecked and relies on the constructor accepting nothing but a CRelayDoc. OnUpdate
// tests the result for null; the helpers it calls use the pointer directly and need a document.
CRelayDoc* CRelayView::GetRelayDoc() const {
    return static_cast<CRelayDoc*>(GetDocument());
}

// Adding 0.5 before the cut to int rounds to the nearest pixel for lengths from zero up: at a
// scale of 1.5, 5 units become 8 pixels.
int CRelayView::Px(int value) const {
    return static_cast<int>(value * m_dScale + 0.5);
}

int CRelayView::PxX(int value) const {
    return static_cast<int>(value * m_dScaleX + 0.5);
}

// Creates, connects and registers the field but does not place it; the caller or the labelled
// helper in BuildLower adds it to a grid. The parent widget owns it, m_fixed only points to it.
CMyEdit* CRelayView::AddEdit(int id, int maxLength, QWidget* parent) {
    auto* edit = new CMyEdit(id, parent, maxLength);
    connect(edit, &CMyEdit::Notify, this, &CRelayView::OnControlNotify);
    m_fixed.insert(id, edit);
    return edit;
}

CMyComboBox* CRelayView::AddList(int id, const QStringList& items, QWidget* parent) {
    auto* list = new CMyComboBox(id, parent);
    // The entries go in before the connection is made, so nothing the list reports while it is
    // being filled reaches OnControlNotify.
    list->addItems(items);
    connect(list, &CMyComboBox::Notify, this, &CRelayView::OnControlNotify);
    m_fixed.insert(id, list);
    return list;
}

// Statistics and changing captions use this. It is registered like the other controls but has no
// connection, because the user cannot edit it.
QLabel* CRelayView::AddText(int id, QWidget* parent) {
    auto* text = new QLabel(parent);
    ControlId::Set(text, id);
    m_fixed.insert(id, text);
    return text;
}

// The box is created without a parent; adding it to the constructor's layout gives it to the view.
// The controls inside are children of the box from the start.
QWidget* CRelayView::BuildTop() {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    auto label = [box](const char* text) { return new QLabel(QString::fromLatin1(text), box); };
    grid->addWidget(label("LCP Name: "), 0, 0);
    grid->addWidget(AddEdit(IdName, 16, box), 0, 1);
    grid->addWidget(label("#"), 0, 2);
    grid->addWidget(AddEdit(IdLcpNumber, 4, box), 0, 3);
    grid->addWidget(label("Location:"), 1, 0);
    grid->addWidget(AddEdit(IdLocation, 20, box), 1, 1, 1, 3);
    grid->addWidget(label("Model Num:"), 2, 0);
    grid->addWidget(AddList(IdModel, kModels, box), 2, 1);
    grid->addWidget(AddText(IdRelayTotal, box), 2, 2);
    grid->addWidget(label("Clock Option"), 0, 4);
    grid->addWidget(AddList(IdClockOption, kClockOptions, box), 0, 5);
    grid->addWidget(label("Door & Mounting"), 1, 4);
    auto* door = new QHBoxLayout;
    door->addWidget(AddList(IdDoor, kDoors, box));
    door->addWidget(AddList(IdMounting, {}, box), 1);
    grid->addLayout(door, 1, 5);
    auto* buttons = new QHBoxLayout;
    const std::array<std::pair<int, const char*>, 3> kSetButtons{
        {{IdSetRelayTypes, "Set Relay Types"}, {IdSetVoltage, "Set Voltage"}, {IdSetZones, "Set Zones"}}};
    for (const auto& [id, text] : kSetButtons) {
        auto* button = new CMyButton(QString::fromLatin1(text), id, CMyButton::EKind::Push, box);
        connect(button, &CMyButton::Notify, this, &CRelayView::OnControlNotify);
        m_fixed.insert(id, button);
        buttons->addWidget(button);
    }
    grid->addLayout(buttons, 2, 4, 1, 2);
    grid->addWidget(label("Comments:"), 0, 6);
    auto* comments = new CMyTextEdit(IdComments, box);
    connect(comments, &CMyTextEdit::Notify, this, &CRelayView::OnControlNotify);
    comments->setMaximumHeight(Px(60));
    m_fixed.insert(IdComments, comments);
    // The comment field spans the two rows below its caption, and its column takes all the extra
    // width of the form.
    grid->addWidget(comments, 1, 6, 2, 1);
    grid->setColumnStretch(6, 1);
    return box;
}

// Each group first creates its controls and then has labelled put them into its grid. That order
// matters, because labelled finds the controls only by id in m_fixed and would get a null pointer
// for one that is not registered yet.
QWidget* CRelayView::BuildLower() {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    auto group = [box](const char* title) { return new QGroupBox(QString::fromLatin1(title), box); };
    // Puts one caption and control on each line, starting at row r. The relay types pass 1,
    // because row 0 is already taken by the standard type's line.
    auto labelled = [this](QGridLayout* into, std::initializer_list<SLabelled> rows, QWidget* parent,
                           int r = 0) {
        for (const SLabelled& row : rows) {
            into->addWidget(new QLabel(QString::fromLatin1(row.label), parent), r, 0);
            into->addWidget(m_fixed.value(row.id), r++, 1);
        }
    };

    QGroupBox* enclosure = group("Enclosure:");
    ControlId::Set(enclosure, 1044);
    auto* enclosureGrid = new QGridLayout(enclosure);
    CMyEdit* dimensions = AddEdit(IdDimensions, 32767, enclosure);
    // Every size the form proposes shows whole.
    int widest = 0;
    for (const QString& size : CRelayDoc::StandardDimensions())
        widest = std::max(widest, dimensions->WidthFor(size));
    dimensions->setMinimumWidth(widest);
    AddList(IdNema, kNemaRatings, enclosure);
    labelled(enclosureGrid, {{"Dimensions:", IdDimensions}, {"NEMA Rating:", IdNema}}, enclosure);
    auto* knockouts =
        new CMyButton(QStringLiteral("No Knockouts"), IdNoKnockouts, CMyButton::EKind::CheckBox, enclosure);
    connect(knockouts, &CMyButton::Notify, this, &CRelayView::OnControlNotify);
    m_fixed.insert(IdNoKnockouts, knockouts);
    // Row 2, just below the two lines that labelled has filled.
    enclosureGrid->addWidget(knockouts, 2, 1);
    grid->addWidget(enclosure, 0, 0, 2, 1);

    auto* panel = new QWidget(box);
    auto* panelGrid = new QGridLayout(panel);
    panelGrid->setContentsMargins(0, 0, 0, 0);
    AddEdit(IdAddress, 32767, panel);
    AddEdit(IdSerial, 32767, panel);
    AddList(IdPolarity, kPolarities, panel);
    AddList(IdPanelMode, kPanelModes, panel);
    AddEdit(IdFloor, 32767, panel);
    labelled(panelGrid,
             {{"Address:", IdAddress},
              {"Serial #:", IdSerial},
              {"Relay Type:", IdPolarity},
              {"Panel Mode:", IdPanelMode},
              {"Floor:", IdFloor}},
             panel);
    grid->addWidget(panel, 0, 1, 2, 1);

    QGroupBox* supply = group("Power Supply:");
    auto* supplyGrid = new QGridLayout(supply);
    AddEdit(IdSupplyCircuit, 32767, supply);
    AddList(IdSupplyVoltage, kSupplyVoltages, supply);
    labelled(supplyGrid, {{"Circuit:", IdSupplyCircuit}, {"Voltage:", IdSupplyVoltage}}, supply);
    grid->addWidget(supply, 0, 2);

    QGroupBox* info = group("Relay Info:");
    auto* infoGrid = new QGridLayout(info);
    for (int id : {IdActive, IdSpare, IdTotal, IdSpaces})
        AddText(id, info);
    labelled(infoGrid,
             {{"Active:", IdActive}, {"Spare:", IdSpare}, {"Total:", IdTotal}, {"Spaces:", IdSpaces}}, info);
    grid->addWidget(info, 0, 3, 2, 1);

    QGroupBox* types = group("Relay Types:");
    auto* typesGrid = new QGridLayout(types);
    // This caption is registered under an id of its own because it changes between NC: and NO:, so
    // UpdateRelayTypeLabel must be able to find it.
    QLabel* standardLabel = AddText(IdStandardLabel, types);
    standardLabel->setText(QStringLiteral("NC:"));
    typesGrid->addWidget(standardLabel, 0, 0);
    typesGrid->addWidget(AddText(IdStandard, types), 0, 1);
    for (int id : {IdSoftStart, IdTwoPole, IdZeroCross, IdDoubleThrow})
        AddText(id, types);
    labelled(typesGrid,
             {{"SoftStart:", IdSoftStart},
              {"Two Pole:", IdTwoPole},
              {"ZeroCross:", IdZeroCross},
              {"DoubleThrow:", IdDoubleThrow}},
             types, 1);
    grid->addWidget(types, 0, 4, 2, 1);
    return box;
}

// Does nothing without a document. RecalcLayout comes last and sets the panel mode, the dimensions
// and the statistics once more, because it is also written to be called on its own.
void CRelayView::OnUpdate() {
    const CRelayDoc* doc = GetRelayDoc();
    if (!doc)
        return;
    const CPanelIdentity identity(*GetRelayDoc());
    Fixed<CMyEdit>(IdLocation)->setText(doc->m_strLocation);
    Fixed<CMyEdit>(IdName)->setText(doc->m_strName);
    Fixed<CMyEdit>(IdLcpNumber)->setText(identity.LcpText());
    Fixed<CMyComboBox>(IdModel)->SetCurSelQuiet(doc->m_nModel);
    Fixed<CMyComboBox>(IdClockOption)->SetCurSelQuiet(doc->m_nClockOption);
    UpdateDoorAndMounting();
    Fixed<CMyTextEdit>(IdComments)->SetCrLfText(doc->m_strComments);
    Fixed<CMyEdit>(IdDimensions)->setText(doc->m_strDimensions);
    Fixed<CMyComboBox>(IdNema)->SetCurSelQuiet(doc->m_nNemaRating);
    Fixed<CMyEdit>(IdAddress)->setText(identity.AddressText());
    Fixed<CMyEdit>(IdSerial)->setText(doc->m_strSerialNumber);
    Fixed<CMyComboBox>(IdPolarity)->SetCurSelQuiet(doc->m_nPolarity);
    SelectPanelMode();
    Fixed<CMyEdit>(IdSupplyCircuit)->setText(doc->m_strPowerSupplyCircuit);
    Fixed<CMyComboBox>(IdSupplyVoltage)->SetCurSelQuiet(doc->m_nSupplyVoltage);
    Fixed<CMyEdit>(IdFloor)->setText(doc->m_strFloor);
    // Only the value 1 checks the box; any other stored value shows it unchecked.
    Fixed<CMyButton>(IdNoKnockouts)->setChecked(doc->m_nNoKnockouts == 1);
    UpdateRelayTypeLabel();
    UpdateStatistics();
    RecalcLayout(true);
}

// Each line takes 20 units, plus 4 for the whole area. Seven relays make four lines and Px(84) on
// a two-column model, and seven lines and Px(144) on a single-column one.
int CRelayView::RelayAreaHeight() const {
    const CRelayDoc* doc = GetRelayDoc();
    const int count = doc->GetUsedPositions();
    // An odd count on the two-column models still shows its last row.
    const int lines = doc->GetColumnStep() == 1 ? count : (count + 1) / 2;
    return Px(20 * lines + 4);
}

// Needs a document. It brings the controls that depend on model and rating up to date and then has
// the relay rows built.
void CRelayView::RecalcLayout(bool repaint) {
    const CRelayDoc* doc = GetRelayDoc();
    m_pRelayArea->setFixedHeight(RelayAreaHeight());
    SelectPanelMode();
    // Only the enabled state changes here. The check mark stays as it was, so it is still there
    // when a fitting model and rating come back.
    Fixed<CMyButton>(IdNoKnockouts)
        ->setEnabled(doc->m_nNemaRating == 0 && (doc->m_nModel == 3 || doc->m_nModel == 4));
    UpdateStatistics();
    Fixed<CMyEdit>(IdDimensions)->setText(doc->m_strDimensions);
    // update() only schedules the painting, so the rows built right after it are already in place
    // when the form is drawn.
    if (repaint)
        update();
    BuildRelayRows();
}

// Models 1 and 2 hold eight zones at most, model 0 none; the panel's own mode is kept.
// Zones are set only while the form shows them.
void CRelayView::SelectPanelMode() {
    const CRelayDoc* doc = GetRelayDoc();
    auto* list = Fixed<CMyComboBox>(IdPanelMode);
    const int model = doc->m_nModel;
    if (model == 0) {
        list->SetCurSelQuiet(CRelayDoc::ModeDiscrete);
    } else if (model == 1 || model == 2) {
        // Testing the count first makes repeated calls harmless: the third entry is removed only
        // while it is there, and the other branch adds it only while it is missing.
        if (list->count() > 2)
            list->removeItem(2);
        // A panel that stores the sixteen-zone mode shows 8 Zone here. The document is not
        // written, so the stored mode shows again under a larger model.
        list->SetCurSelQuiet(std::min(doc->m_nPanelMode, int(CRelayDoc::ModeEightZones)));
    } else {
        if (list->count() < 3)
            list->addItem(kSixteenZones);
        // Selected after the entry is back in the list, since position 2 does not exist before
        // that.
        list->SetCurSelQuiet(doc->m_nPanelMode);
    }
    list->setEnabled(model != 0);
    // Has to follow the selection above, because ShowsDiscrete reads the list.
    Fixed<CMyButton>(IdSetZones)->setEnabled(!ShowsDiscrete());
}

// Goes by the list, not by m_nPanelMode: model 1 with a stored sixteen-zone mode answers 8. With
// nothing selected the index is -1 and the answer is 0.
int CRelayView::ShownZoneCount() const {
    static constexpr std::array<int, 3> kZones{0, 8, 16};
    const int s = Fixed<CMyComboBox>(IdPanelMode)->currentIndex();
    return s >= 0 && s < 3 ? kZones[static_cast<std::size_t>(s)] : 0;
}

bool CRelayView::ShowsDiscrete() const {
    return Fixed<CMyComboBox>(IdPanelMode)->currentIndex() == CRelayDoc::ModeDiscrete;
}

// Models 1 and 2 come with a hinged door only.
void CRelayView::UpdateDoorAndMounting() {
    const CRelayDoc* doc = GetRelayDoc();
    auto* door = Fixed<CMyComboBox>(IdDoor);
    if (doc->m_nModel == 1 || doc->m_nModel == 2) {
        if (door->count() < 3)
            door->addItem(kHingedDoor);
        // Shows the hinged entry without touching m_nDoor, so the panel's own door choice returns
        // when another model is selected.
        door->SetCurSelQuiet(2);
        door->setEnabled(false);
        Fixed<CMyComboBox>(IdMounting)->SetCurSelQuiet(doc->m_nMounting);
        return;
    }
    // The hinged entry goes away before the stored door is selected, so the user cannot pick it
    // for the other models.
    if (door->count() > 2)
        door->removeItem(2);
    door->SetCurSelQuiet(doc->m_nDoor);
    door->setEnabled(true);
}


void CRelayView::UpdateRelayTypeLabel() {
    Fixed<QLabel>(IdStandardLabel)
        ->setText(GetRelayDoc()->IsNormallyOpen() ? QStringLiteral("NO:") : QStringLiteral("NC:"));
}

// Recomputes before reading, since m_stats is derived from the relays and may be out of date. The
// document is taken as non-const because the computation writes into it.
void CRelayView::UpdateStatistics() {
    CRelayDoc* doc = GetRelayDoc();
    doc->ComputeRelayStatistics();
    const CRelayDoc::SStatistics& s = doc->m_stats;
    const std::array<std::pair<int, int>, 9> kShown{{{IdActive, s.nActive},
                                                     {IdSpare, s.nSpare},
                                                     {IdTotal, s.nTotal},
                                                     {IdSpaces, s.nSpaces},
                                                     {IdStandard, s.nStandard},
                                                     {IdSoftStart, s.nSoftStart},
                                                     {IdTwoPole, s.nTwoPole},
                                                     {IdZeroCross, s.nZeroCross},
                                                     {IdDoubleThrow, s.nDoubleThrow}}};
    for (const auto& [id, value] : kShown)
        Fixed<QLabel>(id)->setText(QString::number(value));
    // Pads the total to two digits with a zero: 8 relays show as /08 and 24 as /24.
    Fixed<QLabel>(IdRelayTotal)->setText(QStringLiteral("/%1").arg(s.nTotal, 2, 10, QLatin1Char('0')));
}
