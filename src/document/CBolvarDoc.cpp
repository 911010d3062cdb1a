#include "document/CBolvarDoc.h"

#include "devices/breaker/CBreakerDoc.h"
#include "devices/clock/CDTCDoc.h"
#include "devices/contact/CContaktDoc.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/interface/CInterfaceDoc.h"
#include "devices/photocell/CPhotoDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "devices/switch/CSwitchDoc.h"
#include "devices/thermostat/CTavoDoc.h"
#include "document/CBusItemDoc.h"
#include "document/CJobArchive.h"
#include "document/CJobFile.h"
#include "platform/CPrompt.h"
#include "platform/TextRules.h"

#include <algorithm>
#include <optional>

CBolvarDoc::CBolvarDoc(CPrompt& prompt) : m_prompt(prompt) {
    m_abFree.fill(true);
    for (int g = 0; g < kGroupCount; ++g)
        m_aGroups[g].Init(g + 1);
}

CBolvarDoc::~CBolvarDoc() {
    DeleteAllItems();
}

CBusItemDoc* CBolvarDoc::GetItem(int a) const {
    return ItemAt(a);
}

CBusItemDoc* CBolvarDoc::EnterItem(int a, std::unique_ptr<CBusItemDoc> item) {
    if (!IsBusAddress(a) || !item)
        return nullptr;
    DestroyEntry(a);
    item->m_nFirstAddress = a;
    item->BindToBus(this);
    m_apItems[static_cast<std::size_t>(a)] = std::move(item);
    return ItemAt(a);
}

void CBolvarDoc::DiscardItem(int a) {
    DestroyEntry(a);
}

// The sorted list may be stale but never points to a deleted device.
void CBolvarDoc::DestroyEntry(int a) {
    CBusItemDoc* item = ItemAt(a);
    if (!item)
        return;
    std::replace(m_apSorted.begin(), m_apSorted.end(), item, static_cast<CBusItemDoc*>(nullptr));
    m_apItems[static_cast<std::size_t>(a)].reset();
}

bool CBolvarDoc::HasRoomFor(const CBusItemDoc* item) const {
    const int first = item->m_nFirstAddress;
    if (!FitsOnBus(first, item->m_nAddressCount))
        return false;
    const int last = first + item->m_nAddressCount - 1;
    for (int a = 0; a < kAddressCount; ++a) {
        const CBusItemDoc* other = ItemAt(a);
        if (other && other != item && a <= last && a + other->m_nAddressCount - 1 >= first)
            return false;
    }
    return true;
}

void CBolvarDoc::DeleteAllItems() {
    for (auto& item : m_apItems)
        item.reset();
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
        const CBusItemDoc* item = ItemAt(a);
        const int count = item ? item->m_nAddressCount : 0;
        if (count <= 0) {
            m_abFree[a++] = true;
            continue;
        }
        const int end = a + std::min(count, kAddressCount - a);
        for (; a < end; ++a)
            m_abFree[a] = false;
    }
}

bool CBolvarDoc::IsPanel(const CBusItemDoc* item) {
    return item && (item->m_nType == 2 || item->m_nType == 7 || item->m_nType == 8);
}

// The panels and the thermostat interfaces carry LCP numbers.
bool CBolvarDoc::TakesLcpNumber(const CBusItemDoc* item) {
    return IsPanel(item) || (item && item->m_nType == 9);
}

// LCP numbering never creates a duplicate: explicit indexes are kept first, then numbers
// taken from names such as "LCP3" where still free, then the lowest free number. The load
// lists are relabelled once at the end, each clause by the label it had before: one pass
// over every list however many panels were renamed, and a label given to one panel never
// drags along the clauses of another that was renamed away from it.
int CBolvarDoc::AssignLcpNumbers(CBusItemDoc* item, int index) {
    LabelMap renames;
    if (item) {
        if (index < 0 || index >= kLcpCount || !TakesLcpNumber(item))
            return -1;
        for (const auto& other : m_apItems) {
            if (other && other.get() != item && TakesLcpNumber(other.get()) && other->m_nLcpIndex == index)
                return other->m_nFirstAddress;
        }
        const QString oldLabel = item->GetDefaultName();
        item->m_nLcpIndex = index;
        const QString newLabel = item->GetDefaultName();
        if (item->m_strName == oldLabel)
            item->m_strName = newLabel;
        renames.insert(oldLabel, newLabel);
    }

    m_abLcpUsed.fill(false);
    for (const auto& d : m_apItems) {
        if (!TakesLcpNumber(d.get()))
            continue;
        if (d->m_nLcpIndex >= 0 && d->m_nLcpIndex < kLcpCount)
            m_abLcpUsed[static_cast<std::size_t>(d->m_nLcpIndex)] = true;
        else
            d->m_nLcpIndex = -1;
    }
    for (const auto& d : m_apItems) {
        if (TakesLcpNumber(d.get()) && d->m_nLcpIndex < 0)
            RenumberLcpFromName(d.get(), renames);
    }
    for (const auto& d : m_apItems) {
        if (!TakesLcpNumber(d.get()) || d->m_nLcpIndex >= 0)
            continue;
        const auto free = std::find(m_abLcpUsed.begin(), m_abLcpUsed.end(), false);
        if (free == m_abLcpUsed.end())
            break;
        GiveLcpIndex(d.get(), static_cast<int>(free - m_abLcpUsed.begin()), renames);
    }
    RenamePanelReferences(renames);
    return -1;
}

// A panel named like "LCP3" takes number 3 when that number is still free.
void CBolvarDoc::RenumberLcpFromName(CBusItemDoc* item, LabelMap& renames) {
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
    if (number >= 1 && number <= kLcpCount && !m_abLcpUsed[static_cast<std::size_t>(number - 1)])
        GiveLcpIndex(item, number - 1, renames);
}

// The first rename of a label wins, as it did when every rename went over the lists at once.
void CBolvarDoc::GiveLcpIndex(CBusItemDoc* item, int index, LabelMap& renames) {
    item->m_nLcpIndex = index;
    m_abLcpUsed[static_cast<std::size_t>(index)] = true;
    const QString label = QStringLiteral("LCP %1").arg(index + 1);
    if (!TextRules::EqualsNoCase(item->m_strName, label) && !renames.contains(item->m_strName))
        renames.insert(item->m_strName, label);
}

void CBolvarDoc::RenamePanelReferences(const QString& oldLabel, const QString& newLabel) {
    RenamePanelReferences(LabelMap{{oldLabel, newLabel}});
}

void CBolvarDoc::RenamePanelReferences(const LabelMap& renames) {
    LabelMap effective = renames;
    effective.removeIf(
        [](const auto& rename) { return rename.key().isEmpty() || rename.key() == rename.value(); });
    if (effective.isEmpty())
        return;
    auto renameAll = [&](auto& onLists, auto& offLists) {
        for (QString& list : onLists)
            RenameInLoadList(list, effective);
        for (QString& list : offLists)
            RenameInLoadList(list, effective);
    };
    for (int a = kFirstBusAddress; a < kAddressCount; ++a) {
        CBusItemDoc* item = ItemAt(a);
        if (auto* sw = dynamic_cast<CSwitchDoc*>(item))
            renameAll(sw->m_strOnLoads, sw->m_strOffLoads);
        else if (auto* contakt = dynamic_cast<CContaktDoc*>(item))
            renameAll(contakt->m_strOnLoads, contakt->m_strOffLoads);
        else if (auto* photo = dynamic_cast<CPhotoDoc*>(item))
            renameAll(photo->m_strOnLoads, photo->m_strOffLoads);
    }
    for (CGroup& group : m_aGroups) {
        RenameInLoadList(group.m_strOnLoads, effective);
        RenameInLoadList(group.m_strOffLoads, effective);
    }
}

bool CBolvarDoc::RenameInLoadList(QString& list, const QString& oldName, const QString& newName) {
    return RenameInLoadList(list, LabelMap{{oldName, newName}});
}

// Only the panel label of each clause (the text before its ':') is renamed; the blanks
// around it stay, so "; " between clauses is kept. A list without a renamed label is only
// read, never copied.
bool CBolvarDoc::RenameInLoadList(QString& list, const LabelMap& renames) {
    QString renamed;
    qsizetype copied = 0;
    bool changed = false;
    for (qsizetype start = 0; start < list.size();) {
        qsizetype end = list.indexOf(u';', start);
        if (end < 0)
            end = list.size();
        const QStringView clause = QStringView(list).sliced(start, end - start);
        const qsizetype colon = clause.indexOf(u':');
        const QStringView label = clause.left(colon < 0 ? clause.size() : colon).trimmed();
        if (!label.isEmpty()) {
            const auto rename = renames.constFind(label.toString());
            if (rename != renames.constEnd()) {
                const qsizetype at = label.data() - list.constData();
                renamed += QStringView(list).sliced(copied, at - copied);
                renamed += rename.value();
                copied = at + label.size();
                changed = true;
            }
        }
        start = end + 1;
    }
    if (!changed)
        return false;
    renamed += QStringView(list).sliced(copied);
    list = renamed;
    return true;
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

// ---- Item table -------------------------------------------------------------------------

namespace {

int CountOf(const CBusItemDoc* item) {
    return std::max(item->m_nAddressCount, 1);
}

// The first device of class T on the bus (ID#1 to ID#127) that satisfies pred, or none.
template <typename T, typename Table, typename Pred> T* FindOnBus(const Table& items, Pred pred) {
    for (std::size_t a = CBolvarDoc::kFirstBusAddress; a < items.size(); ++a) {
        if (auto* device = dynamic_cast<T*>(items[a].get()); device && pred(*device))
            return device;
    }
    return nullptr;
}

// An empty location is the device's own enclosure, never a panel's, even one without a name.
bool IsMountedIn(const QString& location, const QString& panelName) {
    return !location.isEmpty() && location == panelName;
}

// The head of a panel schedule's line for an input device mounted in that panel.
std::optional<QString> InputDeviceHead(const CBusItemDoc* item, const QString& panelName) {
    if (const auto* contakt = dynamic_cast<const CContaktDoc*>(item)) {
        if (IsMountedIn(contakt->m_strBoardLocation, panelName))
            return QStringLiteral("Contakt ");
    } else if (const auto* photo = dynamic_cast<const CPhotoDoc*>(item)) {
        if (IsMountedIn(photo->m_strBoardLocation, panelName))
            return QStringLiteral("LQC-%1 ").arg(photo->m_nCardType == 0 ? 1 : 3);
    } else if (const auto* card = dynamic_cast<const CInterfaceDoc*>(item)) {
        if (IsMountedIn(card->m_strBoardLocation, panelName))
            return CInterfaceDoc::GetTypeName(card->m_nCardType) + QStringLiteral(" Int. ");
    }
    return std::nullopt;
}

} // namespace

// ---- Lookups

CBusItemDoc* CBolvarDoc::GetSortedItem(int i) const {
    return (i >= 0 && i < kAddressCount) ? m_apSorted[static_cast<std::size_t>(i)] : nullptr;
}

CBolvarDoc::ItemLayout CBolvarDoc::Layout() const {
    ItemLayout layout;
    std::transform(m_apItems.begin(), m_apItems.end(), layout.begin(),
                   [](const auto& item) { return item.get(); });
    return layout;
}

// The first address of the device of table that covers a (searching ID#1 up to a), or 0.
int CBolvarDoc::FindCoveringStart(const ItemLayout& table, int a) {
    for (int i = kFirstBusAddress; i <= a && i < kAddressCount; ++i) {
        if (table[i] && a < i + CountOf(table[i]))
            return i;
    }
    return 0;
}

CBusItemDoc* CBolvarDoc::GetItemCovering(int a) const {
    if (a < kFirstBusAddress || a >= kAddressCount)
        return ItemAt(a);
    const int start = FindCoveringStart(Layout(), a);
    return ItemAt(start > 0 ? start : a);
}

CBusItemDoc* CBolvarDoc::GetPanelByLcp(int index) const {
    return FindOnBus<CBusItemDoc>(m_apItems,
                                  [index](const CBusItemDoc& d) { return d.m_nLcpIndex == index; });
}

bool CBolvarDoc::IsBusEmpty() const {
    return std::all_of(m_abFree.begin(), m_abFree.end(), [](bool free) { return free; });
}

bool CBolvarDoc::HasMasterPanel() const {
    return FindOnBus<CRelayDoc>(m_apItems, [](const CRelayDoc& relay) { return relay.IsMasterPanel(); }) !=
           nullptr;
}

bool CBolvarDoc::GetPanelName(int a, QString& name) const {
    const CBusItemDoc* item = ItemAt(a);
    if (!item)
        return false;
    const bool panel = IsPanel(item);
    name = panel ? item->m_strName : QString();
    return panel;
}

bool CBolvarDoc::IsPanelNameUnique(const QString& name, const CBusItemDoc* renamed) const {
    return !FindOnBus<CBusItemDoc>(m_apItems, [&](const CBusItemDoc& d) {
        return &d != renamed && IsPanel(&d) && TextRules::EqualsNoCase(d.m_strName, name);
    });
}

CBusItemDoc* CBolvarDoc::FindDimmerPanel(const QString& name) const {
    return FindOnBus<CDimmerDoc>(
        m_apItems, [&](const CDimmerDoc& d) { return TextRules::EqualsNoCase(d.m_strName, name); });
}

bool CBolvarDoc::FindPartnerDimmerPanel(const QString& name, CBusItemDoc*& last) const {
    last = nullptr;
    return FindOnBus<CDimmerDoc>(m_apItems, [&](CDimmerDoc& d) {
               last = &d;
               // A 4-output board without a partner name is mounted in no other enclosure.
               return d.HasFourOutputBoard() && !d.m_strPartnerName.isEmpty() &&
                      TextRules::EqualsNoCase(d.m_strPartnerName, name);
           }) != nullptr;
}

void CBolvarDoc::GetDimmerPanelNames(QList<QString>& names) const {
    for (int a = kFirstBusAddress; a < kAddressCount; ++a) {
        const auto* dimmer = dynamic_cast<const CDimmerDoc*>(ItemAt(a));
        if (dimmer && dimmer->HasEightOutputBoard())
            names.append(dimmer->m_strName);
    }
}

bool CBolvarDoc::FindContactInputIn(const QString& panelName, int& model) const {
    const CContaktDoc* board = FindOnBus<CContaktDoc>(m_apItems, [&](const CContaktDoc& d) {
        return IsMountedIn(d.m_strBoardLocation, panelName) && (d.m_nModel == 5 || d.m_nModel == 6);
    });
    if (board)
        model = board->m_nModel;
    return board != nullptr;
}

QString CBolvarDoc::GetStatistics() const {
    int items = 0;
    int addresses = 0;
    for (const auto& item : m_apItems) {
        if (item) {
            ++items;
            addresses += item->m_nAddressCount;
        }
    }
    return QStringLiteral("# of Items : %1, # of Addresses : %2").arg(items).arg(addresses);
}

QString CBolvarDoc::FormatItemId(int a) const {
    const CBusItemDoc* item = ItemAt(a);
    if (item && item->m_nAddressCount >= 2)
        return QStringLiteral("<ID#%1-%2>").arg(a).arg(a + item->m_nAddressCount - 1);
    return QStringLiteral("<ID#%1>").arg(a);
}

// kind 5 to 36 names a group itself; kinds 0, 1, 3 and 4 name a group type, and a group of
// that type with exactly these on loads is reused before a free one is proposed.
CGroup* CBolvarDoc::FindGroup(const QString& loads, int kind, int start) {
    if (kind >= 5 && kind <= 36)
        return GetGroup(kind - 5);
    static constexpr std::array<int, 5> kTypeForKind = {3, 4, -1, 0, 0};
    if (kind < 0 || kind > 4 || kTypeForKind[static_cast<std::size_t>(kind)] < 0)
        return nullptr;
    const int type = kTypeForKind[static_cast<std::size_t>(kind)];
    for (CGroup& group : m_aGroups) {
        if (group.m_nType == type && group.m_strOnLoads == loads)
            return &group;
    }
    return GetGroup(std::max(start, 0), true);
}

bool CBolvarDoc::AreGroupsUnused() const {
    return std::all_of(m_aGroups.begin(), m_aGroups.end(), [](const CGroup& g) { return g.IsDefault(); });
}

void CBolvarDoc::GetInputDevicesFor(const QString& panelName, QString& text) const {
    for (int a = kFirstBusAddress; a < kAddressCount; ++a) {
        if (const std::optional<QString> head = InputDeviceHead(ItemAt(a), panelName))
            text += *head + QStringLiteral("ID#%1\r").arg(a);
    }
}

QList<int> CBolvarDoc::CollectPhotocellChannels() const {
    QList<int> channels;
    for (int a = kFirstBusAddress; a < kAddressCount; ++a) {
        const auto* photo = dynamic_cast<const CPhotoDoc*>(ItemAt(a));
        if (!photo)
            continue;
        const int last = photo->m_nCardType == 0 ? 1 : 3;
        for (int channel = 1; channel <= last; ++channel)
            channels.append((a << 8) | channel);
    }
    return channels;
}

// ---- Placement

// The item's first address when the table holds it there (ID#1 to ID#127), else 0.
int CBolvarDoc::OwnEntryOf(const CBusItemDoc* item) const {
    const int a = item->m_nFirstAddress;
    return (a >= kFirstBusAddress && ItemAt(a) == item) ? a : 0;
}

void CBolvarDoc::Rearrange(const ItemLayout& layout, std::unique_ptr<CBusItemDoc> fresh) {
    std::vector<std::unique_ptr<CBusItemDoc>> pool;
    for (auto& item : m_apItems) {
        if (item)
            pool.push_back(std::move(item));
    }
    if (fresh)
        pool.push_back(std::move(fresh));
    for (int a = 0; a < kAddressCount; ++a) {
        if (!layout[a])
            continue;
        const auto owned =
            std::find_if(pool.begin(), pool.end(), [&](const auto& item) { return item.get() == layout[a]; });
        if (owned == pool.end())
            continue;
        (*owned)->m_nFirstAddress = a;
        m_apItems[static_cast<std::size_t>(a)] = std::move(*owned);
        pool.erase(owned);
    }
    for (const auto& dropped : pool)
        std::replace(m_apSorted.begin(), m_apSorted.end(), dropped.get(), static_cast<CBusItemDoc*>(nullptr));
}

// The first device of table that lies in the way of count addresses from a: the one covering
// a, else the first one starting inside the range; 0 when nothing is in the way.
int CBolvarDoc::FindFirstInTheWay(const ItemLayout& table, int a, int count) {
    if (const int covering = FindCoveringStart(table, a))
        return covering;
    for (int s = a; s < a + count && s < kAddressCount; ++s) {
        if (table[s])
            return s;
    }
    return 0;
}

// Moves the devices of the table from address c on up behind p, in their order, until a gap
// absorbs the shift. The end of the rebuilt region, or -1 when a device cannot go where it
// must (held in its range, or past ID#127).
int CBolvarDoc::PushUp(ItemLayout& scratch, int c, int p, const CBusItemDoc* item) const {
    for (int s = c; s < kAddressCount; ++s) {
        CBusItemDoc* other = ItemAt(s);
        if (other && other != item) {
            int target = p;
            if (!other->FitsAt(p)) {
                if (other->IsAddressLimited() || other->GetMaxAddress() >= kAddressCount - 1)
                    return -1;
                // Already outside its range: it goes on past its highest address.
                target = std::max(p, other->GetMaxAddress() + 1);
            }
            if (!FitsOnBus(target, CountOf(other)))
                return -1;
            scratch[target] = other;
            p = target + CountOf(other);
        }
        if (s + 1 >= p)
            return p;
    }
    return -1;
}

// The table with item at first address a and the devices in its way pushed up; FALSE when
// it does not fit. The clock keeps ID#0: it is never placed elsewhere, and entry 0 is never
// vacated here.
bool CBolvarDoc::PlaceInLayout(int a, CBusItemDoc* item, ItemLayout& layout) const {
    if (a < kFirstBusAddress || !FitsOnBus(a, item->m_nAddressCount) || item->m_nType == 1 ||
        item == ItemAt(0) || !item->FitsAt(a))
        return false;
    layout = Layout();
    if (const int old = OwnEntryOf(item))
        layout[old] = nullptr;
    const int c = FindFirstInTheWay(layout, a, item->m_nAddressCount);
    ItemLayout scratch{};
    int end = c;
    if (c) {
        std::copy(layout.begin(), layout.begin() + c, scratch.begin());
        scratch[a] = item;
        end = PushUp(scratch, c, a + item->m_nAddressCount, item);
        if (end < 0)
            return false;
    }
    layout[a] = item;
    // The rebuilt region: the devices pushed up and the gaps they left.
    std::copy(scratch.begin() + c, scratch.begin() + end, layout.begin() + c);
    return true;
}

int CBolvarDoc::PlaceItem(int a, CBusItemDoc* item) {
    ItemLayout layout;
    if (!item || !OwnEntryOf(item) || !PlaceInLayout(a, item, layout))
        return -1;
    Rearrange(layout);
    return a;
}

int CBolvarDoc::PlaceNewItem(int a, std::unique_ptr<CBusItemDoc> item) {
    ItemLayout layout;
    if (!item || !PlaceInLayout(a, item.get(), layout))
        return -1;
    item->BindToBus(this);
    Rearrange(layout, std::move(item));
    return a;
}

int CBolvarDoc::MoveItem(int from, int to, bool quiet) {
    CBusItemDoc* item = ItemAt(from);
    const int result = (item && to >= kFirstBusAddress && to < kAddressCount) ? PlaceItem(to, item) : -1;
    if (quiet)
        return result;
    if (result < 1) {
        Prompt().Refuse(QStringLiteral("Address limit is exceeded!"));
        return result;
    }
    UpdateFreeAddresses();
    SetModifiedFlag(true);
    return result;
}

int CBolvarDoc::ResizeItem(int a, int count) {
    CBusItemDoc* item = ItemAt(a);
    if (!item || !FitsOnBus(a, count))
        return -1;
    const int oldCount = item->m_nAddressCount;
    item->m_nAddressCount = count;
    if (PlaceItem(a, item) < 0) {
        item->m_nAddressCount = oldCount;
        return -1;
    }
    return a;
}

// Packs the devices down from ID#1 in their order. A device that does not fit at its packed
// position (an interface card held in a narrowed range) keeps its place, and packing goes on
// behind it, so that nothing is ever packed onto it.
int CBolvarDoc::PackAddresses(bool final) {
    ItemLayout layout{};
    layout[0] = ItemAt(0);
    int p = kFirstBusAddress;
    for (int s = kFirstBusAddress; s < kAddressCount; ++s) {
        CBusItemDoc* item = ItemAt(s);
        if (!item)
            continue;
        if (!item->FitsAt(p))
            p = s;
        layout[p] = item;
        p += CountOf(item);
    }
    Rearrange(layout);
    if (final)
        SetModifiedFlag(true);
    return 0;
}

// A proposal only: a run of n empty addresses from start on that ends below ID#127, else the
// first empty address of the bus whatever its room, else -1. No run of n can exist when n
// lies outside 1..127.
int CBolvarDoc::FindFreeRange(int start, int n) const {
    if (start < kFirstBusAddress)
        return start;
    if (n < 1 || n >= kAddressCount)
        return -1;
    int s = start;
    if (const int covering = FindCoveringStart(Layout(), start); covering && covering < start)
        s = covering + CountOf(ItemAt(covering));
    while (s < kAddressCount) {
        if (const CBusItemDoc* item = ItemAt(s)) {
            s += CountOf(item);
            continue;
        }
        int run = 0;
        while (s + run < kAddressCount && run < n && !ItemAt(s + run))
            ++run;
        if (run == n && s + n < kAddressCount)
            return s;
        s += std::max(run, 1);
    }
    for (int a = kFirstBusAddress; a < kAddressCount;) {
        const CBusItemDoc* item = ItemAt(a);
        if (!item)
            return a;
        a += CountOf(item);
    }
    return -1;
}

bool CBolvarDoc::DeleteItem(int a) {
    CBusItemDoc* item = ItemAt(a);
    if (!item)
        return false;
    const auto* relay = dynamic_cast<const CRelayDoc*>(item);
    if (relay && relay->m_nClockOption == CRelayDoc::ClockDtcModem &&
        !Prompt().AskYesNo(QStringLiteral("Do you want to delete master panel?")))
        return false;
    DestroyEntry(a);
    // A number stays taken only while a device that takes numbers still holds it (a panel of
    // a file may share it); a stray index in another device's record holds nothing.
    RebuildLcpTable();
    UpdateFreeAddresses();
    SetModifiedFlag(true);
    return true;
}

// ---- Sorting

int CBolvarDoc::GetTypeSortRank(int type) {
    // Relay panels first, then breaker and dimmer panels, then the control devices.
    static constexpr std::array<int, 10> kRank = {-1, -1, 18, 12, 10, 8, 6, 16, 14, -1};
    return (type >= 0 && type < static_cast<int>(kRank.size())) ? kRank[static_cast<std::size_t>(type)] : -1;
}

// Empty positions last; then by weight of the type; within a weight by address.
bool CBolvarDoc::CompareItemsByType(const CBusItemDoc* x, const CBusItemDoc* y) {
    if (!x || !y)
        return x && !y;
    const int rankX = GetTypeSortRank(x->m_nType);
    const int rankY = GetTypeSortRank(y->m_nType);
    if (rankX != rankY)
        return rankX > rankY;
    return x->m_nFirstAddress < y->m_nFirstAddress;
}

void CBolvarDoc::SortItems(int mode) {
    if (mode != 0)
        m_nSortMode = mode;
    m_apSorted = Layout();
    if (m_nSortMode == 2)
        std::sort(m_apSorted.begin() + kFirstBusAddress, m_apSorted.end(), CompareItemsByType);
}

// ---- LCP numbers

int CBolvarDoc::AssignFreeLcpNumber(CBusItemDoc* item) {
    if (!item)
        return -1;
    const auto free = std::find(m_abLcpUsed.begin(), m_abLcpUsed.end(), false);
    if (free == m_abLcpUsed.end())
        return -1;
    *free = true;
    item->m_nLcpIndex = static_cast<int>(free - m_abLcpUsed.begin());
    item->m_strName = item->GetDefaultName();
    return item->m_nLcpIndex + 1;
}
