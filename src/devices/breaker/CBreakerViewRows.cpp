// The breaker rows of the breaker panel form, its layout and the panel's two rules.

#include "devices/breaker/CBreakerDoc.h"
#include "devices/breaker/CBreakerView.h"
#include "document/COptionLists.h"
#include "platform/CPrompt.h"
#include "platform/ControlId.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"
#include "views/COptionCombos.h"

#include <QApplication>
#include <QStyle>

namespace {

// The first row starts at 155, and the area height adds 169 to the rows' own height, so 14 units
// stay free between the last row's pitch and the lower section.
constexpr int kFirstRowTop = 155;
constexpr int kRowPitch = 20;
constexpr int kRowHeight = 17;
constexpr int kLeftColumn = 9;
constexpr int kRightColumn = 432;
constexpr int kFormWidth = 764;
constexpr int kNemaList = 1401;
constexpr int kSizeList = 1157;

// Zero amps stands for a space, a position without a breaker, and reads "Spc" in the list.
QString AmpsText(int amps) {
    return amps == 0 ? QStringLiteral("Spc") : QString::number(amps);
}

} // namespace

// An odd count rounds up to a full line: 30 positions make 15 lines and 469, 42 make 21 lines and
// 589.
int CBreakerView::BreakerAreaHeight() const {
    return 169 + kRowPitch * ((m_pPanel->GetPositionCount() + 1) / 2);
}

// Answers where the lower section stands now, which matches BreakerAreaHeight only once
// MoveLowerSection has run for the current position count.
int CBreakerView::LowerSectionTop() const {
    return m_pLower->y();
}

// Positions count from zero while the button shows one more, so even indexes carry the odd numbers
// on the left. Position 5 lands in the right column at y = 155 + 20 * 2 = 195, shows 6 and takes
// the ids 7030 to 7035.
void CBreakerView::CreateRow(int position) {
    const int x0 = position % 2 == 0 ? kLeftColumn : kRightColumn;
    const int y = kFirstRowTop + kRowPitch * (position / 2);
    auto& row = m_apRows[static_cast<std::size_t>(position)];
    auto* state = new CMyButton(QString::number(position + 1), RowId(position, ColState),
                                CMyButton::EKind::State, this);
    state->setGeometry(x0, y, 22, kRowHeight);
    auto* remote = new CMyButton(QString(), RowId(position, ColRemote), CMyButton::EKind::CheckBox, this);
    remote->setGeometry(x0 + 61, y, 20, kRowHeight);
    auto* amps = new CMyComboBox(RowId(position, ColAmps), this);
    amps->setGeometry(x0 + 90, y - 2, 48, 21);
    auto* poles = new CMyComboBox(RowId(position, ColPoles), this);
    poles->setGeometry(x0 + 140, y - 2, 35, 21);
    auto* zone = new CMyEdit(RowId(position, ColZone), this, 4);
    zone->setGeometry(x0 + 195, y, 44, kRowHeight + 2);
    auto* load = new CMyEdit(RowId(position, ColLoadName), this, 16);
    load->setGeometry(x0 + 242, y, 82, kRowHeight + 2);
    // The order must follow EColumn, because FillRow and CommitRow index the row by column and
    // cast each control without a check.
    row = {state, remote, amps, poles, zone, load};
    for (QWidget* control : row)
        Connect(control);
}

// The choice of amps depends on both the pole count and the remote flag, as in
// "2P_BRANCH_BREAKER_AMPS", so the list has to be refilled when either of them changes.
void CBreakerView::FillAmps(CMyComboBox* list, int owner) const {
    const CBreakerDoc& p = *m_pPanel;
    const std::size_t o = static_cast<std::size_t>(owner);
    const QString name = QStringLiteral("%1P_%2")
                             .arg(p.m_anPoles[o])
                             .arg(p.m_anRemote[o] ? QLatin1String("REMOTE_BREAKER_AMPS")
                                                  : QLatin1String("BRANCH_BREAKER_AMPS"));
    list->clear();
    COptionCombos::FillCombo(theOptionLists, name, list, -1);
    // The stored rating goes in with its own text, so that a value the option list lacks can still
    // be shown.
    COptionCombos::SelectOrAddComboItemByData(list, p.m_anAmps[o], AmpsText(p.m_anAmps[o]));
}

// Only the remote flag picks this list; the amps play no part in it.
void CBreakerView::FillPoles(CMyComboBox* list, int owner) const {
    const CBreakerDoc& p = *m_pPanel;
    const std::size_t o = static_cast<std::size_t>(owner);
    list->clear();
    COptionCombos::FillCombo(theOptionLists,
                             p.m_anRemote[o] ? QStringLiteral("REMOTE_BREAKERS_POLES")
                                             : QStringLiteral("BRANCH_BREAKERS_POLES"),
                             list, -1);
    COptionCombos::SelectOrAddComboItemByData(list, p.m_anPoles[o], QString::number(p.m_anPoles[o]));
}

// A covered position shows, disabled, the breaker that covers it.
void CBreakerView::FillRow(int position, int owner) {
    const CBreakerDoc& p = *m_pPanel;
    // Values come from the owner's slot while the controls are those of the position, so a covered
    // row mirrors the breaker above it.
    const std::size_t o = static_cast<std::size_t>(owner);
    const auto& row = m_apRows[static_cast<std::size_t>(position)];
    const bool own = owner == position;
    for (QWidget* control : row) {
        control->setEnabled(own);
        // Brings back a row that BuildBreakerRows hid while the panel had fewer positions.
        control->show();
    }
    static_cast<CMyButton*>(row[ColRemote])->setChecked(p.m_anRemote[o] != 0);
    FillAmps(static_cast<CMyComboBox*>(row[ColAmps]), owner);
    auto* poles = static_cast<CMyComboBox*>(row[ColPoles]);
    FillPoles(poles, owner);
    // A space is a single position, so its poles cannot be chosen. This has to follow the loop
    // above, which enables every control of an own row.
    poles->setEnabled(own && p.m_anAmps[o] != 0);
    static_cast<CMyEdit*>(row[ColZone])->setText(p.m_astrZone[o]);
    static_cast<CMyEdit*>(row[ColLoadName])->setText(p.m_astrLoadName[o]);
}

// Rows are created the first time the count reaches them and only hidden when it shrinks, so
// growing again reuses the same controls. Every visible row is then refilled from the panel, which
// makes this the one call needed after a change to breaker data.
void CBreakerView::BuildBreakerRows() {
    const int count = m_pPanel->GetPositionCount();
    for (int i = 0; i < CBreakerDoc::kPositions; ++i) {
        auto& row = m_apRows[static_cast<std::size_t>(i)];
        if (i < count && !row[ColState])
            CreateRow(i);
        if (i >= count && row[ColState]) {
            for (QWidget* control : row)
                control->hide();
        }
    }
    // The owners must be worked out afresh before the fill, since a changed pole count alters
    // which positions are covered.
    m_pPanel->ComputeSlotOwners();
    for (int i = 0; i < count; ++i)
        FillRow(i, m_pPanel->m_anOwner[static_cast<std::size_t>(i)]);
}

// Mounting 0 is flush and rating 0 is NE1. The rating is corrected here without a message; the
// result lets the caller decide whether to report it.
bool CBreakerView::ApplyFlushRule() {
    CBreakerDoc& p = *m_pPanel;
    const bool flush = p.m_nMounting == 0;
    // A panel put back by Undo or Redo shows as the snapshot holds it.
    const bool broken = flush && p.m_nNemaRating != 0 && !ShowsRestoredStep();
    if (broken) {
        p.m_nNemaRating = 0;
        Select(kNemaList, 0);
    }
    // Flush leaves no choice of rating, so the list stays disabled until another mounting is
    // picked, even when nothing had to be corrected.
    if (QWidget* nema = ControlId::Find(this, kNemaList))
        nema->setEnabled(!flush);
    return broken;
}

void CBreakerView::ReportFlushCorrection() {
    ShowFlushMessage();
    Mark();
}

void CBreakerView::ShowFlushMessage() {
    if (CPrompt* prompt = Prompt())
        prompt->ShowMessage(
            QStringLiteral("NEMA Rating must be NE1 when Mounting = Flush. NEMA rating will be set to NE1"),
            CPrompt::Icon::Stop, CPrompt::Buttons::Ok);
}

// Feed current 0 is 100 A and goes with 30 positions; every other value goes with 42. Only the
// stored size and its list are changed here: the rows and the lower section still have the old
// layout until RecalcLayout runs.
bool CBreakerView::CheckFeedCurrentRule() {
    CBreakerDoc& p = *m_pPanel;
    const bool small = p.m_nFeedCurrent == 0;
    const int size = small ? CBreakerDoc::kSize30 : CBreakerDoc::kSize42;
    if (p.m_nSizeIndex == size)
        return false;
    // The panel and the list are both set before the message appears, so they already agree while
    // it is shown.
    p.m_nSizeIndex = size;
    Select(kSizeList, small ? 0 : 1);
    if (CPrompt* prompt = Prompt())
        prompt->ShowMessage(
            small ? QStringLiteral("When feed current is 100AMPS, number of breakers must be 30.\n"
                                   "The number of breakers will be changed to 30")
                  : QStringLiteral("When feed current is > 100AMPS, the number of breakers must be "
                                   "42.\nThe number of breakers will be changed to 42"),
            CPrompt::Icon::Information, CPrompt::Buttons::Ok);
    return true;
}

void CBreakerView::MoveLowerSection() {
    m_pLower->move(0, BreakerAreaHeight());
}

// Fits the form to the current number of positions. The rows are rebuilt here as well, so a caller
// that changed the count needs no separate BuildBreakerRows.
void CBreakerView::RecalcLayout(bool repaint) {
    const int area = BreakerAreaHeight();
    ApplyFlushRule();
    MoveLowerSection();
    // Both boxes keep their place and width and end 10 above the lower section: a box at y = 140
    // in an area of 469 becomes 319 high.
    for (QWidget* box : {m_pLeftBox, m_pRightBox})
        box->setGeometry(box->x(), box->y(), box->width(), area - 10 - box->y());
    BuildBreakerRows();
    // The minimum width leaves out a scroll bar's width, so that a vertical bar fits beside the
    // form within 764.
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    setMinimumSize(kFormWidth - bar, m_nLowerHeight + area);
    if (repaint)
        update();
}

// The id holds both row and column: 7032 is 32 past the base, so 32 / 6 gives position 5 and the
// remainder 2 gives the amps. Buttons commit on code 0, edits on 2 and lists on 3; other codes
// change nothing. Values are written to the position itself, not to an owner, which fits because
// covered rows are disabled.
void CBreakerView::CommitRow(int id, int code) {
    const int position = (id - kRowBase) / kRowStride;
    const int column = (id - kRowBase) % kRowStride;
    // Hidden rows keep their controls and ids, so positions beyond the current count are turned
    // away here.
    if (position >= m_pPanel->GetPositionCount())
        return;
    CBreakerDoc& p = *m_pPanel;
    const std::size_t i = static_cast<std::size_t>(position);
    const auto& row = m_apRows[i];
    bool changed = false;
    switch (column) {
    case ColState:
        if (code == 0)
            SwitchBreaker(position);
        // Switching bypasses the Mark and the rebuild below, which are for edits to the panel's
        // settings.
        return;
    case ColRemote:
        if (code == 0) {
            const int remote = static_cast<CMyButton*>(row[ColRemote])->isChecked() ? 1 : 0;
            changed = remote != p.m_anRemote[i];
            p.m_anRemote[i] = remote;
        }
        break;
    case ColAmps:
    case ColPoles: {
        int value = 0;
        // Without a valid number behind the selected entry the panel keeps its old value.
        if (code != 3 || !COptionCombos::GetComboItemData(static_cast<CMyComboBox*>(row[column]), value, -1))
            return;
        int& field = column == ColAmps ? p.m_anAmps[i] : p.m_anPoles[i];
        changed = value != field;
        field = value;
        // A space is a single position.
        if (column == ColAmps && value == 0 && p.m_anPoles[i] != 1) {
            // Otherwise the space would go on covering the positions below it.
            p.m_anPoles[i] = 1;
            changed = true;
        }
        break;
    }
    case ColZone:
    case ColLoadName: {
        if (code != 2)
            return;
        QString& field = column == ColZone ? p.m_astrZone[i] : p.m_astrLoadName[i];
        const QString text = static_cast<CMyEdit*>(row[column])->text();
        // An edit committed with its text untouched counts as no change.
        changed = text != field;
        field = text;
        break;
    }
    default:
        return;
    }
    if (!changed)
        return;
    Mark();
    // All rows are rebuilt, not just this one: new poles can cover or free other positions, and
    // new poles or a new remote flag call for other lists.
    BuildBreakerRows();
}
