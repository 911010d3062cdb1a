#pragma once

#include "comm/CPortRecord.h"
#include "comm/session/CDirectSession.h"

#include <optional>

// The clock reached through a dial-up modem on a serial port. It differs from the direct
// session only in its connect dialogue: it wakes the modem with AT commands, resets and
// initialises it, dials the clock's number and logs in once the modem reports the connection.
class CModemSession : public CDirectSession {
public:
    // port: the modem's record (its initialisation string); none skips the modem dialogue and
    // logs in at once. phone: the clock's number, as the user typed it.
    CModemSession(const CCommTiming& timing, QList<QByteArray> loginReplies, std::optional<CPortRecord> port,
                  QString phone);

    // The dial characters of a number; anything else (a pasted CR would start a command of
    // its own) is left out. Lower-case dial modifiers count as upper-case ones.
    static QByteArray DialString(const QString& phone);

    bool Connect() override;

private:
    bool RunModemDialogue();
    // Wakes, resets, initialises the modem and dials; TRUE once it reports the connection.
    bool Dial();
    // "AT" answered by "OK" or by the modem's echo of it.
    bool Attention();
    bool DropStaleLines();
    bool Command(const QByteArray& line, std::chrono::milliseconds pause, const QByteArray& expected,
                 std::chrono::milliseconds wait);

    const std::optional<CPortRecord> m_port;
    const QString m_strPhone;
};
