#include "devices/clock/CDTCDoc.h"

#include "document/CDeviceClass.h"
#include "document/CJobArchive.h"
#include "platform/TextRules.h"

const CDeviceClass CDTCDoc::Class{"CDTCDoc", 1, &CreateDevice<CDTCDoc>};

namespace {

constexpr int kSchedulesPerPage = 3;

} // namespace

CDTCDoc::CDTCDoc(CBolvarDoc* bus) : CBusItemDoc(bus) {
    m_strName = QStringLiteral("DTC Clock");
    for (int s = 0; s < kSchedules; ++s)
        m_aSchedules[s].Init(s + 1);
}

QString CDTCDoc::GetPartNumber() const {
    return QStringLiteral("DTC Clock");
}

bool CDTCDoc::CopyFrom(const CBusItemDoc* source, bool all) {
    CBusItemDoc::CopyFrom(source, all);
    const auto* clock = dynamic_cast<const CDTCDoc*>(source);
    if (!clock)
        return true;
    for (int s = 0; s < kSchedules; ++s) {
        CTimeSchedule& schedule = m_aSchedules[s];
        const CTimeSchedule& from = clock->m_aSchedules[s];
        schedule.CopySettingsFrom(from);
        schedule.m_strComment = from.m_strComment;
        if (all)
            schedule.m_strName = from.m_strName;
    }
    return true;
}

int CDTCDoc::GetPageCount() const {
    int used = 0;
    for (const CTimeSchedule& schedule : m_aSchedules) {
        if (schedule.m_nGroup != 0)
            ++used;
    }
    return (used + kSchedulesPerPage - 1) / kSchedulesPerPage;
}

bool CDTCDoc::CopySchedule(int from, int to) {
    if (!IsScheduleIndex(from) || !IsScheduleIndex(to))
        return false;
    m_aSchedules[to].CopySettingsFrom(m_aSchedules[from]);
    return true;
}

int CDTCDoc::GetEffectiveDay(int day, int schedule) const {
    return IsScheduleIndex(schedule) ? m_aSchedules[schedule].GetEffectiveDay(day) : day;
}

void CDTCDoc::WriteRecordFields(CJobArchive& ar) {
    ar.WriteList(4, u"TIMESCHEDULES", u"SCHEDULE", kSchedules, [&](int s) { m_aSchedules[s].Write(ar); });
}

// The clock takes only its name, location and floor from the head: it always has one
// address and no LCP number.
bool CDTCDoc::ReadRecordField(CJobArchive& ar, int code, const QString& value) {
    if (code == 4)
        return ReadSchedules(ar);
    ReadLabelField(code, value);
    return true;
}

// The TIMESCHEDULES block up to its end code 5, of SCHEDULE blocks up to their end code 7. A
// schedule number outside 1..32 passes the block over; a field before the number breaks it.
bool CDTCDoc::ReadSchedules(CJobArchive& ar) {
    const auto readField = [&](int s, int code, const QString& value) {
        if (s < 0)
            return !CTimeSchedule::IsRecordField(code);
        return m_aSchedules[static_cast<std::size_t>(s)].ReadRecordField(ar, code, value);
    };
    return ar.ReadElements(4, kSchedules, readField, 8);
}
