#include "document/CBolvarDoc.h"

#include "document/CBusItemDoc.h"
#include "document/CDocumentHost.h"
#include "document/CJobArchive.h"
#include "platform/CPrompt.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopedValueRollback>

// Every change of the job comes here: once per New or Open it offers a new revision entry,
// and it takes an undo snapshot. The revision comes first, so that every snapshot after the
// first change holds the entry and the used-up offer: undoing a later change neither loses
// the revision nor asks for it again. Nothing of the sort happens while a file is being read.
void CBolvarDoc::SetModifiedFlag(bool modified) {
    m_bModified = modified;
    if (modified)
        OfferRevision();
    if (m_bModified && !m_bLoading) {
        ++m_nChangeCount;
        PushUndo(*this);
    }
    if (m_pHost)
        m_pHost->SetAutoSaveCountdown(m_bModified ? 300 : 0);
}

void CBolvarDoc::OfferRevision() {
    if (m_revisions.m_bPending && !m_bLoading)
        CreateRevision();
}

QString CBolvarDoc::GetTitle() const {
    return m_strPathName.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_strPathName).fileName();
}

std::unique_ptr<CBolvarDoc> CBolvarDoc::Clone() const {
    auto copy = std::make_unique<CBolvarDoc>(m_prompt);
    copy->CopyFrom(this);
    return copy;
}

// A device of the same type at the same address is copied into; anything else is replaced by
// a clone. Either way a device object may come out holding another device's fields, so the
// windows let go of their forms before a whole copy (DetachForm) and fetch the devices again
// by address. The groups are copied whole, names and every further number included: a group
// paste (CGroup::CopyFrom) keeps the target's name and number, a copy of the job does not.
bool CBolvarDoc::CopyFrom(const CBolvarDoc* source) {
    if (!source)
        return true;
    for (int a = 0; a < kAddressCount; ++a) {
        const CBusItemDoc* s = source->ItemAt(a);
        CBusItemDoc* d = ItemAt(a);
        if (s && d && s->m_nType == d->m_nType)
            d->CopyFrom(s, true);
        else if (s)
            EnterItem(a, s->Clone(true));
        else
            DestroyEntry(a);
        m_abFree[a] = source->m_abFree[a];
    }
    m_astrCover = source->m_astrCover;
    m_nDxfHandle = source->m_nDxfHandle;
    m_aGroups = source->m_aGroups;
    m_revisions = source->m_revisions;
    RebuildLcpTable();
    return true;
}

// The taken LCP numbers follow the devices' indexes as they stand: nothing is renumbered or
// renamed.
void CBolvarDoc::RebuildLcpTable() {
    m_abLcpUsed.fill(false);
    for (const auto& item : m_apItems) {
        if (TakesLcpNumber(item.get()) && item->m_nLcpIndex >= 0 && item->m_nLcpIndex < kLcpCount)
            m_abLcpUsed[static_cast<std::size_t>(item->m_nLcpIndex)] = true;
    }
}

bool CBolvarDoc::Undo(bool doIt) {
    if (!doIt || !m_undo.CanUndo())
        return m_undo.CanUndo();
    DetachForm();
    const QScopedValueRollback restoring(m_bRestoring, true);
    return m_undo.Undo(*this) && RefreshAfterStep();
}

bool CBolvarDoc::Redo(bool doIt) {
    if (!doIt || !m_undo.CanRedo())
        return m_undo.CanRedo();
    DetachForm();
    const QScopedValueRollback restoring(m_bRestoring, true);
    return m_undo.Redo(*this) && RefreshAfterStep();
}

// Before the job is replaced as a whole: no form may go on using a device of it.
void CBolvarDoc::DetachForm() {
    if (m_pHost)
        m_pHost->DetachForm();
}

// The tree and the form show the restored job.
bool CBolvarDoc::RefreshAfterStep() {
    if (m_pHost)
        m_pHost->RefreshAll();
    return true;
}

bool CBolvarDoc::OnNewDocument() {
    DetachForm();
    m_bModified = false;
    if (m_pHost)
        m_pHost->ShowCoverPage();
    ResetContents();
    m_bLoading = false;
    m_revisions.Clear();
    m_revisions.m_bPending = true;
    // The first snapshot is the empty job, without the history of the job it replaces.
    m_undo.SetPosition(-1);
    PushUndo(*this);
    m_nFileStamp = kFileStamp;
    m_strPathName.clear();
    if (m_pHost)
        m_pHost->SetAutoSaveCountdown(0);
    return true;
}

bool CBolvarDoc::OnOpenDocument(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_prompt.ShowMessage(QStringLiteral("Cannot open the file %1.\n%2").arg(path, file.errorString()),
                             CPrompt::Icon::Stop, CPrompt::Buttons::Ok);
        return false;
    }
    CJobArchive ar = CJobArchive::ForLoading(file.readAll());
    file.close();

    DetachForm();
    m_bLoading = true;
    if (m_pHost)
        m_pHost->ShowCoverPage();
    m_revisions.Clear();
    const CLoadReport report = Serialize(ar);
    m_bLoading = false;
    if (report.outcome == CLoadReport::Outcome::HeaderRefused) {
        OnNewDocument();
        return false;
    }
    m_revisions.Validate();
    m_bModified = false;
    m_revisions.m_bPending = true;
    m_undo.SetPosition(-1);
    PushUndo(*this);
    m_strPathName = path;
    if (m_pHost)
        m_pHost->SetAutoSaveCountdown(0);
    if (!report.IsComplete())
        m_prompt.ShowMessage(QStringLiteral("The file could not be read completely. Only the part before the "
                                            "error was loaded."),
                             CPrompt::Icon::Warning, CPrompt::Buttons::Ok);
    return true;
}

// A job read from a file older than 2.00 is never written back over that file: it goes to
// the same name with the extension ".BUS2". Only the file name is looked at for the dot.
QString CBolvarDoc::SavePathFor(const QString& path) const {
    if ((static_cast<quint32>(m_nFileStamp) >> 16) >= 0x0200)
        return path;
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return path;
    return path.left(path.size() - name.size()) + name.left(dot) + QStringLiteral(".BUS2");
}

bool CBolvarDoc::CanSaveUnasked() const {
    if (m_strPathName.isEmpty())
        return false;
    const QString savePath = SavePathFor(m_strPathName);
    return savePath == m_strPathName || !QFileInfo::exists(savePath);
}

bool CBolvarDoc::OnSaveDocument(const QString& path) {
    const QString savePath = SavePathFor(path);
    if (savePath != path && QFileInfo::exists(savePath) &&
        !m_prompt.AskYesNo(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(savePath),
                           CPrompt::Icon::Warning))
        return false;

    CJobArchive ar = CJobArchive::ForStoring();
    Serialize(ar);
    QSaveFile file(savePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(ar.Data()) != ar.Data().size() || !file.commit()) {
        m_prompt.ShowMessage(
            QStringLiteral("Failed to save document.\n%1: %2").arg(savePath, file.errorString()),
            CPrompt::Icon::Stop, CPrompt::Buttons::Ok);
        return false;
    }
    m_strPathName = savePath;
    m_nFileStamp = kFileStamp;
    m_bModified = false;
    if (m_pHost)
        m_pHost->SetAutoSaveCountdown(0);
    return true;
}

void CBolvarDoc::OnEditGroups() {
    if (!m_pHost)
        return;
    m_pHost->RunEditGroupsDialog();
    m_pHost->RefreshInputForm();
}

void CBolvarDoc::OnEditTimeSchedule() {
    if (!ItemAt(0)) {
        m_prompt.ShowMessage(
            QStringLiteral("There is no DTC Clock present on the bus.\nPlease add one first."),
            CPrompt::Icon::Stop, CPrompt::Buttons::Ok);
        return;
    }
    if (!m_pHost)
        return;
    m_pHost->RunEditScheduleDialog();
    m_pHost->RefreshInputForm();
}
