/*
 * Puts a row of tabs above a header and a strip of outputs, and keeps both lower parts on the
 * scene whose tab is selected. All three children report through Command into OnCommand, which
 * shows another scene, shows the current one again or refreshes the header alone. LoadData hands
 * the same records to header and strip, so the array must stay valid while the editor shows it.
 * Focus moves take a separate path through PassFocus.
 */
#include "devices/dimmer/CSceneWnd.h"

#include "devices/dimmer/CDimmerHeaderWnd.h"
#include "devices/dimmer/CDimmerPropView.h"
#include "devices/dimmer/CTabWnd.h"
#include "views/CQuorvelEdit.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int kMargin = 8;
constexpr int kTabsBottom = 30;
constexpr int kHeaderBottom = kTabsBottom + CDimmerHeaderWnd::kHeight;

} // namespace

CSceneWnd::CSceneWnd(const QList<int>& photocellChannels, QWidget* parent) : QWidget(parent) {
    m_pTabs = new CTabWnd(this);
    m_pTabs->SetTabCount(CSceneTable::kSceneCount);
    // The tab index is also the record index, and only the label is shifted: tab 0 reads "Scene 5"
    // and tab 11 reads "Scene 16".
    for (int i = 0; i < CSceneTable::kSceneCount; ++i)
        m_pTabs->AddTab(QStringLiteral("Scene %1").arg(i + CSceneTable::kFirstSceneNumber));
    m_pTabs->SetHighlight(0);
    m_pHeader = new CDimmerHeaderWnd(photocellChannels, this);
    m_pStrip = new CDimmerPropView(photocellChannels, this);
    connect(m_pTabs, &CTabWnd::Command, this, &CSceneWnd::OnCommand);
    connect(m_pHeader, &CDimmerHeaderWnd::Command, this, &CSceneWnd::OnCommand);
    connect(m_pStrip, &CDimmerPropView::Command, this, &CSceneWnd::OnCommand);
    connect(m_pHeader, &CDimmerHeaderWnd::FocusLeaves, this,
            [this](int code) { PassFocus(code, m_pHeader); });
    connect(m_pStrip, &CDimmerPropView::FocusLeaves, this, [this](int code) { PassFocus(code, m_pStrip); });
    resize(760, kStripBottom + kMargin);
}

void CSceneWnd::SetSelection(CBolvarDoc* bus) {
    m_pBusDoc = bus;
    m_pHeader->SetBusDoc(bus);
    m_pStrip->SetRowsValue(bus);
}

void CSceneWnd::LoadData(CSceneTable::SSceneRecord* records) {
    m_pStrip->SetSceneTable(records);
    m_pHeader->SetSceneTable(records);
    // The strip needs its table before an index can pick a record from it, so this comes after
    // SetSceneTable.
    m_pStrip->SetScene(m_pTabs->GetCurSel());
}

void CSceneWnd::ShowScene(int index) {
    m_pHeader->SetScene(index);
    m_pStrip->SetScene(index);
}

void CSceneWnd::OnCommand(int command, int value) {
    switch (command) {
    case CTabWnd::kSelectCommand:
        // Stops at the 12 real scenes: records 12 to 15 exist in the table but must not be shown
        // for editing.
        if (value >= 0 && value < CSceneTable::kSceneCount)
            ShowScene(value);
        break;
    case CDimmerHeaderWnd::kRefreshCommand:
        // The value sent with a refresh is ignored; the selected tab decides what is shown again.
        ShowScene(m_pTabs->GetCurSel());
        break;
    case kHeaderCommand:
        m_pHeader->RefreshScene();
        break;
    default:
        break;
    }
}

// The editor's order: the header's fields, then the outputs column by column, each entered
// at its first field. Forwards past the outputs and backwards past the header the focus
// leaves the editor, so that the keyboard never goes round inside it.
void CSceneWnd::PassFocus(int code, QWidget* from) {
    const bool back = CQuorvelEdit::IsBackwardMove(code);
    // The code is handed on unchanged, so the receiver can still tell the direction of the move.
    if (from == m_pHeader && !back)
        m_pStrip->OnFocusMove(code, m_pStrip);
    else if (from == m_pStrip && back)
        m_pHeader->OnFocusMove(code, m_pHeader);
    else
        emit FocusLeaves(code);
}

void CSceneWnd::resizeEvent(QResizeEvent*) {
    const int w = width() - 2 * kMargin;
    // At the initial width of 760 this leaves 744 pixels, which gives 12 tabs of exactly 62 pixels
    // each.
    m_pTabs->setGeometry(kMargin, kMargin, w, kTabsBottom - kMargin);
    m_pHeader->setGeometry(kMargin, kTabsBottom, w, CDimmerHeaderWnd::kHeight);
    // The strip ends at 610 at the latest; a taller window leaves plain background below it.
    m_pStrip->setGeometry(kMargin, kHeaderBottom, w, std::min(height(), kStripBottom) - kHeaderBottom);
}

void CSceneWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.fillRect(kMargin, kTabsBottom, width() - 2 * kMargin, 1, Qt::white);
}
