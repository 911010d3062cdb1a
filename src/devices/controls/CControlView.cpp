/*
 * Carries edits from a device form's fields into the document and shows live point states on the
 * form's buttons. An edit is brought to normal form, compared with the stored value and stored and
 * marked only when it differs; the rows are rebuilt where other fields depend on it. A row's
 * function number decides whether its load lists are its own or those of a group that other rows
 * may share. Polls and reports use one key: the device address in the second byte, the point index
 * in the lowest.
 */
#include "devices/controls/CControlView.h"

#include "comm/CDeviceRequests.h"
#include "devices/controls/CLoadRow.h"
#include "devices/groups/CEditLoadsDlg.h"
#include "devices/groups/CGroup.h"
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

constexpr int kCodeClick = 0;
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
    // Compared before the commit, which may move the device; afterwards the typed number would
    // match the new address too.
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
    // Refilling moves the current index, and without the blocker the form would take that for a
    // choice by the user.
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
    // Entry 0 is skipped because it stands for no panel, so a panel that happens to be named like
    // it is still found at its own entry.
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
    // Writes through the caller's reference although the method is const; the job is not marked,
    // since only the notation changes.
    stored = NormalLoads(stored);
    return stored;
}

CGroup* CControlView::Group(int number) const {
    CBolvarDoc* bus = GetDocument()->GetBusDoc();
    // Groups are numbered from 1 here and from 0 in the bus document, so group 1 is fetched with
    // 0.
    return bus ? bus->GetGroup(number - 1) : nullptr;
}

void CControlView::PollNext(int n) {
    if (n <= 0 || !GetRequests())
        return;
    // The position advances before the request, so a new form asks for point 1 first. With 14
    // points, 13 is followed by 0, and the remainder also brings the position back into range when
    // n has shrunk.
    m_nPollPosition = static_cast<quint8>((m_nPollPosition + 1) % n);
    GetRequests()->RequestScan((static_cast<quint32>(GetDocument()->m_nFirstAddress) << 8) | m_nPollPosition);
}

int CControlView::ReportedRow(quint32 key, int n) const {
    const int address = static_cast<int>((key >> 8) & 0xFF);
    const int index = static_cast<int>(key & 0xFF);
    // Key 0x0503 is point 3 of address 5; a report for another address, or for an index the form
    // has no row for, gives -1.
    return address == GetDocument()->m_nFirstAddress && index < n ? index : -1;
}

void CControlView::ShowState(CMyButton* button, quint32 wParam) {
    // Only the low 16 bits of wParam are the state detail; the upper bits are ignored.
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
    // The field gets the normal form even when nothing is stored, so the same loads typed in
    // another notation are tidied without marking the job.
    field->setText(loads);
    if (loads == list)
        return false;
    list = loads;
    Mark();
    return true;
}

bool CControlView::CommitRowList(QWidget* edit, CGroup* group, bool onList, QString& ownOn, QString& ownOff) {
    if (group)
        return CommitLoads(edit, onList ? group->m_strOnLoads : group->m_strOffLoads);
    // The result is dropped on purpose: a row's own list shows in that row alone, so no rebuild is
    // needed.
    CommitLoads(edit, onList ? ownOn : ownOff);
    return false;
}

void CControlView::CommitModeRow(const SModeRow& row, int column, int code) {
    CGroup* group = GroupOf(row.nFunction);
    switch (column) {
    case CLoadRow::ColFunction: {
        const int index = row.controls.Function()->currentIndex();
        // Choosing the current entry again, or having none selected, must not mark the job or
        // rebuild the rows.
        if (code != kCodeChoice || index < 0 || index == row.nFunction)
            return;
        // nFunction is a reference into the document, so this stores the choice although the row
        // is const. It has to precede the rebuild, which shows the stored values.
        row.nFunction = index;
        Mark();
        UpdateFormRows();
        return;
    }
    case CLoadRow::ColGroupType: {
        const int index = row.controls.GroupType()->currentIndex();
        if (code != kCodeChoice || !group || index < 0 || index == group->m_nType)
            return;
        group->m_nType = index;
        Mark();
        UpdateFormRows();
        return;
    }
    case CLoadRow::ColGroup:
        if (code == kCodeClick)
            EditGroup(group);
        return;
    case CLoadRow::ColOnList:
    case CLoadRow::ColOffList: {
        if (code != kCodeText)
            return;
        if (CommitRowList(row.controls.Control(column), group, column == CLoadRow::ColOnList, row.strOnLoads,
                          row.strOffLoads))
            UpdateFormRows();
        return;
    }
    case CLoadRow::ColOnButton:
    case CLoadRow::ColOffButton:
        if (code == kCodeClick)
            EditRowLoads(row, column == CLoadRow::ColOnButton);
        return;
    default:
        return;
    }
}

// More than 8 loads may turn the row into a group: the group the rule made and the row's new
// function are one step.
void CControlView::EditRowLoads(const SModeRow& row, bool onList) {
    CMyEdit* edit = onList ? row.controls.OnList() : row.controls.OffList();
    const std::optional<SChosenLoads> chosen =
        ChooseLoads(edit->text(), row.controls.Function()->currentIndex(), onList, true);
    if (!chosen)
        return;
    edit->setText(chosen->strLoads);
    CGroup* group = GroupOf(row.nFunction);
    if (chosen->nGroup != -1) {
        // Inverse of GroupOf: group 1 becomes function 5, group 32 function 36.
        row.nFunction = chosen->nGroup + 4;
        // The rule has already recorded a step when it marked the job, so the new function joins
        // that step; a second mark would split one user action in two.
        if (chosen->bRuleMarked)
            GetDocument()->GetBusDoc()->AmendLastStep();
        else
            Mark();
        UpdateFormRows();
        // Once the dialog has handed the focus back to the form.
        QMetaObject::invokeMethod(
            row.controls.Function(),
            [list = row.controls.Function()] { list->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
        return;
    }
    QString& list = group ? (onList ? group->m_strOnLoads : group->m_strOffLoads)
                          : (onList ? row.strOnLoads : row.strOffLoads);
    // Taken before the assignment, after which the two would be equal and the change would go
    // unmarked.
    const bool stored = list != chosen->strLoads;
    list = chosen->strLoads;
    if (stored)
        Mark();
    // A group's list the rule stored shows in every row on that group.
    if (group && (stored || chosen->bRuleMarked))
        UpdateFormRows();
}

std::optional<CControlView::SChosenLoads> CControlView::ChooseLoads(const QString& shown, int mode,
                                                                    bool onList, bool groupRule) {
    CBolvarDoc* bus = GetDocument()->GetBusDoc();
    if (!bus)
        return std::nullopt;
    CEditLoadsDlg dialog(*bus, this);
    if (groupRule)
        dialog.m_nMode = mode;
    // -1 means no group was chosen, and it stays so unless the dialog or its rule sets a group.
    dialog.m_nResult = -1;
    dialog.m_strLoads = shown;
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    SChosenLoads chosen;
    if (groupRule) {
        // The change count before and after the rule tells whether the rule marked the job, which
        // the caller needs to avoid a second step.
        const int changes = bus->GetChangeCount();
        dialog.ApplyGroupRule(onList);
        chosen.nGroup = dialog.m_nResult;
        chosen.bRuleMarked = bus->GetChangeCount() != changes;
    }
    // Read after the rule has run, so the caller gets the list as the rule left it.
    chosen.strLoads = dialog.m_strLoads;
    return chosen;
}

void CControlView::EditGroup(CGroup* group) {
    if (CBolvarDoc* bus = GetDocument()->GetBusDoc(); bus && group)
        group->EditProperties(*bus);
}

bool CControlView::ApplyFlushNemaRule(int mounting, int& nema) {
    // Ratings are stored from 0, so 0 is NE1. Flush mounting (0) with rating 2 brings the message,
    // sets 0 and returns true; the rating is corrected even when there is no prompt to show it.
    if (mounting != 0 || nema == 0)
        return false;
    if (CPrompt* prompt = Prompt())
        prompt->ShowMessage(
            QStringLiteral("NEMA Rating must be NE1 when Mounting = Flush. NEMA rating will be set to NE1"),
            CPrompt::Icon::Stop, CPrompt::Buttons::Ok);
    nema = 0;
    return true;
}
