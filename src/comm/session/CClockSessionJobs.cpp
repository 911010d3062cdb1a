/*
 * Runs the session's jobs on module images: scanning a bus, reading states, switching outputs, and
 * reading or writing whole modules. The images live in per-bus records guarded by the record lock;
 * AddImage makes them from scan information, and a job finds its own through its bus and address.
 * A table keyed by module kind picks the state read, the output command and the page count, while
 * the exchanges themselves are left to the derived session's overrides. The jobs finish with
 * EndCommand whether or not the work succeeded.
 */
#include "comm/session/CClockSession.h"

#include "comm/transfer/CBusRecord.h"
#include "comm/transfer/CModuleImage.h"
#include "platform/CNotifyEvent.h"
#include "platform/DeviceKey.h"

#include <QPainter>

#include <bitset>
#include <cstring>
#include <optional>

namespace {

constexpr int kPageSize = 512;
constexpr int kUnitsPerPage = 8; // progress counts 64-byte units
constexpr int kLastAddress = 127;
constexpr quint32 kUnknownState = 0xFFFF;

// Transfer report details.
enum ETransferDetail {
    RecordAdded = 1,
    ReadStarts = 5,
    ReadDone = 6,
    ReadFailed = 7,
    WriteDone = 9,
    WriteFailed = 10
};

// What a scan reply's module bytes describe.
struct CModuleShape {
    quint8 nKind = 0;
    int nOutputs = 0;
    int nPages = 0;
    bool bRelayBoard = false; // carries the panel's LCP number
    bool bNeedsProbe = false; // a 16-relay module that may be something else
};

// The information holds four bytes, low byte first: type, size, count, and a last byte that
// AddImage reads. For example, 0x00200003 gives type 3, size 0 and count 0x20, which is a relay
// board with 4 outputs on one page. No value means that nothing gets registered.
std::optional<CModuleShape> ShapeOf(quint8 address, quint32 info) {
    // Address 0 is the clock itself and its information is ignored, so ScanWholeBus can pass 0 for
    // it.
    if (address == 0)
        return CModuleShape{CModuleImage::KindClock, 32, 4, false, false};
    // Only the low four bits tell the type: 0x13 is type 3 just as 0x03 is.
    const quint8 type = (info & 0xFF) % 16;
    const quint8 size = (info >> 8) & 0xFF;
    const quint8 count = (info >> 16) & 0xFF;
    if (type == 1) {
        if (count >= 1 && count <= 6)
            return CModuleShape{CModuleImage::KindSwitch, count, 1, false, false};
        if (count >= 7 && count <= 14)
            return CModuleShape{CModuleImage::KindContakt, 14, 1, false, false};
        if (count == 0x51 || count == 0x52)
            return CModuleShape{CModuleImage::KindLqc1, 14, 1, false, false};
        if (count == 0x53)
            return CModuleShape{CModuleImage::KindLqc3, 14, 1, false, false};
        return std::nullopt;
    }
    if (type == 2)
        return CModuleShape{CModuleImage::KindInterfaceCard, 1, 1, false, false};
    if (type != 3)
        return std::nullopt;
    const auto relays = [](int outputs, int pages, bool probe) {
        return CModuleShape{CModuleImage::KindRelayBoard, outputs, pages, true, probe};
    };
    switch (size) {
    // At size 0 the count alone separates 4 outputs from 8, and a count outside 0x11..0x50 is no
    // known module.
    case 0:
        if (count >= 0x11 && count <= 0x30)
            return relays(4, 1, false);
        if (count >= 0x31 && count <= 0x50)
            return relays(8, 1, false);
        return std::nullopt;
    case 1:
        return relays(8, 2, false);
    case 2:
        return relays(16, 2, true);
    case 3:
    case 4:
        return relays(32, 4, false);
    // Any size from 5 up counts as 48 outputs.
    default:
        return relays(48, 6, false);
    }
}

} // namespace

// What each module kind does for the four jobs. Kinds without a row fail reads and writes
// and do nothing for state reads and output commands.
struct CClockSession::CKindJobs {
    quint8 nKind;
    int nPages;         // pages a transfer moves; 0: the image's own count
    bool bAnnounceRead; // a read posts its total before the first block
    // Calls through these pointers dispatch virtually, so a row naming a CClockSession method runs
    // the derived session's override.
    quint32 (CClockSession::*pState)();
    bool (CClockSession::*pOutput)();
};

// The clock and the interface card have no row and give null, so callers must test the result. The
// rows are static, so the pointer stays valid.
const CClockSession::CKindJobs* CClockSession::JobsOf(quint8 kind) {
    static const CKindJobs kJobs[] = {
        {CModuleImage::KindRelayBoard, 0, true, &CClockSession::ReadRelayState,
         &CClockSession::SetRelayState},
        {CModuleImage::KindSwitch, 1, true, &CClockSession::ReadInputState, &CClockSession::SetInputOutput},
        {CModuleImage::KindContakt, 1, true, &CClockSession::ReadInputState, &CClockSession::SetInputOutput},
        {CModuleImage::KindLqc1, 2, false, &CClockSession::ReadInputState, &CClockSession::SetInputOutput},
        {CModuleImage::KindLqc3, 2, false, &CClockSession::ReadInputState, &CClockSession::SetInputOutput},
        {CModuleImage::KindRelayLike, 0, true, &CClockSession::ReadRelayState, &CClockSession::SetRelayState},
    };
    for (const CKindJobs& jobs : kJobs) {
        if (jobs.nKind == kind)
            return &jobs;
    }
    return nullptr;
}

// ---- Images and records

CBusRecord* CClockSession::RecordLocked(quint8 bus) const {
    // The caller holds the record lock.
    return bus < m_records.size() ? m_records[bus].get() : nullptr;
}

// Records are indexed by bus, so gaps are filled: bus 2 on an empty list creates records 0, 1 and
// 2 and posts three reports. The current record becomes the last one created and stays as it was
// when nothing is added. The caller holds the record lock.
CBusRecord* CClockSession::EnsureRecordLocked(quint8 bus) {
    while (m_records.size() <= bus) {
        m_records.push_back(std::make_unique<CBusRecord>());
        m_nCurrentRecord = static_cast<quint8>(m_records.size() - 1);
        PostStatus(CNotifyEvent::MakeWParam(ENotifyCode::Transfer, RecordAdded),
                   DeviceKeyOf(m_nCurrentRecord, kNone, kNone));
    }
    return m_records[bus].get();
}

CBusRecord* CClockSession::GetDeviceRecord(quint8 bus) const {
    const CRecordLock guard(m_recordLock);
    return RecordLocked(bus);
}

int CClockSession::GetRecordCount() const {
    const CRecordLock guard(m_recordLock);
    return static_cast<int>(m_records.size());
}

CModuleImage* CClockSession::GetImage(quint8 bus, quint8 address) const {
    const CRecordLock guard(m_recordLock);
    CBusRecord* record = RecordLocked(bus);
    return record ? record->Lookup(address) : nullptr;
}

CModuleImage* CClockSession::JobImage() const {
    return GetImage(m_job.nBus, m_job.nAddress);
}

// The lock is held while painting because received frames are parsed into the same screen under
// it. False means that the bus has no record and nothing was drawn.
bool CClockSession::DrawDisplay(quint8 bus, const QRect& rect, QPainter& painter) const {
    const CRecordLock guard(m_recordLock);
    CBusRecord* record = RecordLocked(bus);
    if (!record)
        return false;
    record->Screen().Render(rect, painter);
    return true;
}

// The probe talks to the module, so it runs before the record lock is taken. A module that
// would reach past ID#127 is not registered, and only an LCP number of 1..64 is kept.
bool CClockSession::AddImage(quint8 bus, quint8 address, quint32 info) {
    const std::optional<CModuleShape> shape = ShapeOf(address, info);
    // A module takes one address per page: four pages at 124 end at 127 and fit, at 125 they would
    // end at 128.
    if (!shape || address + shape->nPages - 1 > kLastAddress)
        return false;
    // True means that the module is not a relay board. CDirectSession also answers false when the
    // probe gets no reply, and the module is then registered.
    if (shape->bNeedsProbe && ProbeRelay(DeviceKeyOf(bus, address, 2)))
        return false;
    auto image = std::make_unique<CModuleImage>();
    image->SetKind(shape->nKind);
    image->m_nOutputs = shape->nOutputs;
    image->m_nAddress = address;
    image->m_nPages = shape->nPages;
    // The panel counts from 1 and the image from 0, so 64 is stored as 63.
    const quint8 lcpNumber = (info >> 24) & 0xFF;
    if (shape->bRelayBoard && lcpNumber >= 1 && lcpNumber <= 64)
        image->m_byLcpIndex = lcpNumber - 1;
    if (shape->nKind == CModuleImage::KindClock)
        image->AllocBuffer();
    // The image is filled in before it becomes reachable through the record, so no other thread
    // finds it half set.
    const CRecordLock guard(m_recordLock);
    EnsureRecordLocked(bus)->SetImage(std::move(image));
    return true;
}

// ---- Jobs

void CClockSession::Scan() {
    ScanStep();
}

// Asks about one address after another and registers what answers. The final address tells how the
// pass went: 128 after a full pass, kNone when the session was lost or the scan abandoned,
// otherwise the address at which the job was stopped.
void CClockSession::ScanWholeBus(const std::function<EDescribe(quint8 address, quint32& info)>& describe) {
    const quint8 bus = m_job.nBus;
    // A clock image that is already there is kept with its contents.
    if (!GetImage(bus, 0))
        AddImage(bus, 0, 0);
    std::bitset<kLastAddress + 1> found;
    int address = 1;
    while (address <= kLastAddress) {
        if (!IsBusy()) {
            if (!IsLoggedIn())
                address = kNone;
            break;
        }
        PostStatus(CNotifyEvent::MakeWParam(ENotifyCode::Scanning, 0),
                   DeviceKeyOf(bus, quint8(address), kNone));
        quint32 info = 0;
        const EDescribe described = describe(quint8(address), info);
        if (described == EDescribe::Abandon) {
            address = kNone;
            break;
        }
        if (described == EDescribe::Module && AddImage(bus, quint8(address), info)) {
            found.set(size_t(address));
            // The module's further pages are skipped: four pages at 10 lead on to 14. Addresses 11
            // to 13 are not marked as found, so the cleanup below covers them too.
            address += GetImage(bus, quint8(address))->m_nPages - 1;
        }
        ++address;
    }
    // Only a full pass may remove images, as addresses not yet asked are not known to be empty.
    // AddImage keeps a module's last page within 127, so the skip cannot jump over this end value.
    if (address == kLastAddress + 1) {
        const CRecordLock guard(m_recordLock);
        if (CBusRecord* record = RecordLocked(bus))
            for (int a = 1; a <= kLastAddress; ++a)
                if (!found.test(size_t(a)))
                    record->RemoveImage(quint8(a));
    }
    PostStatus(CNotifyEvent::MakeWParam(ENotifyCode::Scanning, 0), DeviceKeyOf(bus, quint8(address), kNone));
    EndCommand();
}

quint32 CClockSession::KeepOutputState(quint32 state) {
    if (CModuleImage* image = JobImage())
        image->SetWord(m_job.nItem, quint16(state));
    PostStatus(CNotifyEvent::MakeWParam(ENotifyCode::OutputState, int(state)), JobKey());
    return state;
}

// Decides from the stored word and asks the module only when that is unknown or the image is no
// relay kind. State 0, or one still unknown after asking, switches on; anything else switches off.
// The new word is stored only after the command succeeded.
bool CClockSession::ToggleRelay(const std::function<bool(bool on)>& switchTo) {
    CModuleImage* image = JobImage();
    const bool relays = image && (image->GetKind() == CModuleImage::KindRelayBoard ||
                                  image->GetKind() == CModuleImage::KindRelayLike);
    quint32 state = relays ? image->GetWord(m_job.nItem) : kUnknownState;
    if (state == kUnknownState)
        state = ReadRelayState();
    const bool on = state == 0 || state == kUnknownState;
    if (!switchTo(on))
        return false;
    if (image)
        image->SetWord(m_job.nItem, on ? 1 : 0);
    return true;
}

void CClockSession::ScanStep() {
    if (const CModuleImage* image = JobImage()) {
        if (const CKindJobs* jobs = JobsOf(image->GetKind()))
            (this->*jobs->pState)();
    }
    EndCommand();
}

void CClockSession::SetOutput() {
    if (const CModuleImage* image = JobImage()) {
        if (const CKindJobs* jobs = JobsOf(image->GetKind()))
            (this->*jobs->pOutput)();
    }
    EndCommand();
}

void CClockSession::ReadDevice() {
    const quint32 key = DeviceKeyOf(m_job.nBus, m_job.nAddress, kNone);
    bool ok = false;
    if (CModuleImage* image = JobImage()) {
        PostStatus(CNotifyEvent::MakeWParam(ENotifyCode::Transfer, ReadStarts), key);
        if (image->GetKind() == CModuleImage::KindInterfaceCard)
            ok = true;
        else if (image->GetKind() == CModuleImage::KindClock)
            ok = ReadClock(*image);
        else if (const CKindJobs* jobs = JobsOf(image->GetKind()))
            ok = TransferPages(*image, *jobs, false);
    }
    // A job without an image posts this failure with no start report before it.
    PostStatus(CNotifyEvent::MakeWParam(ENotifyCode::Transfer, ok ? ReadDone : ReadFailed), key);
    EndCommand();
}

// An interface card has no branch and no table row here, so writing one reports a failure,
// although reading one succeeds at once.
void CClockSession::WriteDevice() {
    bool ok = false;
    if (CModuleImage* image = JobImage()) {
        if (image->GetKind() == CModuleImage::KindClock)
            ok = WriteClock(*image);
        else if (const CKindJobs* jobs = JobsOf(image->GetKind()))
            ok = TransferPages(*image, *jobs, true);
    }
    PostStatus(CNotifyEvent::MakeWParam(ENotifyCode::Transfer, ok ? WriteDone : WriteFailed),
               DeviceKeyOf(m_job.nBus, m_job.nAddress, kNone));
    EndCommand();
}

// The total goes in the upper 16 bits and the units done in the lower: two pages are 16 units,
// posted as 0x00100000 and, after one step, as 0x00100001.
void CClockSession::StartProgress(int total) {
    m_nProgressTotal = total;
    m_nProgressDone = 0;
    PostStatus(CNotifyEvent::MakeWParam(ENotifyCode::BlockProgress, 1), quint32(total) << 16);
}

void CClockSession::StepProgress() {
    const int done = ++m_nProgressDone;
    PostStatus(CNotifyEvent::MakeWParam(ENotifyCode::BlockProgress, 2),
               quint32(m_nProgressTotal) << 16 | quint32(done));
}

// Moves the module's pages through the page buffer, page p as block p × 32, and stops at
// the first failed block; pages read before it stay in the image.
bool CClockSession::TransferPages(CModuleImage& image, const CKindJobs& jobs, bool write) {
    // A count in the row wins over the image's: the LQC kinds are registered with one page but
    // moved as two.
    const int pages = jobs.nPages ? jobs.nPages : image.m_nPages;
    if (pages < 1)
        return false;
    // The counters are set even when no start is posted, because StepProgress reports against
    // them.
    m_nProgressTotal = pages * kUnitsPerPage;
    m_nProgressDone = 0;
    if (write || jobs.bAnnounceRead)
        PostStatus(CNotifyEvent::MakeWParam(ENotifyCode::BlockProgress, 1), quint32(m_nProgressTotal) << 16);
    for (int page = 0; page < pages; ++page) {
        quint8* bytes = image.GetPage(page);
        if (!bytes)
            return false;
        if (write)
            std::memcpy(m_pageBuffer.data(), bytes, kPageSize);
        // Block numbers rise by 32 per 512-byte page, so page 1 starts at block 32. The buffer
        // must be filled before a write, and is copied out only after a good read, so a failed
        // block leaves its page as it was.
        if (!(write ? WriteBlock(image.m_nAddress, page * 32) : ReadBlock(image.m_nAddress, page * 32)))
            return false;
        if (!write)
            std::memcpy(bytes, m_pageBuffer.constData(), kPageSize);
    }
    return true;
}
