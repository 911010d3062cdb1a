/*
 * Creates, lays out and commits the trigger rows of the photocell form and shows their live
 * states. UpdateTriggerControls walks the rows from the top, hides those not in use, creates the
 * others on first need and has LayOutRow fill them from the CPhotoDoc, or from a CGroup when the
 * trigger's function is a group. Edits come back through CommitRow, which stores them and repeats
 * the layout where a change affects other controls. The row widgets in m_rows and m_apExtra are
 * shared by these steps, and a row's controls may be used only once CreateRow has made them.
 */
#include "devices/photocell/CPhotoView.h"

#include "devices/groups/CGroup.h"
#include "devices/panels/PanelFormParts.h"
#include "devices/photocell/CPhotoDoc.h"
#include "document/COptionLists.h"
#include "platform/ControlId.h"
#include "platform/TextRules.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"
#include "views/COptionCombos.h"

#include <QLabel>
#include <QPainter>

namespace {

constexpr int kCodeClick = 0;
constexpr int kCodeText = 2;
constexpr int kCodeChoice = 3;
// The lower line of a row ends 43 pixels below its top (22 + 21), which leaves 5 before the next
// row.
constexpr int kRowHeight = 48;
// The help text is 48 high and starts 4 down, so this has to grow with it.
constexpr int kHelpHeight = 52;
// A zero-based row: with 14 rows, the fixed ones are 10 to 13, captioned T11 to T14.
constexpr int kFixedFirst = 10;
// Also the test for an analog input: positions 0 to 2 are analog, so InputEntries must keep those
// three in front.
constexpr int kAnalogInputs = 3;
constexpr CLoadRow::SHead kHead{26, 28, 76, 106, 104, 212, 44};

bool IsGroupFunction(int function) {
    return function >= CPhotoDoc::kFirstGroupFunction && function <= CPhotoDoc::kLastGroupFunction;
}

// Caption of the row's on button. Whatever has no caption of its own, group functions included,
// reads "Grp".
QString ModeText(int function) {
    switch (function) {
    case 0:
        return QStringLiteral("On");
    case 1:
        return QStringLiteral("Off");
    case 2:
        return QStringLiteral("Mtn");
    case CPhotoDoc::kSliderFunction:
        return QStringLiteral("Tgl");
    default:
        return QStringLiteral("Grp");
    }
}

// Cards 1 and 3 always show their last four triggers, on the digital inputs.
bool HasFixedRows(int cardType) {
    return cardType == CPhotoDoc::CardUqli || cardType == CPhotoDoc::CardLqc3;
}

// The document stores an input as its position in this list. The shorter lists are therefore
// always the front part of the full one, so that position 2 is "Analog 3" wherever it is offered.
QStringList InputEntries(int cardType, int row) {
    static const QStringList kAll{QStringLiteral("Analog 1"),  QStringLiteral("Analog 2"),
                                  QStringLiteral("Analog 3"),  QStringLiteral("Digital 1"),
                                  QStringLiteral("Digital 2"), QStringLiteral("Digital 3"),
                                  QStringLiteral("Digital 4")};
    switch (cardType) {
    case CPhotoDoc::CardLqc1:
    case CPhotoDoc::CardOutdoor:
        return kAll.mid(0, 1);
    case CPhotoDoc::CardUqli:
    case CPhotoDoc::CardLqc3:
        // On these cards rows 0 to 9 are offered the three analog inputs, and the fixed rows from
        // 10 on all seven.
        return row >= kFixedFirst ? kAll : kAll.mid(0, kAnalogInputs);
    default:
        return kAll;
    }
}

// The position is the value stored in m_nDelay: 0 is the test delay and m stands for m minutes, so
// 5 shows as "05 minute". Inserting an entry would change the meaning of stored delays.
QStringList DelayEntries() {
    QStringList entries{QStringLiteral("TEST 5sec")};
    for (int m = 1; m <= 30; ++m)
        entries.append(QStringLiteral("%1 minute").arg(m, 2, 10, QLatin1Char('0')));
    return entries;
}

// The slider station as a line drawing: the plate, and one slider track (or two) with its knob.
QPixmap SliderPicture(int sliders) {
    QPixmap picture(sliders == 1 ? 128 : 127, 196);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.drawRoundedRect(QRect(4, 4, picture.width() - 9, 187), 8, 8);
    for (int s = 0; s < sliders; ++s) {
        // One track is centered at 64 in the 128 pixel picture; two stand at 40 and 86. The knob
        // is drawn at a fixed height and tells nothing of the slider's actual level.
        const int x = sliders == 1 ? picture.width() / 2 : 40 + 46 * s;
        p.drawRect(QRect(x - 3, 30, 6, 136));
        p.drawRect(QRect(x - 12, 90, 24, 14));
    }
    return picture;
}

void Place(QWidget* control, const QRect& place) {
    COptionCombos::MoveChildIfChanged(control->parentWidget(), control, place,
                                      COptionCombos::kTop | COptionCombos::kLeft | COptionCombos::kRight);
}

} // namespace

// Takes the EColumn values, which start at CLoadRow::kColumns; a smaller column would index
// outside the array. The result is null until CreateRow has run for the row.
QWidget* CPhotoView::Extra(int row, int column) const {
    return m_apExtra[static_cast<std::size_t>(row)][static_cast<std::size_t>(column - CLoadRow::kColumns)];
}

void CPhotoView::FillFunctionCombo(CMyComboBox* list, int value) const {
    const int type = m_pCard->m_nCardType;
    const bool slider = type == CPhotoDoc::CardSlider1 || type == CPhotoDoc::CardSlider2;
    const QString name =
        slider ? QStringLiteral("SLIDER_SWITCH_TYPE") : QStringLiteral("PHOTOCELL_SWITCH_TYPE");
    list->clear();
    COptionCombos::FillCombo(theOptionLists, name, list, -1);
    // The entry's data, not its position, is the function number. GROUP1 carries
    // kFirstGroupFunction and GROUP5 four more; LayOutRow and CommitRow reverse this to get the
    // group number from 1 to 32.
    for (int g = 1; g <= 32; ++g)
        list->addItem(QStringLiteral("GROUP%1").arg(g), g + CPhotoDoc::kFirstGroupFunction - 1);
    // A function the lists do not have shows as it is, so that the row works on what is stored.
    COptionCombos::SelectOrAddComboItemByData(list, value, QString::number(value));
}

// Rows in use need not be adjacent: with a count of 3, a CardLqc3 has rows 0 to 2 and 10 to 13,
// seven in all.
bool CPhotoView::IsRowInUse(int row) const {
    return row < m_pCard->m_nTriggersUsed || (HasFixedRows(m_pCard->m_nCardType) && row >= kFixedFirst);
}

void CPhotoView::UpdateTriggerControls() {
    // Has to precede the rows, as it also reads the help text into m_strHelp that is placed below.
    // With -1 the rows are still laid out, with the full list of inputs.
    const int cardType = PresentCardType();
    const QWidget* origin = ControlId::Find(this, 1113);
    const int left = origin->x();
    // QRect::bottom() is the last pixel inside the rectangle, hence the 1; the 4 is a gap. A label
    // at y 100 and 17 high has its bottom at 116, so the first row starts at 121.
    int top = origin->geometry().bottom() + 1 + 4;
    bool helpPlaced = false;
    for (int r = 0; r < kRows; ++r) {
        const std::size_t i = static_cast<std::size_t>(r);
        if (!IsRowInUse(r)) {
            m_rows[i].Hide();
            // A row never created has null pointers here. One created earlier is just hidden and
            // used again when the trigger returns.
            for (QWidget* control : m_apExtra[i]) {
                if (control)
                    control->hide();
            }
            continue;
        }
        // On cards with fixed rows the help text goes between the counted rows and the fixed ones,
        // and pushes the latter down. Row 10 is always in use there, so this is reached in each
        // pass.
        if (HasFixedRows(m_pCard->m_nCardType) && r == kFixedFirst) {
            m_pHelp->setGeometry(left + 4, top + 4, 740, 48);
            m_pHelp->setText(m_strHelp);
            helpPlaced = true;
            top += kHelpHeight;
        }
        if (!m_rows[i].IsCreated())
            CreateRow(r);
        LayOutRow(r, left, top, cardType);
        top += kRowHeight;
    }
    int bottom = top;
    if (cardType == CPhotoDoc::CardSlider1 || cardType == CPhotoDoc::CardSlider2) {
        m_pPicture->setGeometry(4, top, 90, 196);
        // The drawing depends on the card type alone, so it is made again only when that differs
        // from the type last drawn.
        if (m_nPictureType != cardType)
            m_pPicture->setPixmap(SliderPicture(cardType == CPhotoDoc::CardSlider1 ? 1 : 2));
        m_nPictureType = cardType;
        m_pPicture->show();
        m_pHelp->setGeometry(136, top, 620, 196);
        m_pHelp->setText(m_strHelp);
        helpPlaced = true;
        bottom = top + 196;
    }
    // PresentCardType may have returned early and left the label visible from an earlier card;
    // without a place in this pass it has to go.
    if (!helpPlaced)
        m_pHelp->hide();
    // Relayout turns this into the form's minimum size. Calls that come directly here, such as
    // those from CommitRow, leave that size alone, as they do not change which rows are in use.
    m_nShownHeight = bottom + 4;
}

// Makes the widgets with empty geometry and hidden; LayOutRow gives them place, content and
// visibility. Each gets the id RowId(row, column), from which OnCommand later finds the row and
// column again.
void CPhotoView::CreateRow(int row) {
    const std::size_t i = static_cast<std::size_t>(row);
    m_rows[i].Create(this, RowId(row, 0), QStringLiteral("T%1").arg(row + 1), QStringLiteral("Options"), {},
                     [this](QWidget* control) { Connect(control); });
    auto& extra = m_apExtra[i];
    const auto addLabel = [&](int column, const QString& text) {
        QLabel* l = PanelFormParts::AddLabel(this, text, QRect());
        ControlId::Set(l, RowId(row, column));
        extra[static_cast<std::size_t>(column - CLoadRow::kColumns)] = l;
    };
    const auto addEdit = [&](int column, int limit) {
        extra[static_cast<std::size_t>(column - CLoadRow::kColumns)] =
            AddEdit(this, RowId(row, column), 0, 0, 0, limit);
    };
    const auto addList = [&](int column, const QStringList& entries) {
        extra[static_cast<std::size_t>(column - CLoadRow::kColumns)] =
            AddList(this, RowId(row, column), 0, 0, 0, entries);
    };
    addEdit(ColName, 16);
    addLabel(ColInputLabel, QStringLiteral("Input:"));
    // Left empty because the inputs offered depend on the card type, which can change after the
    // row is made; LayOutRow fills it. The delays are the same for all cards and are set once.
    addList(ColInput, {});
    addLabel(ColDelayLabel, QStringLiteral("Time Delay:"));
    addList(ColDelay, DelayEntries());
    addLabel(ColLevelText, QString());
    addList(ColDirection, {QStringLiteral("falls below"), QStringLiteral("rises above")});
    addEdit(ColLevel, 32767);
    addLabel(ColOffLevelLabel, QStringLiteral("Off when light level rises above"));
    // The level sentences fill their places to the edge: they take a font a size smaller.
    QFont small = font();
    // pixelSize() is -1 for a font sized in points, so this relies on the form font being sized in
    // pixels.
    small.setPixelSize(font().pixelSize() - 1);
    for (int column : {ColLevelText, ColOffLevelLabel})
        Extra(row, column)->setFont(small);
    addEdit(ColOffLevel, 32767);
    // There is no null check, so every extra column must have been given its control above. A
    // column added to EColumn needs one too, and room in kRowStride.
    for (QWidget* control : extra)
        control->hide();
}

// Carries values from the document to the widgets and stores nothing itself. It can therefore be
// repeated after any change.
void CPhotoView::LayOutRow(int row, int left, int top, int cardType) {
    CPhotoDoc& c = *m_pCard;
    const std::size_t i = static_cast<std::size_t>(row);
    CLoadRow& controls = m_rows[i];
    FillFunctionCombo(controls.Function(), c.m_nFunction[i]);
    int function = c.m_nFunction[i];
    // Reads the function back from the list, with the stored one as the starting value, so that
    // the rest of the row follows what the list shows.
    COptionCombos::GetComboItemData(controls.Function(), function, -1);
    const bool group = IsGroupFunction(function);
    // g is null for a plain function, and may be tested for that from here on; groupType is then
    // -1 and matches none of the cases below.
    CGroup* g = group ? Group(function - CPhotoDoc::kFirstGroupFunction + 1) : nullptr;
    const int groupType = g ? g->m_nType : -1;
    // A maintained trigger works with two levels, on below one and off above the other. Others
    // have one level and a direction.
    const bool maintained = function == 2 || (groupType >= 0 && groupType <= 2);
    const bool mixed = groupType == 5;

    controls.PlaceHead(left, top, kHead);
    if (g)
        controls.GroupType()->SetCurSelQuiet(groupType);
    controls.ShowGroupColumns(group);
    // Group rows start their loads further right, after the group columns, yet end at the same
    // edge: 258 + 375 and 106 + 527 are both 633. A mixed group gets the narrower 172.
    const int width = mixed ? 172 : group ? 375 : 527;
    controls.PlaceLoads(left + (group ? 258 : 106), top, width, 28, 23, 176, mixed);
    // A group's loads belong to the group, so all rows that use it show the same lists.
    controls.OnList()->setText(ShownLoads(g ? g->m_strOnLoads : c.m_strOnLoads[i]));
    controls.OffList()->setText(ShownLoads(g ? g->m_strOffLoads : c.m_strOffLoads[i]));
    controls.OnButton()->setText(ModeText(function));
    controls.Show();

    auto* input = qobject_cast<CMyComboBox*>(Extra(row, ColInput));
    input->setUpdatesEnabled(false);
    input->clear();
    const QStringList inputs = InputEntries(cardType, row);
    input->addItems(inputs);
    // A stored position beyond the list shows the first entry: input 5 on a CardLqc1, which offers
    // one, appears as "Analog 1". The document keeps its 5.
    input->SetCurSelQuiet(c.m_nInput[i] < inputs.size() ? c.m_nInput[i] : 0);
    input->setUpdatesEnabled(true);
    const bool analog = input->currentIndex() >= 0 && input->currentIndex() < kAnalogInputs;

    Place(Extra(row, ColName), QRect(left + 665, top, 74, 17));
    Place(Extra(row, ColInputLabel), QRect(left + 29, top + 26, 28, 15));
    Place(input, QRect(left + 59, top + 22, 70, 21));
    Place(Extra(row, ColDelayLabel), QRect(left + 130, top + 26, 58, 15));
    Place(Extra(row, ColDelay), QRect(left + 189, top + 22, 80, 21));
    // The lower line has two forms from 271 on. Maintained: text to 413, level at 415, off text at
    // 461, off level at 610. Otherwise the shorter text ends at 395, followed by the direction at
    // 397 and the level at 479. The places overlap, so the visibility set below has to match.
    Place(Extra(row, ColLevelText), QRect(left + 271, top + 26, maintained ? 142 : 124, 15));
    Place(Extra(row, ColDirection), QRect(left + 397, top + 22, 80, 21));
    Place(Extra(row, ColLevel), QRect(left + (maintained ? 415 : 479), top + 24, 44, 17));
    Place(Extra(row, ColOffLevelLabel), QRect(left + 461, top + 26, 147, 15));
    Place(Extra(row, ColOffLevel), QRect(left + 610, top + 24, 44, 17));

    SetText(RowId(row, ColName), c.m_strTriggerName[i]);
    qobject_cast<CMyComboBox*>(Extra(row, ColDelay))->SetCurSelQuiet(c.m_nDelay[i]);
    SetText(RowId(row, ColLevelText), maintained ? QStringLiteral("On when light level falls below")
                                                 : QStringLiteral("Triggering when light level"));
    qobject_cast<CMyComboBox*>(Extra(row, ColDirection))->SetCurSelQuiet(c.m_nDirection[i]);
    SetText(RowId(row, ColLevel), QString::number(c.m_nLevel[i]));
    SetText(RowId(row, ColOffLevel), QString::number(c.m_nOffLevel[i]));

    for (int column : {ColName, ColInputLabel, ColInput})
        Extra(row, column)->show();
    // Delay and levels apply to analog inputs; a digital one leaves just the name and the input on
    // show.
    for (int column : {ColDelayLabel, ColDelay, ColLevelText, ColLevel})
        Extra(row, column)->setVisible(analog);
    Extra(row, ColDirection)->setVisible(analog && !maintained);
    for (int column : {ColOffLevelLabel, ColOffLevel})
        Extra(row, column)->setVisible(analog && maintained);
}

// ---- Row commands

void CPhotoView::CommitRow(int row, int column, int code) {
    // A command for a row that is hidden or was never made is dropped, before any of its widgets
    // are touched.
    if (!IsRowInUse(row) || !m_rows[static_cast<std::size_t>(row)].IsCreated())
        return;
    CPhotoDoc& c = *m_pCard;
    const std::size_t i = static_cast<std::size_t>(row);
    CLoadRow& controls = m_rows[i];
    // Holds the list's current function, which differs from the stored one just after a new
    // choice. The ColFunction case relies on that difference.
    int function = c.m_nFunction[i];
    COptionCombos::GetComboItemData(controls.Function(), function, -1);
    CGroup* g = IsGroupFunction(function) ? Group(function - CPhotoDoc::kFirstGroupFunction + 1) : nullptr;
    // Stores the position chosen in the list. update is set for fields on which the visible
    // controls depend, such as the group type and the input.
    const auto storeChoice = [&](int& field, bool update) {
        if (code != kCodeChoice || !StoreChoice(field, RowId(row, column)))
            return;
        Mark();
        if (update)
            UpdateTriggerControls();
    };
    switch (column) {
    case CLoadRow::ColFunction:
        if (code == kCodeChoice && function != c.m_nFunction[i]) {
            c.m_nFunction[i] = function;
            Mark();
            UpdateTriggerControls();
        }
        return;
    case CLoadRow::ColGroupType:
        if (g)
            storeChoice(g->m_nType, true);
        return;
    case CLoadRow::ColGroup:
        if (code == kCodeClick)
            EditGroup(g);
        return;
    case CLoadRow::ColOnList:
    case CLoadRow::ColOffList: {
        if (code != kCodeText)
            return;
        if (CommitRowList(controls.Control(column), g, column == CLoadRow::ColOnList, c.m_strOnLoads[i],
                          c.m_strOffLoads[i]))
            UpdateTriggerControls();
        return;
    }
    case CLoadRow::ColOnButton:
    case CLoadRow::ColOffButton: {
        // A trigger takes whatever loads are chosen: no group rule here.
        const bool on = column == CLoadRow::ColOnButton;
        CMyEdit* edit = on ? controls.OnList() : controls.OffList();
        // Any code but a click gives nullopt, the same as no choice made, so both leave by the
        // return below.
        const std::optional<SChosenLoads> chosen =
            code == kCodeClick ? ChooseLoads(edit->text(), 0, on, false) : std::nullopt;
        if (!chosen)
            return;
        edit->setText(chosen->strLoads);
        // With a group function the group's list is changed, not the trigger's own.
        QString& list =
            g ? (on ? g->m_strOnLoads : g->m_strOffLoads) : (on ? c.m_strOnLoads[i] : c.m_strOffLoads[i]);
        if (list == chosen->strLoads)
            return;
        list = chosen->strLoads;
        Mark();
        // Other rows may show the same group and need its new loads. The trigger's own list
        // appears only in this row, where the edit already has it.
        if (g)
            UpdateTriggerControls();
        return;
    }
    case ColName:
        if (code == kCodeText && StoreText(c.m_strTriggerName[i], RowId(row, column)))
            Mark();
        return;
    case ColInput:
        storeChoice(c.m_nInput[i], true);
        return;
    case ColDelay:
        storeChoice(c.m_nDelay[i], false);
        return;
    case ColDirection:
        storeChoice(c.m_nDirection[i], false);
        return;
    case ColLevel:
    case ColOffLevel:
        if (code == kCodeText)
            CommitLevel(row, column == ColOffLevel);
        return;
    default:
        return;
    }
}

// Level 1 stays below level 2: a level typed past the other moves it along, in the same change.
void CPhotoView::CommitLevel(int row, bool offLevel) {
    CPhotoDoc& c = *m_pCard;
    const std::size_t i = static_cast<std::size_t>(row);
    int& level = offLevel ? c.m_nOffLevel[i] : c.m_nLevel[i];
    const int id = RowId(row, offLevel ? ColOffLevel : ColLevel);
    const int n = TextRules::ReadDecimal(Text(id));
    // The level runs from 1 to 999 and the off level from 2 to 1000, so the other one always has
    // room one step away. A number outside the range puts the stored value back in the field.
    const int low = offLevel ? 2 : 1;
    if (n < low || n > low + 998) {
        SetText(id, QString::number(level));
        return;
    }
    SetText(id, QString::number(n));
    bool changed = n != level;
    level = n;
    bool moved = false;
    // With 300 and 400 stored, typing 500 as the level moves the off level to 501; typing 200 as
    // the off level moves the level to 199. The check also runs when the typed value is unchanged,
    // so a stored pair out of order is put right.
    if (!offLevel && c.m_nLevel[i] >= c.m_nOffLevel[i]) {
        c.m_nOffLevel[i] = c.m_nLevel[i] + 1;
        moved = true;
    } else if (offLevel && c.m_nOffLevel[i] <= c.m_nLevel[i]) {
        c.m_nLevel[i] = c.m_nOffLevel[i] - 1;
        moved = true;
    }
    if (changed || moved)
        Mark();
    // The other field must be shown anew; the typed one is already up to date.
    if (moved)
        UpdateTriggerControls();
}

// ---- Live states

void CPhotoView::OnNotify(quint32 wParam, quint32 lParam) {
    // The clamp keeps the row numbers below within m_rows, whatever count the document holds.
    const int n = std::clamp(m_pCard->m_nTriggerCount, 0, kRows);
    // The kind of notice is in the upper 16 bits: 0x03F10000 gives 1009.
    switch (wParam >> 16) {
    case 1005:
        for (int r = 0; r < n; ++r) {
            if (IsRowInUse(r))
                ResetState(m_rows[static_cast<std::size_t>(r)].State());
        }
        return;
    case 1009:
        PollNext(n);
        return;
    case 1011:
        // The test for a negative row has to come first, since IsRowInUse would accept -1 as lying
        // below the count.
        if (const int row = ReportedRow(lParam, n); row >= 0 && IsRowInUse(row))
            ShowState(m_rows[static_cast<std::size_t>(row)].State(), wParam);
        return;
    default:
        return;
    }
}
