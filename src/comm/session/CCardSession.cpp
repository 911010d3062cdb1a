#include "comm/session/CCardSession.h"

#include "comm/transfer/CBusRecord.h"
#include "platform/CNotifyEvent.h"
#include "platform/DeviceKey.h"

namespace {

using Clock = std::chrono::steady_clock;

const QByteArray kAnswer = QByteArrayLiteral("3F");

} // namespace

CCardSession::CCardSession(const CCommTiming& timing) : CClockSession(timing, timing.keepAliveCard) {}

void CCardSession::SetScanMode(bool) {}

bool CCardSession::ProbeRelay(quint32) {
    return false;
}

bool CCardSession::WriteClock(CModuleImage&) {
    return false;
}

// ---- Connect and disconnect

// On the connection worker's thread. A wrong address or an unplugged card answers nothing,
// and then no session opens.
bool CCardSession::Connect() {
    BeginConnect();
    const bool ok = Start() && HearCard();
    SetState(StateIdle);
    const quint32 session = DeviceKey::WholeSession(SessionNumber());
    if (!ok) {
        PostStatus(CNotifyEvent::MakeWParam(ENotifyCode::Connect, 0), session);
        return false;
    }
    PostStatus(CNotifyEvent::MakeWParam(ENotifyCode::SessionOpen, 0), session);
    SetLoggedIn(true);
    return true;
}

bool CCardSession::HearCard() {
    Send(CardLine::KeepAliveLine());
    for (int attempt = 0; attempt < 3; ++attempt) {
        Send(CardLine::StatusLine());
        QByteArray reply;
        if (WaitForReply({kAnswer}, reply, Timing().cardReply, true) == WaitReply)
            return true;
        if (!IsRunning())
            break;
    }
    return false;
}

void CCardSession::Disconnect() {
    if (IsRunning())
        Pause(Timing().disconnectGrace);
    CClockSession::Disconnect();
}

// ---- Received lines

int CCardSession::HandleLine(const QByteArray& line, QByteArray& reply) {
    reply.clear();
    // While Connect hears the card, its first screen packets already count.
    if (!IsLoggedIn() && !InLoginWait())
        return WaitTimeOut;
    {
        const CRecordLock guard(RecordLock());
        EnsureRecordLocked(0);
    }
    CardLine::CPacket packet;
    const CardLine::EReceived kind = CardLine::Classify(line, m_nMinPacketChars, m_nPacketStart, packet);
    if (kind == CardLine::EReceived::ForJob) {
        reply = line;
        return WaitReply;
    }
    ShowPacket(kind, packet);
    return WaitTimeOut;
}

// A packet whose check byte failed, or too long to decode, changes nothing.
void CCardSession::ShowPacket(CardLine::EReceived kind, const CardLine::CPacket& packet) {
    if (kind != CardLine::EReceived::Screen && kind != CardLine::EReceived::Status)
        return;
    const CRecordLock guard(RecordLock());
    const quint8 current = CurrentRecordLocked();
    CBusRecord* record = RecordLocked(current);
    if (!record)
        return;
    CClockScreen& screen = record->Screen();
    bool changed = false;
    if (kind == CardLine::EReceived::Screen) {
        changed = screen.WriteBlock(packet.Block(), packet.Text());
    } else {
        changed = screen.SetMode(packet.Mode());
        changed = screen.SetCursor(packet.Cursor()) || changed;
        changed = screen.SetIndicators(packet.Indicators()) || changed;
    }
    if (changed)
        PostStatus(CNotifyEvent::MakeWParam(ENotifyCode::Display, 0),
                   DeviceKeyOf(current, DeviceKey::kAll, DeviceKey::kAll));
}

// ---- Keys and keep-alive

// A press goes out at once with its mask; the next pass after the key-release delay sends
// the release (0xFF). A key line also keeps the link alive.
void CCardSession::Poll() {
    const Clock::time_point now = Clock::now();
    if (now - m_lastKeyLine < std::chrono::milliseconds(PollDelay()))
        return;
    if (const quint8 mask = KeyMask(); mask != m_nLastSentMask) {
        m_nLastSentMask = mask;
        m_bKeyPending = true;
    }
    m_lastKeyLine = now;
    if (!m_bKeyPending)
        return;
    Send(CardLine::KeyLine(m_nLastSentMask));
    m_bKeyPending = false;
    ReleaseKeys(m_nLastSentMask);
    KeptAlive(now);
    SetPollDelay(m_nLastSentMask != CardLine::kKeysUp ? int(Timing().keyRelease.count()) : 0);
}

void CCardSession::KeepAlive() {
    if (IsLoggedIn())
        Send(CardLine::KeepAliveLine());
}
