#include "document/CBolvarDoc.h"

#include "devices/controls/CContaktDoc.h"
#include "devices/controls/CInterfaceDoc.h"
#include "devices/controls/CPhotoDoc.h"
#include "devices/controls/CSwitchDoc.h"
#include "devices/panels/CDimmerDoc.h"
#include "devices/panels/CRelayDoc.h"
#include "document/CBusItemDoc.h"
#include "document/CDocumentHost.h"
#include "document/CJobArchive.h"
#include "document/CJobFile.h"
#include "platform/CPrompt.h"
#include "platform/TextRules.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSysInfo>

CBolvarDoc::CBolvarDoc(CPrompt& prompt) : m_prompt(prompt) {
    m_abFree.fill(true);
    for (int g = 0; g < kGroupCount; ++g)
        m_aGroups[g].Init(g + 1);
}

CBolvarDoc::~CBolvarDoc() { DeleteAllItems(); }

// Every change of the job comes here: it takes an undo snapshot and, once per New or Open,
// offers a new revision entry. Nothing of the sort happens while a file is being read.
void CBolvarDoc::SetModifiedFlag(bool modified) {
    m_bModified = modified;
    if (m_bModified && !m_bLoading)
        PushUndo(*this);
    if (modified && m_bRevisionPending && !m_bLoading)
        CreateRevision();
    if (m_pHost)
        m_pHost->SetAutoSaveCountdown(m_bModified ? 300 : 0);
}

CBusItemDoc* CBolvarDoc::GetItem(int a) const { return ItemAt(a); }

void CBolvarDoc::EnterItem(int a, std::unique_ptr<CBusItemDoc> item) {
    delete m_apItems[a];
    item->m_nFirstAddress = a;
    item->BindToBus(this);
    m_apItems[a] = item.release();
}

void CBolvarDoc::DiscardItem(int a) {
    delete m_apItems[a];
    m_apItems[a] = nullptr;
}

bool CBolvarDoc::HasRoomFor(const CBusItemDoc* item) const {
    const int first = item->m_nFirstAddress;
    const int last = first + item->m_nAddressCount - 1;
    if (item->m_nAddressCount < 1 || last >= kAddressCount)
        return false;
    for (int a = 0; a < kAddressCount; ++a) {
        const CBusItemDoc* other = m_apItems[a];
        if (other && other != item && a <= last && a + other->m_nAddressCount - 1 >= first)
            return false;
    }
    return true;
}

void CBolvarDoc::DeleteAllItems() {
    for (CBusItemDoc*& item : m_apItems) {
        delete item;
        item = nullptr;
    }
    m_apSorted.fill(nullptr);
    m_undo.Clear();
}

void CBolvarDoc::ClearCoverPage() {
    m_nAutoSave = 1;
    for (QString& text : m_astrCover)
        text.clear();
}

void CBolvarDoc::ResetContents() {
    ClearCoverPage();
    DeleteAllItems();
    UpdateFreeAddresses();
    m_abLcpUsed.fill(false);
    for (int g = 0; g < kGroupCount; ++g)
        m_aGroups[g].Init(g + 1);
}

CLoadReport CBolvarDoc::Serialize(CJobArchive& ar) {
    CJobFile file(*this, ar);
    return file.Serialize();
}

void CBolvarDoc::UpdateFreeAddresses() {
    for (int a = 0; a < kAddressCount;) {
        const CBusItemDoc* item = m_apItems[a];
        const int count = item ? item->m_nAddressCount : 0;
        if (count <= 0) {
            m_abFree[a++] = true;
            continue;
        }
        const int end = std::min(a + count, kAddressCount);
        for (; a < end; ++a)
            m_abFree[a] = false;
    }
}

bool CBolvarDoc::IsPanel(const CBusItemDoc* item) const {
    return item && (item->m_nType == 2 || item->m_nType == 7 || item->m_nType == 8);
}

// LCP numbering never creates a duplicate: explicit indexes are kept first, then numbers
// taken from names such as "LCP3" where still free, then the lowest free number.
int CBolvarDoc::AssignLcpNumbers(CBusItemDoc* item, int index) {
    if (item) {
        for (const CBusItemDoc* other : m_apItems) {
            if (other && other != item && other->m_nLcpIndex == index)
                return other->m_nFirstAddress;
        }
        const QString oldLabel = item->GetDefaultName();
        item->m_nLcpIndex = index;
        const QString newLabel = item->GetDefaultName();
        if (item->m_strName == oldLabel)
            item->m_strName = newLabel;
        RenamePanelReferences(oldLabel, newLabel);
    }

    auto takesLcp = [](const CBusItemDoc* d) {
        return d && (d->m_nType == 2 || d->m_nType == 7 || d->m_nType == 8 || d->m_nType == 9);
    };
    m_abLcpUsed.fill(false);
    for (CBusItemDoc* d : m_apItems) {
        if (!takesLcp(d))
            continue;
        if (d->m_nLcpIndex >= 0 && d->m_nLcpIndex < kLcpCount)
            m_abLcpUsed[d->m_nLcpIndex] = true;
        else
            d->m_nLcpIndex = -1;
    }
    for (CBusItemDoc* d : m_apItems) {
        if (takesLcp(d) && d->m_nLcpIndex < 0)
            RenumberLcpFromName(d);
    }
    for (CBusItemDoc* d : m_apItems) {
        if (!takesLcp(d) || d->m_nLcpIndex >= 0)
            continue;
        const auto free = std::find(m_abLcpUsed.begin(), m_abLcpUsed.end(), false);
        if (free == m_abLcpUsed.end())
            break;
        GiveLcpIndex(d, static_cast<int>(free - m_abLcpUsed.begin()));
    }
    return -1;
}

// A panel named like "LCP3" takes number 3 when that number is still free.
void CBolvarDoc::RenumberLcpFromName(CBusItemDoc* item) {
    const QString& name = item->m_strName;
    if (!name.contains(QLatin1String("LCP")))
        return;
    QString digits;
    for (qsizetype i = 3; i < name.size(); ++i) {
        if (name[i] >= '0' && name[i] <= '9')
            digits += name[i];
    }
    if (digits.isEmpty())
        return;
    const int number = TextRules::ReadDecimal(digits);
    if (number >= 1 && number <= kLcpCount && !m_abLcpUsed[number - 1])
        GiveLcpIndex(item, number - 1);
}

void CBolvarDoc::GiveLcpIndex(CBusItemDoc* item, int index) {
    item->m_nLcpIndex = index;
    m_abLcpUsed[index] = true;
    const QString label = QStringLiteral("LCP %1").arg(index + 1);
    if (!TextRules::EqualsNoCase(item->m_strName, label))
        RenamePanelReferences(item->m_strName, label);
}

void CBolvarDoc::RenamePanelReferences(const QString& oldLabel, const QString& newLabel) {
    if (oldLabel.isEmpty() || oldLabel == newLabel)
        return;
    auto renameAll = [&](auto& onLists, auto& offLists) {
        for (QString& list : onLists)
            RenameInLoadList(list, oldLabel, newLabel);
        for (QString& list : offLists)
            RenameInLoadList(list, oldLabel, newLabel);
    };
    for (int a = 1; a < kAddressCount; ++a) {
        CBusItemDoc* item = m_apItems[a];
        if (auto* sw = dynamic_cast<CSwitchDoc*>(item))
            renameAll(sw->m_strOnLoads, sw->m_strOffLoads);
        else if (auto* contakt = dynamic_cast<CContaktDoc*>(item))
            renameAll(contakt->m_strOnLoads, contakt->m_strOffLoads);
        else if (auto* photo = dynamic_cast<CPhotoDoc*>(item))
            renameAll(photo->m_strOnLoads, photo->m_strOffLoads);
    }
    for (CGroup& group : m_aGroups) {
        RenameInLoadList(group.m_strOnLoads, oldLabel, newLabel);
        RenameInLoadList(group.m_strOffLoads, oldLabel, newLabel);
    }
}

// Only the panel label of each clause (the text before its ':') is renamed; the blanks
// around it stay, so "; " between clauses is kept.
bool CBolvarDoc::RenameInLoadList(QString& list, const QString& oldName, const QString& newName) {
    if (list.isEmpty())
        return false;
    QStringList clauses = list.split(u';');
    bool changed = false;
    for (QString& clause : clauses) {
        const qsizetype colon = clause.indexOf(u':');
        const qsizetype labelEnd = colon < 0 ? clause.size() : colon;
        const QString label = clause.left(labelEnd);
        const QString trimmed = label.trimmed();
        if (trimmed.isEmpty() || trimmed != oldName)
            continue;
        const qsizetype lead = label.indexOf(trimmed);
        clause.replace(lead, trimmed.size(), newName);
        changed = true;
    }
    if (changed)
        list = clauses.join(u';');
    return changed;
}

// A free group has both load lists empty: a group with off loads only is still in use.
CGroup* CBolvarDoc::GetGroup(int g, bool findFree) {
    if (g < 0 || g >= kGroupCount)
        return nullptr;
    if (!findFree)
        return &m_aGroups[static_cast<std::size_t>(g)];
    for (; g < kGroupCount; ++g) {
        if (m_aGroups[static_cast<std::size_t>(g)].IsFree())
            return &m_aGroups[static_cast<std::size_t>(g)];
    }
    return nullptr;
}

const CGroup* CBolvarDoc::GetGroup(int g) const {
    return (g >= 0 && g < kGroupCount) ? &m_aGroups[static_cast<std::size_t>(g)] : nullptr;
}

// ---- Lifecycle -------------------------------------------------------------------------

namespace {

QString SystemName(const QString& name) { return name.isEmpty() ? QStringLiteral("unknown") : name; }

} // namespace

QString CBolvarDoc::GetTitle() const {
    return m_strPathName.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_strPathName).fileName();
}

std::unique_ptr<CBolvarDoc> CBolvarDoc::Clone() const {
    auto copy = std::make_unique<CBolvarDoc>(m_prompt);
    copy->CopyFrom(this);
    return copy;
}

// A device of the same type at the same address is copied into, so that a form bound to it
// stays valid; anything else is replaced by a clone.
bool CBolvarDoc::CopyFrom(const CBolvarDoc* source) {
    if (!source)
        return true;
    for (int a = 0; a < kAddressCount; ++a) {
        const CBusItemDoc* s = source->m_apItems[a];
        CBusItemDoc*& d = m_apItems[a];
        if (s && d && s->m_nType == d->m_nType) {
            d->CopyFrom(s, true);
        } else {
            delete d;
            d = nullptr;
            if (s) {
                d = s->Clone(true).release();
                d->BindToBus(this);
            }
        }
        m_abFree[a] = source->m_abFree[a];
    }
    m_astrCover = source->m_astrCover;
    m_nDxfHandle = source->m_nDxfHandle;
    for (int g = 0; g < kGroupCount; ++g)
        m_aGroups[g].CopyFrom(&source->m_aGroups[g]);
    m_astrRevision = source->m_astrRevision;
    m_astrRevisionNote = source->m_astrRevisionNote;
    m_nRevisionCount = source->m_nRevisionCount;
    m_nFirstRevision = source->m_nFirstRevision;
    m_bRevisionPending = source->m_bRevisionPending;
    RebuildLcpTable();
    return true;
}

// The taken LCP numbers follow the devices' indexes as they stand: nothing is renumbered or
// renamed.
void CBolvarDoc::RebuildLcpTable() {
    m_abLcpUsed.fill(false);
    for (const CBusItemDoc* item : m_apItems) {
        if (item && item->m_nLcpIndex >= 0 && item->m_nLcpIndex < kLcpCount)
            m_abLcpUsed[static_cast<std::size_t>(item->m_nLcpIndex)] = true;
    }
}

bool CBolvarDoc::Undo(bool doIt) { return doIt ? m_undo.Undo(*this) : m_undo.CanUndo(); }

bool CBolvarDoc::Redo(bool doIt) { return doIt ? m_undo.Redo(*this) : m_undo.CanRedo(); }

void CBolvarDoc::CreateRevision() {
    if (m_nRevisionCount > 0 && !m_prompt.AskYesNo(QStringLiteral("Would you like to create a new revision?"))) {
        m_bRevisionPending = false;
        return;
    }
    if (m_nRevisionCount - m_nFirstRevision >= kRevisionSlots) {
        // The oldest kept revision stays; the second-oldest makes room.
        for (int k = 1; k < kRevisionSlots - 1; ++k) {
            m_astrRevision[static_cast<std::size_t>(k)] = m_astrRevision[static_cast<std::size_t>(k + 1)];
            m_astrRevisionNote[static_cast<std::size_t>(k)] = m_astrRevisionNote[static_cast<std::size_t>(k + 1)];
        }
        ++m_nFirstRevision;
    }
    const int slot = m_nRevisionCount - m_nFirstRevision;
    if (slot >= kRevisionSlots || slot < 0) {
        m_bRevisionPending = false;
        return;
    }
    const QDate today = QDate::currentDate();
    const QString user = SystemName(qEnvironmentVariable("USER"));
    const QString computer = SystemName(QSysInfo::machineHostName());
    m_astrRevision[static_cast<std::size_t>(slot)] = QStringLiteral("%1-%2-%3 Rev %4 %5\\%6")
                                                         .arg(today.year(), 4, 10, QLatin1Char('0'))
                                                         .arg(today.month(), 2, 10, QLatin1Char('0'))
                                                         .arg(today.day(), 2, 10, QLatin1Char('0'))
                                                         .arg(m_nRevisionCount + 1)
                                                         .arg(computer, user);
    m_astrRevisionNote[static_cast<std::size_t>(slot)].clear();
    ++m_nRevisionCount;
    m_bRevisionPending = false;
}

bool CBolvarDoc::GetRevision(int i, QString& text) const {
    if (i < 0 || i >= kRevisionSlots || i >= m_nRevisionCount - m_nFirstRevision)
        return false;
    text = m_astrRevision[static_cast<std::size_t>(i)];
    return true;
}

bool CBolvarDoc::GetRevisionNote(int i, QString& text) const {
    if (i < 0 || i >= kRevisionSlots || i >= m_nRevisionCount - m_nFirstRevision)
        return false;
    text = m_astrRevisionNote[static_cast<std::size_t>(i)];
    return true;
}

void CBolvarDoc::SetRevisionNote(int i, const QString& text) {
    if (i >= 0 && i < kRevisionSlots && i < m_nRevisionCount - m_nFirstRevision)
        m_astrRevisionNote[static_cast<std::size_t>(i)] = text;
}

void CBolvarDoc::ClearRevisions() {
    for (QString& entry : m_astrRevision)
        entry.clear();
    for (QString& note : m_astrRevisionNote)
        note.clear();
    m_nRevisionCount = 0;
    m_nFirstRevision = 0;
}

// Revision numbers come from the file as they stand; keep them describing at most the 16
// entries the job holds.
void CBolvarDoc::ValidateRevisionNumbers() {
    m_nRevisionCount = std::max(m_nRevisionCount, 0);
    m_nFirstRevision = std::clamp(m_nFirstRevision, 0, m_nRevisionCount);
    if (m_nRevisionCount - m_nFirstRevision > kRevisionSlots)
        m_nFirstRevision = m_nRevisionCount - kRevisionSlots;
}

bool CBolvarDoc::OnNewDocument() {
    m_bModified = false;
    if (m_pHost)
        m_pHost->ShowCoverPage();
    ResetContents();
    m_undo.SetPosition(-1);
    PushUndo(*this);
    m_bLoading = false;
    ClearRevisions();
    m_bRevisionPending = true;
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

    m_bLoading = true;
    if (m_pHost)
        m_pHost->ShowCoverPage();
    ClearRevisions();
    const CLoadReport report = Serialize(ar);
    m_bLoading = false;
    if (report.outcome == CLoadReport::Outcome::HeaderRefused) {
        OnNewDocument();
        return false;
    }
    ValidateRevisionNumbers();
    m_bModified = false;
    m_undo.SetPosition(-1);
    PushUndo(*this);
    m_bRevisionPending = true;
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
        m_prompt.ShowMessage(QStringLiteral("Failed to save document.\n%1: %2").arg(savePath, file.errorString()),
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
    if (!m_apItems[0]) {
        m_prompt.ShowMessage(QStringLiteral("There is no DTC Clock present on the bus.\nPlease add one first."),
                             CPrompt::Icon::Stop, CPrompt::Buttons::Ok);
        return;
    }
    if (!m_pHost)
        return;
    m_pHost->RunEditScheduleDialog();
    m_pHost->RefreshInputForm();
}
