/*
 * Moves a whole job between the document and an archive. Saving writes the header, the devices by
 * address, the groups and an end mark. Loading empties the document first, then takes the sections
 * by name in whatever order they come, while each device and group reads its own record. A failed
 * record ends the load, but what was read before it stays, and the report tells the outcome,
 * record and line. The record counter and its flag are shared by the record loop and that report.
 */
#include "document/CJobFile.h"

#include "document/CBolvarDoc.h"
#include "document/CBusItemDoc.h"
#include "document/CDeviceFactory.h"
#include "document/CJobArchive.h"
#include "platform/CPrompt.h"
#include "platform/TextRules.h"

#include <array>

namespace {

// Written as text, but CheckVersion compares with the number 0x200: the two have to change
// together.
const QString kVersion = QStringLiteral("2.00");
// Written under code 15 and compared on loading, so changing it would raise the question about a
// foreign file for every job saved before.
const QString kCreator = QStringLiteral("Bolvar.Exe");

// HEADER codes 16..38 in the cover page's order: the date (code 18) comes after the street.
constexpr std::array<int, CBolvarDoc::kCoverCount> kCoverForCode = {
    CBolvarDoc::CoverJobName,
    CBolvarDoc::CoverStreet,
    CBolvarDoc::CoverDate,
    CBolvarDoc::CoverCity,
    CBolvarDoc::CoverState,
    CBolvarDoc::CoverZip,
    CBolvarDoc::CoverEngineer,
    CBolvarDoc::CoverEngineerContact,
    CBolvarDoc::CoverEngineerPhone,
    CBolvarDoc::CoverEngineerFax,
    CBolvarDoc::CoverEngineerEmail,
    CBolvarDoc::CoverContractor,
    CBolvarDoc::CoverContractorContact,
    CBolvarDoc::CoverContractorPhone,
    CBolvarDoc::CoverContractorFax,
    CBolvarDoc::CoverSitePhone,
    CBolvarDoc::CoverSiteFax,
    CBolvarDoc::CoverOwner,
    CBolvarDoc::CoverOwnerContact,
    CBolvarDoc::CoverOwnerPhone,
    CBolvarDoc::CoverOwnerFax,
    CBolvarDoc::CoverOwnerEmail,
    CBolvarDoc::CoverModem,
};
// The header ranges must not overlap. The 23 cover codes from 16 end at 38, just before the
// revision count and first index at 39 and 40, and the revision entries have 41 to 56, which
// leaves room for at most 16 slots.
constexpr int kFirstCoverCode = 16;
constexpr int kFirstRevisionCode = 41;
constexpr int kFirstNoteCode = 57;

} // namespace

CLoadReport CJobFile::Serialize() {
    if (m_ar.IsStoring()) {
        Write();
        return CLoadReport{};
    }
    return Read();
}

void CJobFile::Write() {
    WriteHeader();
    m_ar.WriteTextField(0, u"BUSITEMS");
    // Devices go out in ascending address order, and an address without a device leaves no record.
    for (int a = 0; a < CBolvarDoc::kAddressCount; ++a) {
        if (CBusItemDoc* item = m_doc.GetItem(a))
            item->Serialize(m_ar);
    }
    m_ar.WriteTextField(1, u"ENDBUSITEMS");
    m_ar.WriteTextField(0, u"GROUPS");
    for (int g = 0; g < CBolvarDoc::kGroupCount; ++g)
        m_doc.GetGroup(g)->Serialize(m_ar);
    m_ar.WriteTextField(1, u"ENDGROUPS");
    m_ar.WriteTextField(0, u"EOF");
}

void CJobFile::WriteHeader() {
    m_ar.WriteTextField(0, u"HEADER");
    m_ar.WriteTextField(13, kVersion);
    m_ar.WriteTextField(15, kCreator);
    // The same table serves saving and loading, so the two cannot disagree: index 2 is code 18 and
    // the date in both directions.
    for (int i = 0; i < CBolvarDoc::kCoverCount; ++i)
        m_ar.WriteTextField(kFirstCoverCode + i,
                            m_doc.m_astrCover[static_cast<std::size_t>(kCoverForCode[i])]);
    m_ar.WriteUIntField(39, static_cast<quint32>(m_doc.m_revisions.m_nCount));
    m_ar.WriteUIntField(40, static_cast<quint32>(m_doc.m_revisions.m_nFirst));
    for (int i = 0; i < CRevisionHistory::kSlots; ++i)
        m_ar.WriteTextField(kFirstRevisionCode + i,
                            m_doc.m_revisions.m_astrEntry[static_cast<std::size_t>(i)]);
    for (int i = 0; i < CRevisionHistory::kSlots; ++i)
        m_ar.WriteTextField(kFirstNoteCode + i, m_doc.m_revisions.m_astrNote[static_cast<std::size_t>(i)]);
    m_ar.WriteUIntField(100, static_cast<quint32>(CBolvarDoc::kFileStamp));
    m_ar.WriteTextField(1, u"ENDHEADER");
}

CLoadReport CJobFile::Read() {
    // The reset comes first because the file only overwrites what it contains. The stamp is set to
    // 0 so that a file without code 100 can be told from one that has it.
    m_doc.ResetContents();
    m_doc.m_nFileStamp = 0;
    const CLoadReport report = ReadSections();
    // Free addresses and LCP numbers are settled once everything is in, however the load
    // ended: a panel relabelled here is relabelled in the groups' load lists too, which the
    // file holds after its devices.
    m_doc.UpdateFreeAddresses();
    m_doc.AssignLcpNumbers(nullptr, 0);
    return report;
}

CLoadReport CJobFile::ReadSections() {
    CLoadReport report;
    // Fills in the report where the load stops. The record number is given only when a record was
    // being read; for a fault between records or in the header it is 0.
    auto stop = [&](CLoadReport::Outcome outcome) {
        report.outcome = outcome;
        report.nRecord = m_bInRecord ? m_nRecord : 0;
        report.nLine = m_ar.LineNumber();
        return report;
    };
    for (;;) {
        QString section;
        // The empty section name accepts any pair with code 0. Data that runs out before the EOF
        // section gives the same report as one that reaches it.
        if (!m_ar.FindPair(section, 0))
            return report;
        if (TextRules::EqualsNoCase(section, u"HEADER")) {
            if (!ReadHeader())
                return stop(CLoadReport::Outcome::HeaderRefused);
        } else if (TextRules::EqualsNoCase(section, u"BUSITEMS")) {
            if (!ReadRecords(&CJobFile::ReadBusItem))
                return stop(CLoadReport::Outcome::StoppedEarly);
        } else if (TextRules::EqualsNoCase(section, u"GROUPS")) {
            if (!ReadRecords(&CJobFile::ReadGroup))
                return stop(CLoadReport::Outcome::StoppedEarly);
        } else if (TextRules::EqualsNoCase(section, u"EOF")) {
            // An unknown section is skipped to its end code 1, so a file with additional sections
            // still loads.
            return report;
        } else if (!m_ar.SkipTo(1)) {
            return stop(CLoadReport::Outcome::StoppedEarly);
        }
    }
}

bool CJobFile::ReadHeader() {
    QString value;
    for (;;) {
        const int code = m_ar.ReadField(value, 1);
        if (code == 1)
            return true;
        // A 0 means that the next section began before this one ended, and -1 a broken structure.
        // A field handler returning false, such as a question answered with No, refuses the header
        // in the same way.
        if (code == -1 || code == 0 || !ReadHeaderField(code, value))
            return false;
    }
}

bool CJobFile::ReadHeaderField(int code, const QString& value) {
    if (code == 13)
        return CheckVersion(value);
    if (code == 15) {
        // The user is asked only when the creator differs, since || stops at a match.
        return TextRules::EqualsNoCase(value, kCreator) ||
               m_doc.Prompt().AskYesNo(
                   QStringLiteral("This file was not created by this program. Do you want "
                                  "to continue loading the file?"));
    }
    // Code 18 less 16 is index 2, the date. Codes that match none of these branches are ignored
    // and the header goes on.
    if (code >= kFirstCoverCode && code < kFirstCoverCode + CBolvarDoc::kCoverCount)
        m_doc.m_astrCover[static_cast<std::size_t>(kCoverForCode[code - kFirstCoverCode])] = value;
    else if (code == 39)
        m_doc.m_revisions.m_nCount = TextRules::ReadDecimal(value);
    else if (code == 40)
        m_doc.m_revisions.m_nFirst = TextRules::ReadDecimal(value);
    else if (code >= kFirstRevisionCode && code < kFirstNoteCode)
        m_doc.m_revisions.m_astrEntry[static_cast<std::size_t>(code - kFirstRevisionCode)] = value;
    else if (code >= kFirstNoteCode && code < kFirstNoteCode + CRevisionHistory::kSlots)
        m_doc.m_revisions.m_astrNote[static_cast<std::size_t>(code - kFirstNoteCode)] = value;
    else if (code == 100)
        m_doc.m_nFileStamp = TextRules::ReadDecimal(value);
    return true;
}

bool CJobFile::CheckVersion(const QString& value) {
    QString word;
    const qsizetype dot = value.indexOf(u'.');
    // Without a dot there are no two numbers to compare, so the wording says only that the
    // versions do not match, and the user decides.
    if (value.isEmpty() || dot < 0) {
        word = QStringLiteral("does not match with");
    } else {
        const int major = TextRules::ReadDecimal(QStringView(value).left(dot));
        const int minor = TextRules::ReadDecimal(QStringView(value).mid(dot + 1));
        // Major and minor are packed as in 0x200 for 2.00, with the minor read as a decimal
        // number: "1.03" gives 256 + 3 = 0x103, the oldest version accepted, and "1.10" gives
        // 0x10A.
        const int version = major * 256 + (minor & 0xFF);
        if (version < 0x103) {
            m_doc.Prompt().ShowMessage(
                QStringLiteral("The file was created with a pre-release version of this "
                               "program.\nIt cannot be loaded into this version."),
                CPrompt::Icon::Stop, CPrompt::Buttons::Ok);
            return false;
        }
        if (version < 0x200)
            word = QStringLiteral("is older than");
        else if (version > 0x200)
            word = QStringLiteral("is newer than");
    }
    // No wording was chosen, so the version is exactly the current one and no question is needed.
    if (word.isEmpty())
        return true;
    return m_doc.Prompt().AskYesNo(QStringLiteral("The version number of the file ") + word +
                                   QStringLiteral(" the current file version this program saves.\nDo you "
                                                  "want to continue loading it?"));
}

// Runs the given reader once for each record start, code 2, until the section's end code 1. The
// reader must consume its record up to code 3. The counter is not reset between sections, so group
// records are numbered on from the devices.
bool CJobFile::ReadRecords(bool (CJobFile::*readRecord)()) {
    QString value;
    for (;;) {
        const int code = m_ar.ReadField(value, 2);
        if (code == 1)
            return true;
        if (code == -1 || code == 0)
            return false;
        if (code == 2) {
            ++m_nRecord;
            m_bInRecord = true;
            const bool ok = (this->*readRecord)();
            if (!ok)
                return false;
            // Cleared only after success: when a reader fails, the flag stays set and the report
            // can name the record.
            m_bInRecord = false;
        }
    }
}

// Collects the address and hands over to EnterDevice at the type, so code 12 must come before code
// 13. A record that ends without a type adds no device and is no error.
bool CJobFile::ReadBusItem() {
    int address = -1;
    QString value;
    for (;;) {
        const int code = m_ar.ReadField(value, 3);
        if (code == 3)
            return true;
        if (code >= -1 && code <= 2)
            return false;
        if (code == 12) {
            address = TextRules::ReadDecimal(value);
            // An address outside the bus costs only this record, while one already taken ends the
            // load.
            if (address < 0 || address >= CBolvarDoc::kAddressCount)
                return m_ar.SkipTo(3);
            if (m_doc.GetItem(address))
                return false;
        } else if (code == 13) {
            if (address < 0)
                return false;
            return EnterDevice(address, TextRules::ReadDecimal(value));
        }
    }
}

// The device reads the rest of its record. A record that leaves the device without a place
// of its own on the bus (no address, past ID#127, over another device) is dropped and ends
// the load, as a repeated first address does.
bool CJobFile::EnterDevice(int address, int type) {
    // Address 0 is reserved for type 1, but the two mismatches are treated differently: another
    // type at 0 is skipped and the load goes on, type 1 elsewhere ends it.
    if (address == 0 && type != 1)
        return m_ar.SkipTo(3);
    if (type == 1 && address != 0)
        return false;
    CBusItemDoc* item = m_doc.EnterItem(address, CDeviceFactory::Create(type, &m_doc));
    // No device came back for this record, so the rest of it is passed over.
    if (!item)
        return m_ar.SkipTo(3);
    item->Serialize(m_ar);
    // Tested after Serialize, when the device holds the values of its record; one that does not
    // fit is taken out again.
    if (!m_doc.HasRoomFor(item)) {
        m_doc.DiscardItem(address);
        return false;
    }
    // A device that could not read its record to the end stops the load but keeps its place on the
    // bus.
    return item->m_bLoaded;
}

// Groups already exist in the document, so a record fills one in rather than creating it, and a
// repeated number reads into the same group again.
bool CJobFile::ReadGroup() {
    QString value;
    for (;;) {
        const int code = m_ar.ReadField(value, 3);
        if (code == 3)
            return true;
        if (code >= -1 && code <= 2)
            return false;
        if (code == 12) {
            const int number = TextRules::ReadDecimal(value);
            if (number < 1 || number > CBolvarDoc::kGroupCount)
                return m_ar.SkipTo(3);
            // Group numbers count from 1 in the file and from 0 in the document. The group then
            // reads the rest of the record itself, so this loop must not go on after it.
            CGroup* group = m_doc.GetGroup(number - 1);
            group->Serialize(m_ar);
            return group->m_bLoaded;
        }
    }
}
