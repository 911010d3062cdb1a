/*
 * Stores, copies and reads back the thermostat interface with its 32 thermostat records. Most
 * settings go through kTavoFields, one table used for both writing and reading, so the two
 * directions cannot drift apart. ReadRecordField takes the interface's own fields and passes the
 * nested list to ReadTavos, which feeds each field to ReadTavoField.
 */
#include "devices/thermostat/CTavoDoc.h"

#include "document/CDeviceClass.h"
#include "document/CJobArchive.h"
#include "platform/TextRules.h"

const CDeviceClass CTavoDoc::Class{"CTavoDoc", 9, &CreateDevice<CTavoDoc>};

namespace {

constexpr int kMaxAddresses = 6;

// The TAVO record fields in the order they are written, codes 13 to 25.
constexpr std::array<int CTavoDoc::ThermostatRecord::*, 13> kTavoFields = {
    &CTavoDoc::ThermostatRecord::nDayCool,       &CTavoDoc::ThermostatRecord::nNightCool,
    &CTavoDoc::ThermostatRecord::nDayHeat,       &CTavoDoc::ThermostatRecord::nNightHeat,
    &CTavoDoc::ThermostatRecord::nCoolMax,       &CTavoDoc::ThermostatRecord::nCoolMin,
    &CTavoDoc::ThermostatRecord::nHeatMax,       &CTavoDoc::ThermostatRecord::nHeatMin,
    &CTavoDoc::ThermostatRecord::nDayFan,        &CTavoDoc::ThermostatRecord::nNightFan,
    &CTavoDoc::ThermostatRecord::nUnit,          &CTavoDoc::ThermostatRecord::nMode,
    &CTavoDoc::ThermostatRecord::nClockOverride,
};
// A field's code is 13 plus its place in the table, so nMode at index 11 has code 24. The order is
// therefore part of the file format, and a fourteenth entry would collide with kLocationCode.
constexpr int kFirstFieldCode = 13;
constexpr int kLocationCode = 26;

} // namespace

CTavoDoc::CTavoDoc(CBolvarDoc* bus) : CBusItemDoc(bus) {}

QString CTavoDoc::GetPartNumber() const {
    return QStringLiteral("TK5100 KT TSTAT");
}

// A source of another class gives only the common fields, and the result is still true.
bool CTavoDoc::CopyFrom(const CBusItemDoc* source, bool all) {
    CBusItemDoc::CopyFrom(source, all);
    const auto* s = dynamic_cast<const CTavoDoc*>(source);
    if (!s)
        return true;
    m_nTstatCount = s->m_nTstatCount;
    m_strComments = s->m_strComments;
    m_Tstats = s->m_Tstats;
    m_strTstatLocation = s->m_strTstatLocation;
    return true;
}

// All 32 records are written, whatever the count.
void CTavoDoc::WriteRecordFields(CJobArchive& ar) {
    ar.WriteUIntField(16, static_cast<quint32>(m_nTstatCount));
    ar.WriteTextField(30, m_strComments);
    ar.WriteTextField(31, m_strLocation);
    ar.WriteList(4, u"TAVOS", u"TAVO", kTstats, [&](int tstat) {
        const auto k = static_cast<std::size_t>(tstat);
        for (std::size_t f = 0; f < kTavoFields.size(); ++f)
            ar.WriteUIntField(kFirstFieldCode + static_cast<int>(f),
                              static_cast<quint32>(m_Tstats[k].*kTavoFields[f]));
        ar.WriteTextField(kLocationCode, m_strTstatLocation[k]);
    });
}

bool CTavoDoc::ReadRecordField(CJobArchive& ar, int code, const QString& value) {
    switch (code) {
    case 4:
        return ReadTavos(ar);
    case 5:
    case 6:
    case 7:
        return false;
    // Codes mean different things at each level: here 14 is the address count, while inside a TAVO
    // record it is nNightCool.
    case 14:
        CJobArchive::StoreInRange(m_nAddressCount, value, 1, kMaxAddresses);
        break;
    case 15:
    case 21:
    case 29:
    case 100:
        ReadHeadField(code, value);
        break;
    case 31:
        m_strLocation = value;
        break;
    case 30:
        m_strComments = value;
        break;
    case 16:
        // A count that is not accepted becomes 32, so no thermostat is dropped from view.
        if (!CJobArchive::StoreInRange(m_nTstatCount, value, 1, kTstats))
            m_nTstatCount = kTstats;
        break;
    default:
        break;
    }
    return true;
}

// Fields ahead of a record's number belong to thermostat 1; a number outside 1..32 passes
// the rest of the record over.
bool CTavoDoc::ReadTavos(CJobArchive& ar) {
    return ar.ReadElements(4, kTstats, [&](int tstat, int code, const QString& value) {
        ReadTavoField(tstat < 0 ? 0 : tstat, code, value);
        return true;
    });
}

// Codes outside 13 to 26 are ignored. Numbers are stored without a range check, so code that uses
// one as an index has to check it. The caller must supply a tstat from 0 to 31.
void CTavoDoc::ReadTavoField(int tstat, int code, const QString& value) {
    const auto k = static_cast<std::size_t>(tstat);
    if (code == kLocationCode)
        m_strTstatLocation[k] = value;
    else if (code >= kFirstFieldCode && code < kFirstFieldCode + static_cast<int>(kTavoFields.size()))
        m_Tstats[k].*kTavoFields[static_cast<std::size_t>(code - kFirstFieldCode)] =
            TextRules::ReadDecimal(value);
}
