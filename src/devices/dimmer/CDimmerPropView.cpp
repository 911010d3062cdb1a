/*
 * Holds a row of output columns for the selected scene, and links them where one column affects
 * another. SetScene gives the columns their settings from the scene record and hides the strip for
 * scenes that do not use outputs. A mode change in a column comes back through OnModeChanged,
 * which updates a bound partner and then emits Command. The strip also keeps the columns and the
 * scroll bar at one position and passes focus from column to column.
 */
#include "devices/dimmer/CDimmerPropView.h"

#include "devices/dimmer/CDimmerHeaderWnd.h"
#include "devices/dimmer/CDimmerPropWnd.h"
#include "views/CQuorvelEdit.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

using Record = CSceneTable::SSceneRecord;
using Setting = CSceneTable::SOutputSetting;

// Scene types and output modes as stored in the records; they must match the enums in
// CDimmerHeaderWnd.cpp and CDimmerPropWnd.cpp.
constexpr int kFreezeScene = 4;
constexpr int kLinkScene = 9;
constexpr int kRaiseScene = 2;
constexpr int kLowerScene = 3;
constexpr int kModeNone = 0;
constexpr int kModeBind = 7;
constexpr int kModeBound = 8;


// The outputs take part in every scene type but "Freeze" and "LINK", and in "Raise" and
// "Lower" scenes only while no other scene leads them.
bool ShowsOutputs(const Record& record) {
    const int t = record.anWord[Record::Type];
    if (t == kFreezeScene || t == kLinkScene)
        return false;
    // A Raise scene linked to scene 6 hides its outputs, while -1, the list's "100%" entry, keeps
    // them. Other types ignore LinkScene.
    return !((t == kRaiseScene || t == kLowerScene) && record.anWord[Record::LinkScene] >= 1);
}

} // namespace

CDimmerPropView::CDimmerPropView(const QList<int>& photocellChannels, QWidget* parent) : QWidget(parent) {
    for (int k = 0; k < kColumnCount; ++k) {
        auto* column = new CDimmerPropWnd(k, photocellChannels, this);
        column->setGeometry(CDimmerPropWnd::kWidth * k, 0, CDimmerPropWnd::kWidth, CDimmerPropWnd::kHeight);
        connect(column, &CDimmerPropWnd::Command, this, [this](int command, int value) {
            if (command == CDimmerPropWnd::kModeCommand)
                OnModeChanged(value);
        });
        connect(column, &CDimmerPropWnd::FocusLeaves, this,
                [this, column](int code) { OnFocusMove(code, column); });
        m_apColumns[static_cast<std::size_t>(k)] = column;
    }
    m_pScrollBar = new QScrollBar(Qt::Vertical, this);
    m_pScrollBar->setSingleStep(1);
    m_pScrollBar->setPageStep(0);
    connect(m_pScrollBar, &QScrollBar::valueChanged, this, &CDimmerPropView::ScrollTo);
}

void CDimmerPropView::SetRowsValue(CBolvarDoc* bus) {
    for (CDimmerPropWnd* column : m_apColumns)
        column->SetBusDoc(bus);
}

void CDimmerPropView::SetScene(int index) {
    if (index < 0 || index >= CSceneTable::kSceneCount)
        return;
    m_nScene = index;
    if (!m_pRecords)
        return;
    Record& record = m_pRecords[index];
    for (int k = 0; k < kColumnCount; ++k) {
        CDimmerPropWnd* column = Column(k);
        // The setting goes in first, because UpdateForSceneMode builds the mode list from the kind
        // and mode stored there.
        column->SetRecord(&record.aOutput[static_cast<std::size_t>(k)]);
        column->UpdateForSceneMode(record.anWord[Record::Type]);
    }
    setVisible(ShowsOutputs(record));
}

// Output 1 in "PC-Bind" takes output 2 along as its bound partner; leaving it frees output 2.
void CDimmerPropView::BindPair(CSceneTable::SSceneRecord& record, int first) {
    int& lead = record.aOutput[static_cast<std::size_t>(first)].anWord[Setting::Mode];
    int& partner = record.aOutput[static_cast<std::size_t>(first + 1)].anWord[Setting::Mode];
    // Mode 7 on the lead sets the partner to 8. With any other lead mode, a partner at 8 returns
    // to 0, while a partner with a mode of its own is left alone.
    if (lead == kModeBind)
        partner = kModeBound;
    else if (partner == kModeBound)
        partner = kModeNone;
    // The partner's mode was changed from outside, so its list and rows must be rebuilt; the lead
    // refreshes itself in AfterChange.
    Column(first + 1)->UpdateForSceneMode(record.anWord[Record::Type]);
}

// Pairs exist for outputs 1 to 4 of scenes 5 to 12; a mode change anywhere refreshes the
// header, whose fields follow what the outputs do.
void CDimmerPropView::OnModeChanged(int column) {
    if (m_pRecords && column < 4 && m_nScene < 8)
        BindPair(m_pRecords[m_nScene], column < 2 ? 0 : 2);
    emit Command(CDimmerHeaderWnd::kRefreshCommand, 0);
}

void CDimmerPropView::resizeEvent(QResizeEvent*) {
    const int bar = m_pScrollBar->sizeHint().width();
    m_pScrollBar->setGeometry(width() - bar, 0, bar, height());
    // A strip 27 pixels too low gets 27 / 13 + 1 = 3 steps, or 39 pixels. The added step makes
    // sure the column's lower edge can be reached.
    m_nScrollMax =
        height() < CDimmerPropWnd::kHeight ? (CDimmerPropWnd::kHeight - height()) / kScrollStep + 1 : 0;
    m_pScrollBar->setEnabled(m_nScrollMax > 0);
    // Narrowing the range can change the bar's value and so call ScrollTo, which is why
    // m_nScrollMax is set beforehand.
    m_pScrollBar->setRange(0, m_nScrollMax);
    ScrollTo(std::min(m_nScrollPos, m_nScrollMax));
}

void CDimmerPropView::ScrollTo(int position) {
    position = std::clamp(position, 0, m_nScrollMax);
    if (position != m_nScrollPos) {
        m_nScrollPos = position;
        for (CDimmerPropWnd* column : m_apColumns)
            column->move(column->x(), -kScrollStep * position);
    }
    // setValue calls back into ScrollTo through valueChanged. That inner call finds position and
    // bar already equal and ends there.
    if (m_pScrollBar->value() != position)
        m_pScrollBar->setValue(position);
}

// Without a range the wheel goes on to the form, which scrolls itself.
void CDimmerPropView::wheelEvent(QWheelEvent* event) {
    if (m_nScrollMax <= 0) {
        event->ignore();
        return;
    }
    ScrollTo(m_nScrollPos + (event->angleDelta().y() < 0 ? 1 : -1));
    event->accept();
}

void CDimmerPropView::OnFocusMove(int code, QWidget* from) {
    if (from == this) {
        // Entering the strip starts at the first column. A column that receives focus is passed
        // itself as the origin, just as the strip is here.
        Column(0)->OnFocusMove(code, Column(0));
        return;
    }
    const auto it = std::find(m_apColumns.begin(), m_apColumns.end(), from);
    if (it == m_apColumns.end())
        return;
    const int k = static_cast<int>(it - m_apColumns.begin());
    const int next = CQuorvelEdit::IsBackwardMove(code) ? k - 1 : k + 1;
    if (next < 0 || next >= kColumnCount)
        emit FocusLeaves(code);
    else
        Column(next)->OnFocusMove(code, Column(next));
}

void CDimmerPropView::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), palette().color(QPalette::Button));
}
