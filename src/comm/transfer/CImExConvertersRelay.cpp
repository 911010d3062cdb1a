// The relay boards: load names and the group tables through which a panel takes part in the
// job's 32 groups.
#include "comm/transfer/CImExConverters.h"

#include "comm/transfer/CListHelper.h"
#include "comm/transfer/CModuleImage.h"
#include "comm/transfer/ImageFields.h"
#include "devices/groups/CGroup.h"
#include "devices/relay/CRelayDoc.h"
#include "document/CBolvarDoc.h"

namespace {

// One page describes one board, so relay j of page p is the panel's relay p * 8 + j, counted from
// 0.
constexpr int kRelaysPerBoard = 8;

// A board page: the mode, member and on bytes of group g, and the name fields of its relays.
constexpr int kModeAt = 96;
// The mode, member and on tables have one byte per group. In the member and on bytes, bit k stands
// for relay k of the board.
constexpr int kMemberAt = 256;
constexpr int kOnAt = 320;
constexpr int kFirstNamesAt = 160;
// The name fields are split: the first six lie between 160 and the member table at 256, which
// leaves at most 16 bytes each, and the last two start at 480.
constexpr int kFirstNames = 6;
constexpr int kLastNamesAt = 480;

// A group mode: the board takes part, maintained, off-sweep, no automatic on.
constexpr quint8 kTakesPart = 0x80;
constexpr quint8 kMaintained = 0x08;
constexpr quint8 kOffSweep = 0x01;
constexpr quint8 kNoAutoOn = 0x02;

// The numbering of a group's type. It differs from the function numbering of buttons and inputs,
// where Maintain has another value, so the two must not be mixed.
enum EGroupType { Maintain, MntnTimer, MntnOffsweep, MomentaryOn, MomentaryOff, MomentaryMix };

int NameOffset(int j) {
    return j < kFirstNames ? kFirstNamesAt + ImageFields::kNameLength * j
                           : kLastNamesAt + ImageFields::kNameLength * (j - kFirstNames);
}

// Wider than the test in the load name converters: a relay-like module takes part in groups, but
// its names are not converted.
bool IsRelayImage(const CModuleImage* image) {
    return image && (image->GetKind() == CModuleImage::KindRelayBoard ||
                     image->GetKind() == CModuleImage::KindRelayLike);
}

// The pages of a relay image, as far as its buffer holds them.
template <typename Visit> void ForEachPage(CModuleImage& image, Visit visit) {
    for (int p = 0; p < image.m_nPages; ++p) {
        // The walk stops at the first page the buffer lacks, so a page count larger than the
        // buffer does no harm.
        quint8* page = image.GetPage(p);
        if (!page)
            break;
        visit(p, page);
    }
}

quint16 ReferenceOf(int panelByte, int p, int k) {
    // Panel number in the high byte, relay number from 1 in the low byte: panel 2, page 1, bit 2
    // gives relay 1 * 8 + 2 + 1 = 11, so 0x020B.
    return quint16((panelByte & 0xFF) << 8 | ((p * kRelaysPerBoard + k + 1) & 0xFF));
}

quint8 ModeOf(const CGroup& group) {
    // A maintained group with automatic on gives 0x88; an off-sweep group without it gives 0x8B.
    // Maintain and MntnTimer share one byte, so the timer type reads back as Maintain. The
    // momentary types add no bits of their own; the on byte tells them apart.
    quint8 mode = kTakesPart;
    if (group.m_nType == Maintain || group.m_nType == MntnTimer)
        mode |= kMaintained;
    else if (group.m_nType == MntnOffsweep)
        mode |= kMaintained | kOffSweep;
    return group.m_bAutoOn ? mode : quint8(mode | kNoAutoOn);
}

// A relay in either list belongs to the group; whether the group switches it on follows the type.
bool SwitchesOn(const CGroup& group, bool inOnList) {
    // An off group switches nothing on and a mix follows its on list. For the other types each
    // member is switched on, even one that stands in the off list.
    if (group.m_nType == MomentaryOff)
        return false;
    return group.m_nType != MomentaryMix || inOnList;
}

// The group's table on one page, replaced as a whole: a page that none of its relays
// belongs to takes no part.
void WriteGroup(int g, const CGroup& group, const CListHelper& on, const CListHelper& off, int lcpNumber,
                int p, quint8* page) {
    quint8 member = 0;
    quint8 switchedOn = 0;
    for (int k = 0; k < kRelaysPerBoard; ++k) {
        const quint16 reference = ReferenceOf(lcpNumber, p, k);
        const bool inOn = on.Find(reference) != CListHelper::kNone;
        // A relay in neither list is no member. One that stands in both counts as being in the on
        // list.
        if (!inOn && off.Find(reference) == CListHelper::kNone)
            continue;
        member |= quint8(1 << k);
        if (SwitchesOn(group, inOn))
            switchedOn |= quint8(1 << k);
    }
    // The three bytes are written even when no relay belongs, so a membership the image held
    // before is wiped out. Relays 1 and 3 of a board give the member byte 0x05.
    page[kMemberAt + g] = member;
    page[kOnAt + g] = switchedOn;
    page[kModeAt + g] = member ? ModeOf(group) : 0;
}

// Collects one group across the pages of the relay images. The initial values are what a group
// gets when no board takes part in it.
struct CReadGroup {
    CListHelper on;
    CListHelper off;
    int nType = Maintain;
    int bAutoOn = 1;
};

void ReadGroupPage(int g, int p, const CModuleImage& image, const quint8* page, CReadGroup& read) {
    for (int k = 0; k < kRelaysPerBoard; ++k) {
        if (!(page[kMemberAt + g] >> k & 1))
            continue;
        (page[kOnAt + g] >> k & 1 ? read.on : read.off).Add(ReferenceOf(image.m_byLcpIndex, p, k));
    }
    // The mode is read per page but kept per group: one page without automatic on clears it for
    // the whole group, and no later page sets it again.
    const quint8 mode = page[kModeAt + g];
    if (!(mode & kTakesPart))
        return;
    if (!(mode & kMaintained)) {
        // The mode byte cannot tell the momentary types apart, so this is provisional: StoreGroup
        // decides between on, off and mix from the two lists.
        read.nType = MomentaryOn;
        return;
    }
    if (mode & kOffSweep)
        read.nType = MntnOffsweep;
    if (mode & kNoAutoOn)
        read.bAutoOn = 0;
}

void StoreGroup(CReadGroup& read, CGroup& group) {
    group.m_bAutoOn = read.bAutoOn;
    // Members with and without the on bit can only be a mix, whatever the mode bytes said.
    if (!read.on.IsEmpty() && !read.off.IsEmpty()) {
        group.m_nType = MomentaryMix;
        read.on.FormatAddressList(group.m_strOnLoads);
        read.off.FormatAddressList(group.m_strOffLoads);
    } else if (read.nType == MomentaryOn && read.on.IsEmpty() && !read.off.IsEmpty()) {
        group.m_nType = MomentaryOff;
        // The loads of an off group belong in its on list. SwitchesOn keeps them off by the type,
        // not by the list.
        read.off.FormatAddressList(group.m_strOnLoads);
    } else {
        // At most one list is filled here, and its relays become the group's loads.
        group.m_nType = read.nType;
        (read.on.IsEmpty() ? read.off : read.on).FormatAddressList(group.m_strOnLoads);
    }
}

bool NamesAZone(const QString& loads) {
    CListHelper set;
    set.ParseAddressList(loads);
    return set.HoldsZoneItem();
}

} // namespace

void CImExConverters::RelayDocToImage(const CBusItemDoc* doc, CModuleImage* image) {
    if (!doc || !image || image->GetKind() != CModuleImage::KindRelayBoard)
        return;
    ForEachPage(*image, [doc](int p, quint8* page) {
        for (int j = 0; j < kRelaysPerBoard; ++j) {
            QString name;
            // GetLoadName is given an index from 0 within the panel: page 1, relay 2 is index 10.
            doc->GetLoadName(false, p * kRelaysPerBoard + j, name);
            ImageFields::WriteName(page + NameOffset(j), name);
        }
    });
}

void CImExConverters::ImageToRelayDoc(CRelayDoc* doc, CModuleImage* image) {
    if (!doc || !image || image->GetKind() != CModuleImage::KindRelayBoard)
        return;
    ForEachPage(*image, [doc](int p, quint8* page) {
        // The second condition guards the document's name array, since the image may have more
        // pages than the document has relays for.
        for (int j = 0; j < kRelaysPerBoard && p * kRelaysPerBoard + j < CRelayDoc::kMaxRelays; ++j)
            doc->m_astrLoadName[size_t(p * kRelaysPerBoard + j)] =
                ImageFields::ReadName(page + NameOffset(j));
    });
    // The index goes in before the default name is asked for. That name replaces the one the job
    // had, because no panel name is read from the pages.
    doc->m_nLcpIndex = image->m_byLcpIndex;
    doc->m_strName = doc->GetDefaultName();
}

// Parses a group's lists once and then lays them over each page of each relay image. A group
// without loads is written as well, which clears its entries.
void CImExConverters::WriteGroupsToImages(const CBolvarDoc* doc, const QList<CModuleImage*>& images) {
    if (!doc)
        return;
    for (int g = 0; g < CBolvarDoc::kGroupCount; ++g) {
        const CGroup& group = *doc->GetGroup(g);
        CListHelper on;
        CListHelper off;
        on.ParseAddressList(group.m_strOnLoads);
        off.ParseAddressList(group.m_strOffLoads);
        for (CModuleImage* image : images) {
            if (!IsRelayImage(image))
                continue;
            const int lcpNumber = image->m_byLcpIndex + 1;
            ForEachPage(*image,
                        [&](int p, quint8* page) { WriteGroup(g, group, on, off, lcpNumber, p, page); });
        }
    }
}

void CImExConverters::ReadGroupsFromImages(CBolvarDoc* doc, const QList<CModuleImage*>& images) {
    if (!doc)
        return;
    for (int g = 0; g < CBolvarDoc::kGroupCount; ++g) {
        // One collector for all images, as a group's relays may be spread over several panels.
        // StoreGroup must wait for the last image, because the type depends on the complete lists.
        CReadGroup read;
        for (CModuleImage* image : images) {
            if (IsRelayImage(image))
                ForEachPage(*image, [&](int p, quint8* page) { ReadGroupPage(g, p, *image, page, read); });
        }
        StoreGroup(read, *doc->GetGroup(g));
    }
}

QStringList CImExConverters::GroupLosses(const CBolvarDoc& doc) {
    QStringList losses;
    for (int g = 0; g < CBolvarDoc::kGroupCount; ++g) {
        const CGroup& group = *doc.GetGroup(g);
        if (NamesAZone(group.m_strOnLoads) || NamesAZone(group.m_strOffLoads))
            losses
                << QStringLiteral("%1: zone items (the relay boards cannot name zones)").arg(group.m_strName);
    }
    return losses;
}
