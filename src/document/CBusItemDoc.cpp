/*
 * Supplies what device documents have in common: copying the head, default answers for printing
 * and DXF output, and the shared part of the BUSITEM record. Changes are passed up to the bus
 * document, which keeps the modified flag. Storing writes the head, then lets WriteRecordFields
 * add the class's own fields before the end pair. Loading runs ReadRecord, which hands each field
 * to ReadRecordField; the base version passes it to ReadHeadField.
 */
#include "document/CBusItemDoc.h"

#include "document/CBolvarDoc.h"
#include "document/CDeviceClass.h"
#include "document/CJobArchive.h"
#include "platform/TextRules.h"

CBusItemDoc::CBusItemDoc(CBolvarDoc* bus) : m_pBusDoc(bus) {}

bool CBusItemDoc::IsModified() const {
    return m_pBusDoc && m_pBusDoc->IsModified();
}

// Passing true also makes the job take an undo snapshot unless it is loading, so the fields must
// be changed before this call.
void CBusItemDoc::SetModifiedFlag(bool modified) {
    if (m_pBusDoc)
        m_pBusDoc->SetModifiedFlag(modified);
}

QString CBusItemDoc::GetPartNumber() const {
    return QStringLiteral("ButItem");
}

// The index counts from 0, so index 0 reads "LCP 1"; a negative index means the device has no
// number.
QString CBusItemDoc::GetDefaultName() const {
    if (m_nLcpIndex >= 0)
        return QStringLiteral("LCP %1").arg(m_nLcpIndex + 1);
    return m_strName;
}

void CBusItemDoc::GetLoadName(bool, int, QString&) const {}

void CBusItemDoc::ResetToModelDefaults(int) {}

std::unique_ptr<CBusItemDoc> CBusItemDoc::Clone(bool all) const {
    std::unique_ptr<CBusItemDoc> copy = GetDeviceClass().CreateObject(nullptr);
    // The base CopyFrom takes nothing of the head when all is false, so bus, type and address
    // count are set here.
    copy->BindToBus(m_pBusDoc);
    copy->m_nType = GetDeviceClass().nType;
    // A clipboard copy keeps its size, so a pasted multi-address panel stays whole.
    copy->m_nAddressCount = m_nAddressCount;
    copy->CopyFrom(this, all);
    return copy;
}

// The owning bus is not copied, so a device that is copied into stays with its own job. A null
// source changes nothing and still returns true.
bool CBusItemDoc::CopyFrom(const CBusItemDoc* source, bool all) {
    if (!source || !all)
        return true;
    m_nType = source->m_nType;
    m_nLcpIndex = source->m_nLcpIndex;
    m_nAddressCount = source->m_nAddressCount;
    m_nFirstAddress = source->m_nFirstAddress;
    m_strName = source->m_strName;
    m_strLocation = source->m_strLocation;
    m_strFloor = source->m_strFloor;
    m_bLoaded = source->m_bLoaded;
    m_nFirstPage = source->m_nFirstPage;
    m_nLastPage = source->m_nLastPage;
    m_bAddressLimited = source->m_bAddressLimited;
    m_nLowestAddress = source->m_nLowestAddress;
    m_nHighestAddress = source->m_nHighestAddress;
    return true;
}

// Numbers the device from page 1 in the same fields the job printout uses, so ComputePageNumbers
// has to run again before the whole job is printed.
int CBusItemDoc::PreparePrintPages() {
    m_nFirstPage = 1;
    m_nLastPage = GetPageCount();
    return m_nLastPage;
}

int CBusItemDoc::GetPageCount() const {
    return 1;
}

bool CBusItemDoc::WriteDxfSchedule(CDxfFile&, QPoint&) {
    return true;
}

bool CBusItemDoc::GetDxfExtent(CDxfRect&) const {
    return false;
}

bool CBusItemDoc::DrawDxf(CDxfFile&, int, int) {
    return true;
}

void CBusItemDoc::PrintSchedule(CPrintDC&, CPrintInfo&) {}

void CBusItemDoc::Serialize(CJobArchive& ar) {
    if (ar.IsLoading()) {
        ReadRecord(ar);
        return;
    }
    ar.WriteTextField(2, u"BUSITEM");
    ar.WriteUIntField(12, static_cast<quint32>(m_nFirstAddress));
    ar.WriteUIntField(13, static_cast<quint32>(m_nType));
    ar.WriteUIntField(14, static_cast<quint32>(m_nAddressCount));
    ar.WriteTextField(15, m_strName);
    ar.WriteTextField(21, m_strLocation);
    ar.WriteTextField(29, m_strFloor);
    ar.WriteUIntField(100, static_cast<quint32>(m_nLcpIndex));
    WriteRecordFields(ar);
    ar.WriteTextField(3, u"ENDBUSITEM");
    m_bLoaded = true;
}

void CBusItemDoc::WriteRecordFields(CJobArchive&) {}

int CBusItemDoc::ReadField(CJobArchive& ar, QString& value, int endCode) {
    return ar.ReadField(value, endCode);
}

bool CBusItemDoc::SkipTo(CJobArchive& ar, int code) {
    return ar.SkipTo(code);
}

void CBusItemDoc::WriteLine(CJobArchive& ar, QStringView text) {
    ar.WriteLine(text);
}

void CBusItemDoc::WriteUInt(CJobArchive& ar, quint32 value, QStringView prefix) {
    ar.WriteUInt(value, prefix);
}

bool CBusItemDoc::ReadRecord(CJobArchive& ar) {
    m_bLoaded = false;
    const int endCode = RecordEndCode();
    QString value;
    for (;;) {
        const int code = ar.ReadField(value, endCode);
        if (code == 3) {
            m_bLoaded = true;
            return true;
        }
        // A code below 3, such as the 2 that opens another BUSITEM, means the record stopped
        // before its end pair. Fields read up to then stay set.
        if (code < 3 || !ReadRecordField(ar, code, value)) {
            m_bLoaded = false;
            return false;
        }
    }
}

// The answer of ReadHeadField is ignored on purpose: an unknown code is passed over instead of
// ending the record.
bool CBusItemDoc::ReadRecordField(CJobArchive&, int code, const QString& value) {
    ReadHeadField(code, value);
    return true;
}

// The codes are tested first because ReadHeadField would also accept 14 and 100.
bool CBusItemDoc::ReadLabelField(int code, const QString& value) {
    return (code == 15 || code == 21 || code == 29) && ReadHeadField(code, value);
}

bool CBusItemDoc::ReadHeadField(int code, const QString& value) {
    switch (code) {
    case 14:
        // A count outside 1 to 128, say 0 or 200, leaves the present one standing, yet the field
        // still counts as handled.
        if (const int count = TextRules::ReadDecimal(value); count >= 1 && count <= 128)
            m_nAddressCount = count;
        return true;
    case 15:
        m_strName = value;
        return true;
    case 21:
        m_strLocation = value;
        return true;
    case 29:
        m_strFloor = value;
        return true;
    case 100:
        m_nLcpIndex = TextRules::ReadDecimal(value);
        return true;
    default:
        return false;
    }
}
