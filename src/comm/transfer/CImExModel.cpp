/*
 * Matches the job's devices with the modules found on the bus and keeps the list of transfers the
 * user can choose from. BuildDocMap and BuildBusMap each fill a map with one word per address, in
 * the same coding, so that equal words mean the same module. BuildList compares the two maps for
 * the current direction and packs each result into one 32-bit entry. Both maps must therefore be
 * built, and the direction set, before the list is. Ticking changes a bit in the entries, and
 * NextCheckedEntry then hands out the ticked ones one after another through a cursor.
 */
#include "comm/transfer/CImExModel.h"

#include "comm/transfer/CModuleImage.h"
#include "devices/breaker/CBreakerDoc.h"
#include "devices/clock/CDTCDoc.h"
#include "devices/contact/CContaktDoc.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/interface/CInterfaceDoc.h"
#include "devices/photocell/CPhotoDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "devices/switch/CSwitchDoc.h"
#include "document/CBolvarDoc.h"
#include "document/CDeviceClass.h"

namespace {

// Contact inputs and photocells are entered with a fixed count instead of the document's own, so
// the number of items in use does not make the words differ.
constexpr int kContactInputs = 14;
constexpr int kPhotocellTriggers = 14;
constexpr int kOutputsPerAddress = 8;

// Kind in the high byte, count in the low byte: kind 3 with 10 outputs is 0x030A. A count above
// 255 loses its upper bits.
quint16 Word(int kind, int count) {
    return quint16(kind << 8 | (count & 0xFF));
}

bool IsModuleWord(quint16 word) {
    return word != CImExModel::kNothing && word != CImExModel::kFurther;
}

} // namespace

// The word a device should show on the bus. Kind and count must both agree with the found module,
// or Listed treats the address as a mismatch.
quint16 CImExModel::DocWordOf(const CBusItemDoc& item) {
    const int type = item.m_nType;
    if (const auto* relay = dynamic_cast<const CRelayDoc*>(&item); relay && type == CRelayDoc::Class.nType)
        // The bus reports a panel by its relays, not by its boards.
        return Word(CModuleImage::KindRelayBoard, relay->m_nRelayCount);
    // Counts eight outputs per address: a breaker panel with two addresses is entered with 16.
    if (type == CBreakerDoc::Class.nType)
        return Word(CModuleImage::KindRelayBoard, item.m_nAddressCount * kOutputsPerAddress);
    if (const auto* button = dynamic_cast<const CSwitchDoc*>(&item);
        button && type == CSwitchDoc::Class.nType)
        return Word(CModuleImage::KindSwitch, button->m_nButtonCount);
    if (type == CContaktDoc::Class.nType)
        return Word(CModuleImage::KindContakt, kContactInputs);
    if (const auto* cell = dynamic_cast<const CPhotoDoc*>(&item); cell && type == CPhotoDoc::Class.nType) {
        const bool lqc1 = cell->m_nCardType == CPhotoDoc::CardLqc1;
        return Word(lqc1 ? CModuleImage::KindLqc1 : CModuleImage::KindLqc3, kPhotocellTriggers);
    }
    if (type == CInterfaceDoc::Class.nType)
        return Word(CModuleImage::KindInterfaceCard, item.m_nAddressCount);
    if (type == CDimmerDoc::Class.nType)
        return Word(CModuleImage::KindDimmerBoard, item.m_nAddressCount * kOutputsPerAddress);
    // A type without a module word is left as an empty address. The clock gets its word in
    // BuildDocMap.
    return kNothing;
}

void CImExModel::BuildDocMap(const CBolvarDoc* doc) {
    // Without a document the earlier map stays as it was.
    if (!doc)
        return;
    m_wDocMap.fill(kNothing);
    const CBusItemDoc* clock = doc->GetItem(0);
    if (clock && clock->m_nType == CDTCDoc::Class.nType)
        m_wDocMap[0] = kClockWord;
    for (int a = 1; a < kAddresses;) {
        const CBusItemDoc* item = doc->GetItem(a);
        if (!item) {
            ++a;
            continue;
        }
        m_wDocMap[size_t(a)] = DocWordOf(*item);
        // At least one address is taken, so a count of 0 cannot stop the loop, and the end is cut
        // at the map's size. An item at 5 with three addresses puts its word at 5, kFurther at 6
        // and 7, and goes on at 8.
        const int end = std::min(a + std::max(item->m_nAddressCount, 1), kAddresses);
        for (int f = a + 1; f < end; ++f)
            m_wDocMap[size_t(f)] = kFurther;
        a = end;
    }
}

// Asks moduleAt just for the addresses where a module could start, as those covered by a found
// module are skipped. A kind of 0 means nothing is there.
void CImExModel::BuildBusMap(const std::function<CModuleInfo(int address)>& moduleAt) {
    m_wBusMap.fill(kNothing);
    // The clock is taken as present without asking, so address 0 matches whenever the job has a
    // clock there.
    m_wBusMap[0] = kClockWord;
    for (int a = 1; a < kAddresses;) {
        const CModuleInfo module = moduleAt(a);
        if (module.nKind == 0) {
            ++a;
            continue;
        }
        m_wBusMap[size_t(a)] = Word(module.nKind, module.nCount);
        // The width follows from the outputs: 24 of them cover three addresses, while a module
        // with fewer than eight still covers one.
        const int end = std::min(a + std::max(module.nCount / kOutputsPerAddress, 1), kAddresses);
        for (int f = a + 1; f < end; ++f)
            m_wBusMap[size_t(f)] = kFurther;
        a = end;
    }
}

// Returns whether the address gets a line, and sets its state and word. The outputs have a meaning
// only when it returns true.
bool CImExModel::Listed(int a, int& state, quint16& word) const {
    const quint16 d = m_wDocMap[size_t(a)];
    const quint16 b = m_wBusMap[size_t(a)];
    // The line shows the side the data comes from: the job for an upload, the bus for a download.
    word = IsWriting() ? d : b;
    if (b == d) {
        if (!IsModuleWord(b))
            return false;
        // An interface card holds nothing to write: an upload passes it by.
        const bool card = (d >> 8) == CModuleImage::KindInterfaceCard;
        state = IsWriting() && card ? EntryNoTarget : EntryTransfer;
        return true;
    }
    if (IsWriting()) {
        // The job's device has no equal module on the bus, so it is listed if it is one but cannot
        // be sent.
        state = EntryNoTarget;
        return IsModuleWord(d);
    }
    // A module can be read where the job has nothing at all. Where the job has something
    // different, it is shown but not offered.
    state = d == kNothing ? EntryTransfer : EntryOther;
    return IsModuleWord(b);
}

void CImExModel::BuildList() {
    m_entries.clear();
    for (int a = 0; a < kAddresses; ++a) {
        int state = 0;
        quint16 word = 0;
        if (!Listed(a, state, word))
            continue;
        // State from bit 24, address in bits 16 to 23, word in the low 16 bits: state 1, address 5
        // and word 0x030A would give 0x0105030A. The two flags added below need bits that none of
        // these use.
        quint32 entry = quint32(state) << 24 | quint32(a) << 16 | word;
        if (IsWriting())
            entry |= kWriteMode;
        // What can be transferred starts out ticked.
        if (state == EntryTransfer)
            entry |= kChecked;
        m_entries.append(entry);
    }
}

bool CImExModel::ToggleEntry(int index) {
    // Refuses an index outside the list and an entry that cannot be transferred, so the tick bit
    // stays unset on those.
    if (index < 0 || index >= EntryCount() || EntryStateOf(m_entries[index]) != EntryTransfer)
        return false;
    m_entries[index] ^= kChecked;
    return true;
}

void CImExModel::SetChecked(int index, bool checked) {
    // An index outside the list reads as 0, and ToggleEntry then refuses it, so no test is needed
    // here.
    if (checked != IsChecked(m_entries.value(index, 0)))
        ToggleEntry(index);
}

QList<int> CImExModel::CheckedAddresses() const {
    QList<int> addresses;
    for (quint32 entry : m_entries)
        if (EntryStateOf(entry) == EntryTransfer && IsChecked(entry))
            addresses.append(EntryAddress(entry));
    return addresses;
}

qint64 CImExModel::NextCheckedEntry() {
    // Continues where the last call stopped; a negative cursor starts at 0. Once the end is
    // reached, further calls return -1 until the cursor is set back.
    for (m_nCursor = std::max(m_nCursor, 0); m_nCursor < EntryCount(); ++m_nCursor) {
        const quint32 entry = m_entries[m_nCursor];
        if (EntryStateOf(entry) != EntryTransfer || !IsChecked(entry))
            continue;
        // The selection stays on the entry handed out while the cursor moves past it, so the next
        // call does not return the same one.
        m_nSelection = m_nCursor++;
        return ModuleKey(EntryAddress(entry));
    }
    return -1;
}

CImExModel::EScanNotice CImExModel::ClassifyScanNotice(int address) {
    // Tested first, or the range check below would claim this value.
    if (address == 0xFF)
        return ScanFailed;
    return address >= kAddresses ? ScanThrough : ScanAt;
}
