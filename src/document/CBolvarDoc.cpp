#include "document/CBolvarDoc.h"

#include "devices/controls/CContaktDoc.h"
#include "devices/controls/CInterfaceDoc.h"
#include "devices/controls/CPhotoDoc.h"
#include "devices/controls/CSwitchDoc.h"
#include "devices/panels/CDimmerDoc.h"
#include "devices/panels/CRelayDoc.h"
#include "document/CBusItemDoc.h"
#include "document/CJobFile.h"
#include "platform/CPrompt.h"
#include "platform/TextRules.h"

CBolvarDoc::CBolvarDoc(CPrompt& prompt) : m_prompt(prompt) {
    m_abFree.fill(true);
    for (int g = 0; g < kGroupCount; ++g)
        m_aGroups[g].Init(g + 1);
}

CBolvarDoc::~CBolvarDoc() { DeleteAllItems(); }

void CBolvarDoc::SetModifiedFlag(bool modified) { m_bModified = modified; }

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
