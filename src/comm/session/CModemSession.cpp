#include "comm/session/CModemSession.h"

#include "platform/CAnsiCodec.h"

namespace {

const QByteArray kOk = QByteArrayLiteral("OK");

} // namespace

CModemSession::CModemSession(const CCommTiming& timing, QList<QByteArray> loginReplies,
                             std::optional<CPortRecord> port, QString phone)
    : CDirectSession(timing, std::move(loginReplies)), m_port(std::move(port)), m_strPhone(std::move(phone)) {}

QByteArray CModemSession::DialString(const QString& phone) {
    static const QByteArray kDialCharacters = QByteArrayLiteral("0123456789*#,+- WTP!");
    QByteArray dial;
    for (const QChar c : phone.toUpper()) {
        if (c.unicode() < 0x80 && kDialCharacters.contains(static_cast<char>(c.unicode())))
            dial.append(static_cast<char>(c.unicode()));
    }
    return dial;
}

// On the connection worker's thread. Every wait and pause ends as soon as the session stops.
bool CModemSession::Connect() {
    BeginConnect();
    const bool ok = RunModemDialogue();
    SetState(StateIdle);
    return ok;
}

// A session whose thread did not start reports nothing; the manager reports the failure.
bool CModemSession::RunModemDialogue() {
    if (!Start())
        return false;
    return FinishConnect((!m_port || Dial()) && LogIn());
}

bool CModemSession::Dial() {
    if (!Attention() && !Attention())
        return false;
    Pause(Timing().resetDelay);
    if (!Command(QByteArrayLiteral("ATZ\r"), Timing().resetPause, kOk, Timing().modemReply))
        return false;
    if (!m_port->strInitString.isEmpty() &&
        !Command(CAnsiCodec::Encode(m_port->strInitString), Timing().initPause, kOk, Timing().modemReply))
        return false;
    return Command(QByteArrayLiteral("ATDT") + DialString(m_strPhone) + QByteArrayLiteral("\r\n"),
                   Timing().initPause, QByteArrayLiteral("CONNECT"), Timing().dialWait);
}

// The modem's echo "AT" ends the wait as a restart, which counts here as an answer.
bool CModemSession::Attention() {
    if (!DropStaleLines())
        return false;
    Send(QByteArrayLiteral("AT\r"));
    QByteArray reply;
    const int answer = WaitForReply({kOk}, reply, Timing().modemReply, true);
    return answer == WaitReply || answer == WaitRestarted;
}

bool CModemSession::Command(const QByteArray& line, std::chrono::milliseconds pause, const QByteArray& expected,
                            std::chrono::milliseconds wait) {
    if (!DropStaleLines())
        return false;
    Send(line);
    Pause(pause);
    QByteArray reply;
    return WaitForReply({expected}, reply, wait, true) == WaitReply;
}

// What the modem said after the answer that counted (the "OK" behind an echo) must not answer
// the next command. A hang-up among it ends the dialogue.
bool CModemSession::DropStaleLines() {
    QByteArray reply;
    while (!ReceivedLines().IsEmpty()) {
        if (ReceiveLine(reply) == WaitLost)
            return false;
    }
    return true;
}
