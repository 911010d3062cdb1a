#pragma once

#include <QList>
#include <QStringList>
#include <QtGlobal>

class CBolvarDoc;
class CBusItemDoc;
class CContaktDoc;
class CDTCDoc;
class CModuleImage;
class CPhotoDoc;
class CRelayDoc;
class CSwitchDoc;

// Translations between device documents and the modules' memory images, run by the
// upload/download dialog while no transfer is under way. Each leaves the bytes it does not own
// as the image holds them, so an image read from the module keeps the module's own data.
class CImExConverters {
public:
    // The clock's schedule memory: 32 records of 64 bytes, words stored high byte first.
    static constexpr int kScheduleRecordSize = 64;
    // The largest dawn or dusk offset, in minutes, that the clock's 16-bit value holds.
    static constexpr int kMaxClockOffset = 2730;

    // Words 1..31 of every schedule record from the clock document; nothing unless both are
    // given and the image is the clock's.
    static void ScheduleDocToImage(const CDTCDoc* doc, CModuleImage* image);
    // Type, group, dates and every event of the 32 schedules from the image; names and
    // comments stay. Nothing unless both are given and the image is the clock's.
    static void ScheduleImageToDoc(CDTCDoc* doc, CModuleImage* image);
    // The month 0..11 of a day 1..366 of a year in which 29 February always counts; days
    // beyond either end fall in the nearer month.
    static int MonthOfDay(int day);

    // What ScheduleDocToImage cannot carry as the document has it, one line per setting.
    static QStringList ScheduleLosses(const CDTCDoc& doc);

    // ---- Relay boards, groups, switches, contact inputs and photocell cards ----
    // Each converter runs only on an image of its own kind that has the page it needs; the
    // group converters take every image handed to them and use only relay boards among them.

    // The document a list entry of that module kind at that address converts with: the
    // device covering the address, when it starts there and is of the kind's type (a relay
    // board takes a relay or a breaker panel; an interface card has nothing to convert). None
    // for any other kind or device, so that a
    // device pushed away from its module, or one of another type, is never converted.
    static CBusItemDoc* DocumentOfEntry(const CBolvarDoc& bus, int address, int kind);
    // After a download has added the modules' devices: the modules without their device at
    // their own address, one line each ("<ID#9> 6 Button Switch"); empty when all sit right.
    static QStringList MisplacedModules(const CBolvarDoc& bus, const QList<CModuleImage*>& images);
    // The document into the image, or the image into the document, by the document's type.
    static void DocToImage(const CBusItemDoc* doc, CModuleImage* image);
    static void ImageToDoc(CBusItemDoc* doc, CModuleImage* image);
    // A download's conversions of the images read, in the order that leaves LCP numbers
    // exact: the relay boards first, so that the other devices' references find the panels'
    // own numbers, then the other modules, then the groups; last the job's LCP numbers are
    // renumbered. Each image goes only into the document its entry takes (DocumentOfEntry).
    static void ReadImagesIntoJob(CBolvarDoc& bus, const QList<CModuleImage*>& images);
    // An upload's conversions: the groups into the relay boards, then every device.
    static void WriteJobIntoImages(const CBolvarDoc& bus, const QList<CModuleImage*>& images);

    // The load names of a relay or breaker panel into its boards' pages.
    static void RelayDocToImage(const CBusItemDoc* doc, CModuleImage* image);
    // The load names, and the LCP index with the default name that follows it.
    static void ImageToRelayDoc(CRelayDoc* doc, CModuleImage* image);
    // The job's 32 groups into the boards' group tables, each table replaced; and back.
    static void WriteGroupsToImages(const CBolvarDoc* doc, const QList<CModuleImage*>& images);
    static void ReadGroupsFromImages(CBolvarDoc* doc, const QList<CModuleImage*>& images);

    static void SwitchDocToImage(const CSwitchDoc* doc, CModuleImage* image);
    static void ContactDocToImage(const CContaktDoc* doc, CModuleImage* image);
    static void PhotocellDocToImage(const CPhotoDoc* doc, CModuleImage* image);
    static void ImageToSwitchDoc(CSwitchDoc* doc, CModuleImage* image);
    static void ImageToContactDoc(CContaktDoc* doc, CModuleImage* image);
    static void ImageToPhotocellDoc(CPhotoDoc* doc, CModuleImage* image);

    // What the images cannot hold of the groups (zone items) and of a switch, contact-input
    // device or photocell card (zone items, more than eight loads, a mix without on loads).
    static QStringList GroupLosses(const CBolvarDoc& doc);
    static QStringList DeviceLosses(const CBusItemDoc& doc);
};
