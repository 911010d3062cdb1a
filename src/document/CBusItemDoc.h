#pragma once

#include <QString>

#include <memory>

class CBolvarDoc;
class CDxfFile;
class CJobArchive;
class CPrintDC;
class CPrintInfo;
class QPoint;
struct CDeviceClass;
struct CDxfRect;

// The base of every device document: the common head of a device on the bus, the
// operations every device class fills in, and the common part of its BUSITEM record.
// The bus document owns every device document; a pointer to one is valid only until the next
// Undo, Redo, New, Open, Delete or Paste of the job.
class CBusItemDoc {
public:
    explicit CBusItemDoc(CBolvarDoc* bus);
    virtual ~CBusItemDoc() = default;

    CBusItemDoc(const CBusItemDoc&) = delete;
    CBusItemDoc& operator=(const CBusItemDoc&) = delete;

    virtual const CDeviceClass& GetDeviceClass() const = 0;

    void BindToBus(CBolvarDoc* bus) { m_pBusDoc = bus; }
    CBolvarDoc* GetBusDoc() const { return m_pBusDoc; }

    // Address tests used by the bus document's placement.
    // Counted in 64 bits: no address or count makes it overflow.
    bool FitsAt(int a) const {
        return a >= m_nLowestAddress && qint64(a) + m_nAddressCount - 1 <= m_nHighestAddress;
    }
    bool IsAddressLimited() const {
        return m_bAddressLimited && m_nFirstAddress >= m_nLowestAddress &&
               m_nFirstAddress <= m_nHighestAddress;
    }
    int GetMaxAddress() const { return m_nHighestAddress; }

    // A device's modified flag is the job's.
    bool IsModified() const;
    void SetModifiedFlag(bool modified = true);

    virtual QString GetPartNumber() const;
    // "LCP %u" for a device with an LCP number, else its name: the panel label of load lists.
    virtual QString GetDefaultName() const;
    // A load name of the first or second list; an index outside the device's range leaves
    // the text as it was.
    virtual void GetLoadName(bool secondList, int index, QString& text) const;
    virtual void ResetToModelDefaults(int reason);
    // A new object of the device's class, built without a bus document, then CopyFrom.
    virtual std::unique_ptr<CBusItemDoc> Clone(bool all) const;
    // With all set, the common head as well; device classes copy their own fields always.
    virtual bool CopyFrom(const CBusItemDoc* source, bool all);
    virtual int PreparePrintPages();
    virtual int GetPageCount() const;
    // The device's schedule table with its top left corner at position; position moves down
    // past what was written. FALSE when a writer failed.
    virtual bool WriteDxfSchedule(CDxfFile& file, QPoint& position);
    // FALSE when the device has no riser block; else its extent relative to the block's
    // origin, where the bus line attaches.
    virtual bool GetDxfExtent(CDxfRect& extent) const;
    // The riser block with its origin at (x, y).
    virtual bool DrawDxf(CDxfFile& file, int x, int y);
    // Draws the device's page info.m_nCurPage (between its first and last page) from the
    // current position, which the job printout puts at the page origin.
    virtual void PrintSchedule(CPrintDC& dc, CPrintInfo& info);

    // The device's BUSITEM record. Storing writes the common head, the device's own fields
    // and the record end; loading reads everything after the head codes 12 and 13, which the
    // factory has consumed, up to the record end.
    virtual void Serialize(CJobArchive& ar);

    // The job file's record operations, as device readers and writers call them.
    static int ReadField(CJobArchive& ar, QString& value, int endCode);
    static bool SkipTo(CJobArchive& ar, int code);
    static void WriteLine(CJobArchive& ar, QStringView text);
    static void WriteUInt(CJobArchive& ar, quint32 value, QStringView prefix = {});

    // DXF entities in hundredths of a drawing unit, y up, each record numbered with the next
    // handle of the job's counter. Each answers FALSE as soon as a write fails; what was
    // written stays, and the handles taken are not given back.
    bool DxfLine(CDxfFile& file, int x1, int y1, int x2, int y2, int layer);
    bool DxfRectangle(CDxfFile& file, int x1, int y1, int x2, int y2, int layer);
    bool DxfTriangle(CDxfFile& file, int x1, int y1, int x2, int y2, int x3, int y3, int layer);
    bool DxfCircle(CDxfFile& file, int cx, int cy, int radius, int layer);
    // A heavy straight line of the given width: POLYLINE, two VERTEX and SEQEND.
    bool DxfPolyline(CDxfFile& file, int x1, int y1, int x2, int y2, int width, int layer);
    // Attachment 0..8 in the DXF order (0 top left ... 8 bottom right); line breaks become
    // paragraph codes.
    bool DxfMText(CDxfFile& file, int x, int y, int width, const QString& text, int attachment, int height,
                  int layer);
    // A one-line text centred at (right, top) of the frame, which is in thousandths; the
    // frame's height is the text height.
    bool DxfText(CDxfFile& file, const CDxfRect& frame, double widthFactor, int layer, const QString& text,
                 const QString& style);
    // Justification 0 left, 1 centred, 2 right at (x, y).
    bool DxfAlignedText(CDxfFile& file, int x, int y, const QString& text, int justification, int height,
                        int layer);
    // The heading symbol of a schedule: a circle, a long rule and the label above it.
    bool DxfTerminal(CDxfFile& file, int x, int y, const QString& text, int layer);
    // The size an MTEXT text will take, in hundredths: 9 per character of its longest line in
    // the low 16 bits, 12 per line in the high 16 bits, each at most 0xFFFF; 0 for no text.
    static quint32 GetDxfTextExtent(QStringView text);
    static int DxfTextWidth(quint32 extent) { return static_cast<int>(extent & 0xFFFF); }
    static int DxfTextHeight(quint32 extent) { return static_cast<int>(extent >> 16); }

    QString m_strName;
    int m_nType = 0;
    int m_nAddressCount = 1;
    int m_nFirstAddress = 0;
    QString m_strLocation;
    QString m_strFloor;
    bool m_bLoaded = false;
    int m_nLcpIndex = -1;
    int m_nFirstPage = 1;
    int m_nLastPage = 1;
    int m_nLowestAddress = 1;
    int m_nHighestAddress = 127;
    bool m_bAddressLimited = false;

protected:
    // Storing: the device's own fields and blocks between the head and the record end.
    virtual void WriteRecordFields(CJobArchive& ar);
    // Loading: reads the record's fields up to its end pair, giving each to ReadRecordField;
    // codes nobody knows are passed over. Returns and records the loaded flag.
    bool ReadRecord(CJobArchive& ar);
    // The end code handed to ReadField: 3, or 8 for devices with nested blocks of their own.
    virtual int RecordEndCode() const { return 3; }
    // One field (or, for devices with nested blocks, a block start) of the record. FALSE
    // ends the record without success.
    virtual bool ReadRecordField(CJobArchive& ar, int code, const QString& value);
    // The head fields 14, 15, 21, 29 and 100; TRUE when the code was one of them.
    bool ReadHeadField(int code, const QString& value);
    // Only the head's name, location and floor (15, 21, 29), for devices whose address count
    // and LCP number the file does not set; TRUE when the code was one of them.
    bool ReadLabelField(int code, const QString& value);

private:
    bool DxfEntityHead(CDxfFile& file, const char* entity, int layer);

    CBolvarDoc* m_pBusDoc = nullptr;
};
