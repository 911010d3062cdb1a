#pragma once

#include <QStringList>
#include <QtGlobal>

class CBusItemDoc;
class CDTCDoc;
class CModuleImage;

// Translations between device documents and the modules' memory images, run by the
// upload/download dialog while no transfer is under way. Each leaves the bytes it does not own
// as the image holds them, so an image read from the module keeps the module's own data.
class CImExConverters {
public:
    // The clock's schedule memory: 32 records of 64 bytes, words stored high byte first.
    static constexpr int kScheduleRecordSize = 64;
    // The largest dawn or dusk offset, in minutes, that the clock's 16-bit value holds.
    static constexpr int kMaxClockOffset = 2730;

    // The converter of the image's kind, from the device document covering its address to the
    // image before an upload, and back after a download; a kind without one is left alone.
    static void DocToImage(const CBusItemDoc* doc, CModuleImage* image);
    static void ImageToDoc(CBusItemDoc* doc, CModuleImage* image);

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
};
