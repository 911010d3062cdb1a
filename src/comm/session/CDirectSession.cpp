/*
 * Plays the modem for a clock on a direct line: it connects, logs in, hangs up, sorts received
 * lines and sends key presses. Connect runs the dialogue up to the login and leaves the result in
 * the login flag, on which IsBusy, KeepAlive and the wait in Disconnect depend. HandleLine acts on
 * control words and display frames itself and passes on only what may answer a command. Poll sends
 * key changes at a pace set by the poll delay.
 */
#include "comm/session/CDirectSession.h"

#include "comm/transfer/CBusRecord.h"
#include "platform/CAnsiCodec.h"
#include "platform/CNotifyEvent.h"
#include "platform/DeviceKey.h"

#include <QSettings>

namespace {

using Clock = std::chrono::steady_clock;

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");
const QByteArray kNoCarrier = QByteArrayLiteral("NO CARRIER\r\n");

// Values 10 to 15 become the characters ':' to '?', not letters, unlike the digits of
// WithChecksum.
char SumCharacter(qint32 sum, int shift) {
    return static_cast<char>('0' + ((sum >> shift) & 0xF));
}

} // namespace

CDirectSession::CDirectSession(const CCommTiming& timing, QList<QByteArray> loginReplies)
    : CClockSession(timing, timing.keepAliveClock), m_loginReplies(std::move(loginReplies)) {}

QList<QByteArray> CDirectSession::DefaultLoginReplies() {
    return {QByteArrayLiteral("LOGIN ACCEPT"), QByteArrayLiteral("LOGIN MASTER")};
}

// Each reply is replaced on its own, so setting one key leaves the other's default in place.
QList<QByteArray> CDirectSession::LoginReplies(const QSettings& settings) {
    QList<QByteArray> replies = DefaultLoginReplies();
    const QString keys[] = {QStringLiteral("Settings/LoginReply1"), QStringLiteral("Settings/LoginReply2")};
    for (int i = 0; i < 2; ++i) {
        const QByteArray text = CAnsiCodec::Encode(settings.value(keys[i]).toString());
        if (!text.isEmpty())
            replies[i] = text;
    }
    return replies;
}

// The sum covers only the characters kept from the password, not the "PW". A sum of 0x01A5 is sent
// as "01:5".
QByteArray CDirectSession::MakeLoginLine(const QString& password) {
    const QByteArray characters = CAnsiCodec::Encode(password).left(kPasswordLength);
    const qint32 sum = Checksum(characters, static_cast<int>(characters.size()));
    QByteArray line = QByteArrayLiteral("PW") + characters;
    for (const int shift : {12, 8, 4, 0})
        line.append(SumCharacter(sum, shift));
    return line + kLineEnd;
}

// A sum of 0x1A5 ends the line with "A5", and 5 is padded to "05". Only the digits are put in
// upper case, not the text.
QByteArray CDirectSession::WithChecksum(const QByteArray& text) {
    const quint8 sum = static_cast<quint8>(Checksum(text, static_cast<int>(text.size())));
    return text + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper() + kLineEnd;
}

// Losing the login also ends the busy state, which stops loops such as the bus scan.
bool CDirectSession::IsBusy() const {
    return CClockSession::IsBusy() && IsLoggedIn();
}

void CDirectSession::SetLogin(const QString& password) {
    SetLoginLine(MakeLoginLine(password));
}

void CDirectSession::SetScanMode(bool on) {
    Send(on ? QByteArrayLiteral("SCON\r\n") : QByteArrayLiteral("SCOFF\r\n"));
}

void CDirectSession::KeepAlive() {
    if (IsLoggedIn())
        Send(QByteArrayLiteral("P\r\n"));
}

// ---- Connect and disconnect

// On the connection worker's thread: the PC reports a call, the clock answers it, the PC
// reports the connection and logs in.
bool CDirectSession::Connect() {
    BeginConnect();
    const bool ok = RunConnectDialogue();
    // The state returns to idle after a failure too, so the return value has to tell the two
    // apart.
    SetState(StateIdle);
    return ok;
}

// A failed start, a missing "ATA" and a refused login all end in FinishConnect, so each is
// reported and hung up the same way.
bool CDirectSession::RunConnectDialogue() {
    const quint32 session = DeviceKey::WholeSession(SessionNumber());
    bool ok = false;
    if (Start()) {
        PostStatus(CNotifyEvent::MakeWParam(ENotifyCode::Ringing, 1), session);
        Send(QByteArrayLiteral("AT\r\n"));
        Pause(Timing().ringPause);
        Send(QByteArrayLiteral("RING\r\n"));
        QByteArray reply;
        if (WaitForReply({QByteArrayLiteral("ATA")}, reply, Timing().answerWait, true) == WaitReply) {
            Send(QByteArrayLiteral("CONNECT 57600\r\n"));
            Pause(Timing().connectPause);
            ok = LogIn();
        }
    }
    return FinishConnect(ok);
}

// "Connecting . . .", the login line, and one of the clock's two replies.
bool CDirectSession::LogIn() {
    PostStatus(CNotifyEvent::MakeWParam(ENotifyCode::Connect, 1), DeviceKey::WholeSession(SessionNumber()));
    Send(LoginLine());
    QByteArray reply;
    return WaitForReply(m_loginReplies, reply, Timing().loginWait, true) == WaitReply;
}

// Open: 1004 and logged in. Failed: 1001 with detail 0 and the line hung up.
bool CDirectSession::FinishConnect(bool ok) {
    const quint32 session = DeviceKey::WholeSession(SessionNumber());
    if (ok) {
        PostStatus(CNotifyEvent::MakeWParam(ENotifyCode::SessionOpen, 0), session);
        SetLoggedIn(true);
        return true;
    }
    PostStatus(CNotifyEvent::MakeWParam(ENotifyCode::Connect, 0), session);
    Send(kNoCarrier);
    return false;
}

// The clock answers the hang-up with one of its own, which the session thread reads.
void CDirectSession::Disconnect() {
    if (IsRunning()) {
        // Reset before the hang-up goes out, so that an earlier event cannot end the wait below at
        // once.
        LineEvent().Reset();
        Send(kNoCarrier);
        if (IsLoggedIn())
            LineEvent().Wait(Timing().disconnectGrace);
    }
    Stop();
}

// ---- Received lines

int CDirectSession::HandleLine(const QByteArray& line, QByteArray& reply) {
    // The reply stays empty unless the result is WaitReply.
    reply.clear();
    // Control words match in any letter case; "P" and "DD" below must match exactly.
    const QByteArray upper = line.toUpper();
    if (upper == "AT") {
        // The clock restarted its dialogue. Outside a login wait that ends the session.
        if (InLoginWait())
            LineEvent().Set();
        else
            EndedByPeer(false);
        return WaitRestarted;
    }
    if (upper == "END SESSION") {
        EndedByPeer(true);
        return WaitLost;
    }
    if (upper == "+++ATH") {
        EndedByPeer(false);
        return WaitRestarted;
    }
    if (upper == "NO DIAL TONE" || upper == "NO DIALTONE" || upper == "NO CARRIER") {
        EndedByPeer(false);
        return WaitLost;
    }
    // Creating the current record also creates record 0, which ShowFrame needs for the first
    // frame. The lock is released at the end of this block, before ShowFrame takes it.
    if (IsLoggedIn()) {
        const CRecordLock guard(RecordLock());
        EnsureRecordLocked(CurrentRecordLocked());
    }
    // Keep-alive lines and display frames are used up here and cannot pass for a command's reply.
    if (line == "P")
        return WaitTimeOut;
    if (line.startsWith("DD")) {
        ShowFrame(line);
        return WaitTimeOut;
    }
    reply = line;
    return WaitReply;
}

// Frames go to record 0 whichever record is current, and only a frame that the parser accepts is
// announced.
void CDirectSession::ShowFrame(const QByteArray& frame) {
    const CRecordLock guard(RecordLock());
    CBusRecord* record = RecordLocked(0);
    if (record && record->Screen().ParseScreenPacket(frame))
        PostStatus(CNotifyEvent::MakeWParam(ENotifyCode::Display, 0), DeviceKey::WholeBus(SessionNumber()));
}

// ---- Keys

// A press goes out at once; the release (mask 0xFF) follows no sooner than the key-release
// delay. A key line also keeps the link alive.
void CDirectSession::Poll() {
    const Clock::time_point now = Clock::now();
    if (now - m_lastPoll <= std::chrono::milliseconds(PollDelay()))
        return;
    // Only a change of the mask queues a line, so a key held down is sent once.
    if (const quint8 mask = KeyMask(); mask != m_nLastSentMask) {
        m_nLastSentMask = mask;
        m_nSendCount = 1;
    }
    m_lastPoll = now;
    if (m_nSendCount == 0)
        return;
    // The mask is followed by its complement, which lets a receiver check it: 0xFE goes out as
    // 0xFE, 0x01.
    QByteArray line("K");
    line.append(static_cast<char>(m_nLastSentMask));
    line.append(static_cast<char>(~m_nLastSentMask));
    Send(line + kLineEnd);
    --m_nSendCount;
    ReleaseKeys(m_nLastSentMask);
    KeptAlive(m_lastPoll);
    // After a release the delay drops to 0, so the next press need not wait.
    SetPollDelay(m_nLastSentMask < 0xFF ? static_cast<int>(Timing().keyRelease.count()) : 0);
}
