// Switches, contact-input devices and photocell cards: one 16-byte record per button, input or
// trigger that names a group or lists up to eight relays, the item names and the device's
// name; a photocell card adds its triggers' parameters.
#include "comm/transfer/CImExConverters.h"

#include "comm/transfer/CListHelper.h"
#include "comm/transfer/CModuleImage.h"
#include "comm/transfer/ImageFields.h"
#include "devices/contact/CContaktDoc.h"
#include "devices/photocell/CPhotoDoc.h"
#include "devices/switch/CSwitchDoc.h"
#include "document/CBolvarDoc.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <type_traits>

namespace {

// Page 0: the records, the device's name and the names of the first twelve items.
constexpr int kRecordsAt = 16;
// The record area runs from 16 up to the device's name at 304, so (304 - 16) / 16 = 18 records
// would fit; a larger record count would run into the names.
constexpr int kRecordSize = 16;
constexpr int kDeviceNameAt = 304;
constexpr int kItemNamesAt = 320;
// An item past the twelfth has a record but no name field: the upload leaves its name out and the
// download keeps the name the document already has.
constexpr int kNamedItems = 12;
// Page 1 of a photocell card: 16 bytes of parameters per trigger.
constexpr int kParameterSize = 16;

// Eight pairs of two bytes fill a record. Byte 2k holds the relay's address, with 0 for an unused
// pair, and byte 2k + 1 holds the flags together with the relay bits.
constexpr int kPairs = 8;
constexpr int kMaxLoads = kPairs;
// Bit 7 of a record's first byte marks the group form. The same byte is the first pair's address
// in the load form, so that address has to stay below 128 to be read as a load.
constexpr quint8 kGroupForm = 0x80;
constexpr int kGroupMask = 31;
// A pair's flags beside its relay bits.
constexpr quint8 kFlagOn = 0x80;
constexpr quint8 kFlagMaintain = 0x40;
constexpr quint8 kFlagToggle = 0x20;

// Functions below the groups, as buttons and inputs number them; a photocell trigger's
// switch types are 0 on, 1 off and 2 maintain.
enum EMode { OnMode, OffMode, MixMode, Toggle, Maintain };
// The modes 5 to 36 stand for the 32 groups in order.
constexpr int kFirstGroupMode = 5;
constexpr int kLastGroupMode = 36;
constexpr int kTriggerMaintain = 2;

// The items of a device as the records see them; constant for the upload, writable for the
// download.
template <bool Const> struct TItems {
    using Int = std::conditional_t<Const, const int, int>;
    using Text = std::conditional_t<Const, const QString, QString>;
    // Tells the two numberings apart: function 2 is a mix for a button or an input but maintain
    // for a trigger, and the group functions start elsewhere.
    bool bPhotocell;
    int nRecords;
    const char* pszItem;
    // A reference into the document, as the spans are, so setting the count or a text here changes
    // the document itself. The view must not outlive the document it was made from.
    Int& nCount;
    std::span<Int> functions;
    std::span<Text> onLoads;
    std::span<Text> offLoads;
    std::span<Text> names;
};

// The constness of the document picks the view, so one set of functions serves both directions and
// an upload cannot write to its document.
template <typename Doc> using TItemsOf = TItems<std::is_const_v<Doc>>;

template <typename Doc> TItemsOf<Doc> SwitchItems(Doc& d) {
    return {false,         CSwitchDoc::kButtons, "button",        d.m_nButtonCount,
            d.m_nFunction, d.m_strOnLoads,       d.m_strOffLoads, d.m_strEngraving1};
}
template <typename Doc> TItemsOf<Doc> ContactItems(Doc& d) {
    return {false,          CContaktDoc::kInputs, "input",         d.m_nInputCount,
            d.m_nInputMode, d.m_strOnLoads,       d.m_strOffLoads, d.m_strInputName};
}
template <typename Doc> TItemsOf<Doc> PhotocellItems(Doc& d) {
    return {true,          CPhotoDoc::kTriggers, "trigger",       d.m_nTriggerCount,
            d.m_nFunction, d.m_strOnLoads,       d.m_strOffLoads, d.m_strTriggerName};
}

// The group 0..31 a function selects; -1 for a function that lists loads.
int GroupOf(bool photocell, int function) {
    if (photocell)
        return function >= CPhotoDoc::kFirstGroupFunction && function <= CPhotoDoc::kLastGroupFunction
                   ? function - CPhotoDoc::kFirstGroupFunction
                   : -1;
    // Mode 5 gives group 0 and mode 36 gives group 31.
    return function >= kFirstGroupMode && function <= kLastGroupMode
               ? (function - kFirstGroupMode) & kGroupMask
               : -1;
}

// How a function fills its pairs: the same flags in every pair, or a button's mix (the on
// loads flagged, then the off loads). A function with no load form writes nothing.
struct CPairForm {
    bool bWrites = false;
    bool bMix = false;
    quint8 byFlags = 0;
};

// Shared by WriteRecord and AddItemLosses, so that losses are reported for the functions whose
// loads are really written.
CPairForm PairFormOf(bool photocell, int function) {
    switch (function) {
    case OnMode:
        return {true, false, kFlagOn};
    case OffMode:
        return {true, false, 0};
    case MixMode:
        return photocell ? CPairForm{true, false, kFlagMaintain} : CPairForm{true, true, 0};
    case Toggle:
        return photocell ? CPairForm{} : CPairForm{true, false, kFlagToggle};
    case Maintain:
        return photocell ? CPairForm{} : CPairForm{true, false, kFlagMaintain};
    default:
        return {};
    }
}

// The function as the flags of a used pair k leave it.
int NextFunction(bool photocell, quint8 flags, int function, int k) {
    // The flags are tested by rank: maintain wins over toggle, and toggle over on. A pair with
    // none of them is an off pair.
    if (flags & kFlagMaintain)
        return photocell ? kTriggerMaintain : Maintain;
    if (flags & kFlagToggle)
        return photocell ? OnMode : Toggle;
    // An on pair after an off pair turns a button to mix. Any other function stays, so a mix or a
    // maintain found earlier is not lost.
    if (flags & kFlagOn)
        return function == OffMode ? (photocell ? OnMode : MixMode) : function;
    // The function starts as on, so an off pair in a later position means on pairs came before it.
    // The flags 0x80, 0x00 give on and then mix; a lone 0x00 in pair 0 falls through to off.
    if (function == OnMode && k >= 1)
        return photocell ? OnMode : MixMode;
    return function == MixMode ? MixMode : OffMode;
}

void WriteRecord(const TItems<true>& items, int i, const CBolvarDoc* bus, quint8* record) {
    // Clearing first removes what the image held before. A function with no load form leaves 16
    // zero bytes, which ReadRecord takes as on without loads.
    std::memset(record, 0, kRecordSize);
    const int function = items.functions[size_t(i)];
    // The group form goes first and needs one byte: group 5 is stored as 0x85 and the other 15
    // bytes stay zero.
    if (const int group = GroupOf(items.bPhotocell, function); group >= 0) {
        record[0] = quint8(kGroupForm + group);
        return;
    }
    const CPairForm form = PairFormOf(items.bPhotocell, function);
    if (!form.bWrites)
        return;
    CListHelper on;
    CListHelper off;
    on.ParseAddressList(items.onLoads[size_t(i)]);
    off.ParseAddressList(items.offLoads[size_t(i)]);
    int nextOn = 0;
    int nextOff = 0;
    // The loop ends at eight pairs, so further loads are left out; AddItemLosses tells the user
    // about them beforehand.
    for (int k = 0; k < kPairs; ++k) {
        quint8 flags = form.byFlags;
        quint16 reference = CListHelper::kNone;
        // Outside a button's mix the loads come from the on list whatever the function, so the
        // loads of an off function also stand there. ReadRecord puts them back into the same list.
        if (!form.bMix) {
            reference = on.GetAt(nextOn++);
        } else if (nextOn < on.GetCount()) {
            // In a mix the on loads take the first pairs and the off loads the rest. Two on and
            // three off loads give the flags 0x80, 0x80, 0, 0, 0.
            flags = kFlagOn;
            reference = on.GetAt(nextOn++);
        } else {
            reference = off.GetAt(nextOff++);
        }
        ImageFields::CRelayPair pair;
        // The flags are stored even when no relay is found for the pair. Its address byte then
        // stays 0, and by that zero ReadRecord passes the pair over.
        record[2 * k + 1] = flags;
        if (bus && ImageFields::PairOfReference(*bus, reference, pair)) {
            record[2 * k] = pair.byAddress;
            // The relay bits join the flags in one byte, so they are added to it and must not
            // replace it.
            record[2 * k + 1] |= pair.byRelay;
        }
    }
}

// Reads the pairs twice: the function must be known from the whole record before the loads can be
// sorted, since the first pair cannot show whether a mix follows.
void ReadRecord(const TItems<false>& items, int i, const CBolvarDoc* bus, const quint8* record) {
    QString& onLoads = items.onLoads[size_t(i)];
    QString& offLoads = items.offLoads[size_t(i)];
    // Both lists are emptied before the form is known, so an item that selects a group, or has no
    // loads, keeps no old ones.
    onLoads.clear();
    offLoads.clear();
    int& function = items.functions[size_t(i)];
    if (record[0] & kGroupForm) {
        function =
            (record[0] & kGroupMask) + (items.bPhotocell ? CPhotoDoc::kFirstGroupFunction : kFirstGroupMode);
        return;
    }
    // The starting value for NextFunction, and the result for a record without used pairs.
    function = OnMode;
    for (int k = 0; k < kPairs; ++k) {
        if (record[2 * k])
            function = NextFunction(items.bPhotocell, record[2 * k + 1], function, k);
    }
    CListHelper on;
    CListHelper off;
    for (int k = 0; k < kPairs; ++k) {
        const quint8 flags = record[2 * k + 1];
        quint16 reference = 0;
        // Without a bus document no reference can be worked out, so the function is still read but
        // the load lists stay empty.
        if (!record[2 * k] || !bus || !ImageFields::ReferenceOfPair(*bus, {record[2 * k], flags}, reference))
            continue;
        // A button's mix alone splits its loads by the on flag. With the flags 0x80, 0x80, 0x00
        // the first two loads go to the on list and the third to the off list.
        const bool toOff = !items.bPhotocell && function == MixMode && !(flags & kFlagOn);
        (toOff ? off : on).Add(reference);
    }
    if (!on.IsEmpty())
        on.FormatAddressList(onLoads);
    if (!off.IsEmpty())
        off.FormatAddressList(offLoads);
}

// The callers work out accepts before the call, so they test the document and the image for null
// themselves. The result is null for a refused image and whenever GetPage gives none.
quint8* FirstPage(CModuleImage* image, bool accepts) {
    return image && accepts ? image->GetPage(0) : nullptr;
}

void WriteItems(const TItems<true>& items, const CBusItemDoc& doc, CModuleImage& image, quint8* page) {
    const int count = items.nCount;
    // The item count travels in m_nOutputs and not in the page; ReadItems takes it from there.
    image.m_nOutputs = count;
    ImageFields::WriteName(page + kDeviceNameAt, doc.m_strName);
    for (int i = 0; i < std::min(count, kNamedItems); ++i)
        ImageFields::WriteName(page + kItemNamesAt + ImageFields::kNameLength * i, items.names[size_t(i)]);
    for (int i = 0; i < std::min(count, items.nRecords); ++i)
        WriteRecord(items, i, doc.GetBusDoc(), page + kRecordsAt + kRecordSize * i);
}

void ReadItems(const TItems<false>& items, CBusItemDoc& doc, const CModuleImage& image, const quint8* page) {
    // The count comes from the module, so it is brought into 0 to nRecords before it serves as a
    // limit for the document's arrays. The loops below rely on this.
    items.nCount = std::clamp(image.m_nOutputs, 0, items.nRecords);
    doc.m_strName = ImageFields::ReadName(page + kDeviceNameAt);
    for (int i = 0; i < std::min(items.nCount, kNamedItems); ++i)
        items.names[size_t(i)] = ImageFields::ReadName(page + kItemNamesAt + ImageFields::kNameLength * i);
    for (int i = 0; i < items.nCount; ++i)
        ReadRecord(items, i, doc.GetBusDoc(), page + kRecordsAt + kRecordSize * i);
}

bool IsSwitchImage(const CModuleImage* image) {
    return image && image->GetKind() == CModuleImage::KindSwitch;
}
bool IsContactImage(const CModuleImage* image) {
    return image && image->GetKind() == CModuleImage::KindContakt;
}
// The two photocell kinds share one page layout; they differ in the card type that
// ImageToPhotocellDoc sets.
bool IsPhotocellImage(const CModuleImage* image) {
    return image &&
           (image->GetKind() == CModuleImage::KindLqc1 || image->GetKind() == CModuleImage::KindLqc3);
}

// Low byte first: 300 is 0x012C and is stored as 0x2C, 0x01. Two bytes hold 0 to 65535.
void WriteWord(quint8* at, int value) {
    at[0] = quint8(value);
    at[1] = quint8(value >> 8);
}
int ReadWord(const quint8* at) {
    return at[0] | at[1] << 8;
}

// A trigger's parameters: level and off level, low byte first, the delay, then the input with
// the direction in bit 4.
constexpr int kDelayAt = 4;
constexpr int kInputAt = 5;
constexpr int kInputMask = 0x0F;
// Shares a byte with the input number: input 3 with the direction set is stored as 0x13.
constexpr int kDirectionBit = 0x10;

void WriteParameters(const CPhotoDoc& doc, quint8* page) {
    // The count is held to kTriggers because it indexes the document's parameter arrays.
    for (int i = 0; i < std::min(doc.m_nTriggerCount, CPhotoDoc::kTriggers); ++i) {
        quint8* at = page + kParameterSize * i;
        const auto t = size_t(i);
        WriteWord(at, doc.m_nLevel[t]);
        WriteWord(at + 2, doc.m_nOffLevel[t]);
        // One byte, so a delay of 0 to 255 comes back unchanged.
        at[kDelayAt] = quint8(doc.m_nDelay[t]);
        at[kInputAt] = quint8((doc.m_nInput[t] & kInputMask) | (doc.m_nDirection[t] ? kDirectionBit : 0));
    }
}

void ReadParameters(CPhotoDoc& doc, const quint8* page) {
    // Uses the trigger count that ReadItems has just set, so it must run after it.
    for (int i = 0; i < std::min(doc.m_nTriggerCount, CPhotoDoc::kTriggers); ++i) {
        const quint8* at = page + kParameterSize * i;
        const auto t = size_t(i);
        doc.m_nLevel[t] = ReadWord(at);
        doc.m_nOffLevel[t] = ReadWord(at + 2);
        doc.m_nDelay[t] = at[kDelayAt];
        doc.m_nInput[t] = at[kInputAt] & kInputMask;
        doc.m_nDirection[t] = at[kInputAt] & kDirectionBit ? 1 : 0;
    }
}

// Goes through the items as WriteRecord would and adds a line for each thing the record cannot
// hold. It changes neither the document nor an image.
void AddItemLosses(const TItems<true>& items, const CBusItemDoc& doc, QStringList& losses) {
    const CBolvarDoc* bus = doc.GetBusDoc();
    const QString device =
        bus ? QStringLiteral("%1 %2").arg(doc.m_strName, bus->FormatItemId(doc.m_nFirstAddress))
            : doc.m_strName;
    for (int i = 0; i < std::min(items.nCount, items.nRecords); ++i) {
        const CPairForm form = PairFormOf(items.bPhotocell, items.functions[size_t(i)]);
        // Keeps the precedence of WriteRecord, where a group selection wins over a load form: an
        // item that names a group has no load list to lose.
        if (!form.bWrites || GroupOf(items.bPhotocell, items.functions[size_t(i)]) >= 0)
            continue;
        CListHelper on;
        CListHelper off;
        on.ParseAddressList(items.onLoads[size_t(i)]);
        // The off list counts in a mix alone, because the other forms do not write it.
        if (form.bMix)
            off.ParseAddressList(items.offLoads[size_t(i)]);
        const QString item =
            QStringLiteral("%1, %2 %3: ").arg(device, QLatin1String(items.pszItem)).arg(i + 1);
        if (on.HoldsZoneItem() || off.HoldsZoneItem())
            losses << item + QStringLiteral("zone items (the module cannot name zones)");
        // A mix with five on and six off loads makes 11: the five on loads and the first three off
        // loads are stored.
        if (const int loads = on.GetCount() + off.GetCount(); loads > kMaxLoads)
            losses << item + QStringLiteral("%1 loads (the module holds the first eight)").arg(loads);
        // With off loads alone no pair carries the on flag, so NextFunction goes to off at the
        // first pair and stays there.
        if (form.bMix && on.IsEmpty() && !off.IsEmpty())
            losses << item + QStringLiteral("\"Mix Mode\" without on loads (it reads back as \"Off Mode\")");
    }
}

} // namespace

void CImExConverters::SwitchDocToImage(const CSwitchDoc* doc, CModuleImage* image) {
    if (quint8* page = FirstPage(image, doc && IsSwitchImage(image)))
        WriteItems(SwitchItems(*doc), *doc, *image, page);
}

void CImExConverters::ContactDocToImage(const CContaktDoc* doc, CModuleImage* image) {
    if (quint8* page = FirstPage(image, doc && IsContactImage(image)))
        WriteItems(ContactItems(*doc), *doc, *image, page);
}

void CImExConverters::PhotocellDocToImage(const CPhotoDoc* doc, CModuleImage* image) {
    quint8* page = FirstPage(image, doc && IsPhotocellImage(image));
    if (!page)
        return;
    WriteItems(PhotocellItems(*doc), *doc, *image, page);
    // The parameters are optional: if the image has no second page, the records and names are
    // still written.
    if (quint8* parameters = image->GetPage(1))
        WriteParameters(*doc, parameters);
}

void CImExConverters::ImageToSwitchDoc(CSwitchDoc* doc, CModuleImage* image) {
    if (const quint8* page = FirstPage(image, doc && IsSwitchImage(image)))
        ReadItems(SwitchItems(*doc), *doc, *image, page);
}

void CImExConverters::ImageToContactDoc(CContaktDoc* doc, CModuleImage* image) {
    if (const quint8* page = FirstPage(image, doc && IsContactImage(image)))
        ReadItems(ContactItems(*doc), *doc, *image, page);
}

void CImExConverters::ImageToPhotocellDoc(CPhotoDoc* doc, CModuleImage* image) {
    const quint8* page = FirstPage(image, doc && IsPhotocellImage(image));
    if (!page)
        return;
    // A one-photocell module is card type 0; a three-photocell one keeps a type of three
    // photocells the job gives it, and is the current card otherwise.
    if (image->GetKind() == CModuleImage::KindLqc1)
        doc->m_nCardType = CPhotoDoc::CardLqc1;
    else if (doc->m_nCardType == CPhotoDoc::CardLqc1)
        doc->m_nCardType = CPhotoDoc::CardLqc3;
    // Must come before ReadParameters, which reads as many triggers as this call has counted.
    ReadItems(PhotocellItems(*doc), *doc, *image, page);
    if (const quint8* parameters = image->GetPage(1))
        ReadParameters(*doc, parameters);
}

// Picks the view by the document's class. A device of another class gives an empty list.
QStringList CImExConverters::DeviceLosses(const CBusItemDoc& doc) {
    QStringList losses;
    if (const auto* s = dynamic_cast<const CSwitchDoc*>(&doc))
        AddItemLosses(SwitchItems(*s), doc, losses);
    else if (const auto* c = dynamic_cast<const CContaktDoc*>(&doc))
        AddItemLosses(ContactItems(*c), doc, losses);
    else if (const auto* p = dynamic_cast<const CPhotoDoc*>(&doc))
        AddItemLosses(PhotocellItems(*p), doc, losses);
    return losses;
}
