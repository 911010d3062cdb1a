/*
 * Keeps a sliding record of a job's revisions in 16 slots. The total count and the number dropped
 * together tell which slots are filled: count minus first. Create uses that difference as the next
 * free slot, and the getters and SetNote refuse positions outside it. Numbers taken from a file
 * need Validate before they are relied on.
 */
#include "document/CRevisionHistory.h"

#include "platform/CPrompt.h"

#include <QDate>
#include <QSysInfo>

#include <algorithm>

namespace {

QString SystemName(const QString& name) {
    return name.isEmpty() ? QStringLiteral("unknown") : name;
}

} // namespace

void CRevisionHistory::Create(CPrompt& prompt) {
    if (m_nCount > 0 && !prompt.AskYesNo(QStringLiteral("Would you like to create a new revision?"))) {
        m_bPending = false;
        return;
    }
    // With count 16 and first 0, slots 2 to 15 move down to 1 to 14 and first becomes 1. The new
    // entry then goes to slot 16 - 1 = 15 and is numbered Rev 17.
    if (m_nCount - m_nFirst >= kSlots) {
        // The oldest kept revision stays; the second-oldest makes room.
        std::move(m_astrEntry.begin() + 2, m_astrEntry.end(), m_astrEntry.begin() + 1);
        std::move(m_astrNote.begin() + 2, m_astrNote.end(), m_astrNote.begin() + 1);
        ++m_nFirst;
    }
    const int slot = m_nCount - m_nFirst;
    // Still out of range when the two numbers were inconsistent from the start, for example a
    // difference of 20; nothing is written then.
    if (slot >= kSlots || slot < 0) {
        m_bPending = false;
        return;
    }
    const QDate today = QDate::currentDate();
    const QString user = SystemName(qEnvironmentVariable("USER"));
    const QString computer = SystemName(QSysInfo::machineHostName());
    m_astrEntry[static_cast<std::size_t>(slot)] = QStringLiteral("%1-%2-%3 Rev %4 %5\\%6")
                                                      .arg(today.year(), 4, 10, QLatin1Char('0'))
                                                      .arg(today.month(), 2, 10, QLatin1Char('0'))
                                                      .arg(today.day(), 2, 10, QLatin1Char('0'))
                                                      .arg(m_nCount + 1)
                                                      .arg(computer, user);
    // After a shift this slot has been moved from and its content is unspecified, so the note must
    // be emptied explicitly.
    m_astrNote[static_cast<std::size_t>(slot)].clear();
    ++m_nCount;
    m_bPending = false;
}

bool CRevisionHistory::GetEntry(int i, QString& text) const {
    if (!IsShown(i))
        return false;
    text = m_astrEntry[static_cast<std::size_t>(i)];
    return true;
}

bool CRevisionHistory::GetNote(int i, QString& text) const {
    if (!IsShown(i))
        return false;
    text = m_astrNote[static_cast<std::size_t>(i)];
    return true;
}

void CRevisionHistory::SetNote(int i, const QString& text) {
    if (IsShown(i))
        m_astrNote[static_cast<std::size_t>(i)] = text;
}

void CRevisionHistory::Clear() {
    m_astrEntry.fill(QString());
    m_astrNote.fill(QString());
    m_nCount = 0;
    m_nFirst = 0;
}

void CRevisionHistory::Validate() {
    // The count comes first because it bounds the first number. A count of 40 with first 3 would
    // show 37 entries, so first becomes 40 - 16 = 24.
    m_nCount = std::clamp(m_nCount, 0, kMaxCount);
    m_nFirst = std::clamp(m_nFirst, 0, m_nCount);
    if (m_nCount - m_nFirst > kSlots)
        m_nFirst = m_nCount - kSlots;
}
