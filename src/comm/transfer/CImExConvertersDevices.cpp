// Which document a module's entry converts with, and the conversion of one device by its type.
#include "comm/transfer/CImExConverters.h"

#include "comm/transfer/CModuleImage.h"
#include "devices/clock/CDTCDoc.h"
#include "devices/contact/CContaktDoc.h"
#include "devices/photocell/CPhotoDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "devices/switch/CSwitchDoc.h"
#include "document/CBolvarDoc.h"

namespace {

// The values of m_nType that the conversions below tell apart.
enum EType {
    TypeClock = 1,
    TypeRelay = 2,
    TypeSwitch = 3,
    TypeContact = 4,
    TypePhotocell = 5,
    TypeInterface = 6,
    TypeBreaker = 7
};

// Decides whether a module found at an address can belong to the device the job has there. A relay
// board fits two types, a relay panel and a breaker panel; an unknown kind fits none.
bool KindTakesType(int kind, int type) {
    switch (kind) {
    case CModuleImage::KindRelayBoard:
        return type == TypeRelay || type == TypeBreaker;
    case CModuleImage::KindSwitch:
        return type == TypeSwitch;
    case CModuleImage::KindContakt:
        return type == TypeContact;
    case CModuleImage::KindLqc1:
    case CModuleImage::KindLqc3:
        return type == TypePhotocell;
    case CModuleImage::KindInterfaceCard:
        return type == TypeInterface;
    case CModuleImage::KindClock:
        return type == TypeClock;
    default:
        return false;
    }
}

} // namespace

// The module must sit at the device's first address. A device covering 5 to 8 is found for address
// 5, but address 6 gives null although it is covered.
CBusItemDoc* CImExConverters::DocumentOfEntry(const CBolvarDoc& bus, int address, int kind) {
    CBusItemDoc* doc = bus.GetItemCovering(address);
    return doc && doc->m_nFirstAddress == address && KindTakesType(kind, doc->m_nType) ? doc : nullptr;
}

// Lists the modules that ReadImagesIntoJob would pass over, because it looks up the document with
// the same DocumentOfEntry.
QStringList CImExConverters::MisplacedModules(const CBolvarDoc& bus, const QList<CModuleImage*>& images) {
    QStringList misplaced;
    for (const CModuleImage* image : images) {
        if (image && !DocumentOfEntry(bus, image->m_nAddress, image->GetKind()))
            misplaced << QStringLiteral("<ID#%1> %2")
                             .arg(image->m_nAddress)
                             .arg(CModuleImage::KindLabel(image->GetKind(), image->m_nOutputs));
    }
    return misplaced;
}

// Chooses by the stored type and then casts to the class. If the two disagree the cast gives null,
// which the switch, contact and photocell converters take as nothing to do.
void CImExConverters::DocToImage(const CBusItemDoc* doc, CModuleImage* image) {
    if (!doc)
        return;
    switch (doc->m_nType) {
    case TypeClock:
        ScheduleDocToImage(dynamic_cast<const CDTCDoc*>(doc), image);
        break;
    case TypeRelay:
    case TypeBreaker:
        // Passes the base class, since the load names are asked for through it; so a relay and a
        // breaker panel share this path.
        RelayDocToImage(doc, image);
        break;
    case TypeSwitch:
        SwitchDocToImage(dynamic_cast<const CSwitchDoc*>(doc), image);
        break;
    case TypeContact:
        ContactDocToImage(dynamic_cast<const CContaktDoc*>(doc), image);
        break;
    case TypePhotocell:
        PhotocellDocToImage(dynamic_cast<const CPhotoDoc*>(doc), image);
        break;
    default:
        break;
    }
}

// The counterpart of DocToImage. A null document is accepted, so callers can pass on the result of
// DocumentOfEntry untested.
void CImExConverters::ImageToDoc(CBusItemDoc* doc, CModuleImage* image) {
    if (!doc)
        return;
    switch (doc->m_nType) {
    case TypeClock:
        ScheduleImageToDoc(dynamic_cast<CDTCDoc*>(doc), image);
        break;
    case TypeRelay:
        ImageToRelayDoc(dynamic_cast<CRelayDoc*>(doc), image);
        break;
    case TypeSwitch:
        ImageToSwitchDoc(dynamic_cast<CSwitchDoc*>(doc), image);
        break;
    case TypeContact:
        ImageToContactDoc(dynamic_cast<CContaktDoc*>(doc), image);
        break;
    case TypePhotocell:
        ImageToPhotocellDoc(dynamic_cast<CPhotoDoc*>(doc), image);
        break;
    default:
        break;
    }
}

void CImExConverters::ReadImagesIntoJob(CBolvarDoc& bus, const QList<CModuleImage*>& images) {
    // Two passes over the images, relay boards first. They give the panels their index and load
    // names, so the panels are settled before the records of the other devices are resolved
    // through the job.
    for (const bool relayBoards : {true, false}) {
        for (CModuleImage* image : images) {
            if (image && (image->GetKind() == CModuleImage::KindRelayBoard) == relayBoards)
                ImageToDoc(DocumentOfEntry(bus, image->m_nAddress, image->GetKind()), image);
        }
    }
    // Groups are gathered from the relay images as a whole and not per device, so this is one call
    // after the loops.
    ReadGroupsFromImages(&bus, images);
    bus.AssignLcpNumbers(nullptr, 0);
}

void CImExConverters::WriteJobIntoImages(const CBolvarDoc& bus, const QList<CModuleImage*>& images) {
    // Group tables go into each relay image, also one whose address has no matching document; the
    // loop below converts just those modules that have one.
    WriteGroupsToImages(&bus, images);
    for (CModuleImage* image : images) {
        if (image)
            DocToImage(DocumentOfEntry(bus, image->m_nAddress, image->GetKind()), image);
    }
}
