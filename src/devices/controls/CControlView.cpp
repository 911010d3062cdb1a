#include "devices/controls/CControlView.h"

#include "comm/CDeviceRequests.h"
#include "devices/groups/CGroup.h"
#include "devices/controls/CLoadRow.h"
#include "devices/groups/CLoadList.h"
#include "devices/panels/CPanelIdentity.h"
#include "document/CBolvarDoc.h"
#include "document/CBusItemDoc.h"
#include "platform/CPrompt.h"
#include "platform/ControlId.h"
#include "platform/TextRules.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {

const QString kExternalMounting = QStringLiteral("External Mounting");

constexpr int kCodeText = 2;
constexpr int kCodeChoice = 3;
constexpr int kMomentaryMix = 5;

} // namespace

void CControlView::CommitAddress(int id, bool keepTyped) {
    auto* edit = ControlId::Find<CMyEdit>(this, id);
    if (!edit)
        return;
    CBusItemDoc& device = *GetDocument();
    const QString typed = edit->text();
    const bool same = TextRules::ReadDecimal(typed) == device.m_nFirstAddress;
    const CPanelIdentity::SAnswer answer = CPanelIdentity(device).CommitAddress(typed);
    if (answer.select == CPanelIdentity::ESelect::SelectAndFocus) {
        edit->setText(keepTyped ? typed : answer.text);
        edit->selectAll();
        edit->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The device's own address typed again stays as typed.
    if (!same)
        edit->setText(answer.text);
    if (answer.bChanged)
        RefreshTree();
}

void CControlView::FillBoardLocations(QComboBox* list, const QStringList& extra) {
    if (!list)
        return;
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItem(kExternalMounting);
    if (const CBolvarDoc* bus = GetDocument()->GetBusDoc()) {
        for (int a = CBolvarDoc::kFirstBusAddress; a < CBolvarDoc::kAddressCount; ++a) {
            QString name;
            if (bus->GetPanelName(a, name))
                list->addItem(name);
        }
    }
    list->addItems(extra);
}

int CControlView::BoardLocationIndex(const QComboBox* list, const QString& location, int fallback) {
    if (location.isEmpty())
        return 0;
    for (int i = 1; i < list->count(); ++i) {
        if (list->itemText(i) == location)
            return i;
    }
    return fallback;
}

QString CControlView::BoardLocationText(const QComboBox* list, int index) {
    return index <= 0 ? QString() : list->itemText(index);
}

QString CControlView::NormalLoads(const QString& text) const {
    CBolvarDoc* bus = GetDocument()->GetBusDoc();
    if (!bus)
        return text;
    CLoadList list(*bus);
    list.m_strLoads = text;
    list.NormalizeLoads();
    return list.m_strLoads;
}

QString CControlView::ShownLoads(QString& stored) const {
    stored = NormalLoads(stored);
    return stored;
}

CGroup* CControlView::Group(int number) const {
    CBolvarDoc* bus = GetDocument()->GetBusDoc();
    return bus ? bus->GetGroup(number - 1) : nullptr;
}

void CControlView::PollNext(int n) {
    if (n <= 0 || !GetRequests())
        return;
    m_nPollPosition = static_cast<quint8>((m_nPollPosition + 1) % n);
    GetRequests()->RequestScan((static_cast<quint32>(GetDocument()->m_nFirstAddress) << 8) | m_nPollPosition);
}

int CControlView::ReportedRow(quint32 key, int n) const {
    const int address = static_cast<int>((key >> 8) & 0xFF);
    const int index = static_cast<int>(key & 0xFF);
    return address == GetDocument()->m_nFirstAddress && index < n ? index : -1;
}

void CControlView::ShowState(CMyButton* button, quint32 wParam) {
    if (button)
        button->SetState((wParam & 0xFFFF) != 0 ? 2 : 0);
}

void CControlView::ResetState(CMyButton* button) {
    if (button)
        button->PostStateCommand(0);
}

void CControlView::TestPoint(int index) {
    if (GetRequests())
        GetRequests()->RequestAction((static_cast<quint32>(GetDocument()->m_nFirstAddress) << 8) |
                                     static_cast<quint32>(index & 0xFF));
}

bool CControlView::IsMixMode(int function) const {
    const CGroup* group = GroupOf(function);
    return function == 2 || (group && group->m_nType == kMomentaryMix);
}

bool CControlView::CommitLoads(QWidget* edit, QString& list) {
    auto* field = qobject_cast<CMyEdit*>(edit);
    if (!field)
        return false;
    const QString loads = NormalLoads(field->text());
    field->setText(loads);
    if (loads == list)
        return false;
    list = loads;
    Mark();
    return true;
}

bool CControlView::CommitModeRow(const SModeRow& row, int column, int code) {
    CGroup* group = GroupOf(row.nFunction);
    switch (column) {
    case CLoadRow::ColFunction: {
        const int index = row.controls.Function()->currentIndex();
        if (code != kCodeChoice || index < 0 || index == row.nFunction)
            return false;
        row.nFunction = index;
        Mark();
        return true;
    }
    case CLoadRow::ColGroupType: {
        const int index = row.controls.GroupType()->currentIndex();
        if (code != kCodeChoice || !group || index < 0 || index == group->m_nType)
            return false;
        group->m_nType = index;
        Mark();
        return true;
    }
    case CLoadRow::ColOnList:
    case CLoadRow::ColOffList: {
        if (code != kCodeText)
            return false;
        const bool on = column == CLoadRow::ColOnList;
        QWidget* edit = row.controls.Control(column);
        if (group)
            return CommitLoads(edit, on ? group->m_strOnLoads : group->m_strOffLoads);
        CommitLoads(edit, on ? row.strOnLoads : row.strOffLoads);
        return false;
    }
    default:
        return false;
    }
}

bool CControlView::ApplyFlushNemaRule(int mounting, int& nema) {
    if (mounting != 0 || nema == 0)
        return false;
    if (CPrompt* prompt = Prompt())
        prompt->ShowMessage(
            QStringLiteral("NEMA Rating must be NE1 when Mounting = Flush. NEMA rating will be set to NE1"),
            CPrompt::Icon::Stop, CPrompt::Buttons::Ok);
    nema = 0;
    return true;
}
