#pragma once

#include "comm/session/CClockSession.h"

class QSettings;

// The clock's line protocol on a serial line cabled straight to the clock. The clock expects
// a modem there, so the session plays one: it reports a call, answers the clock's "ATA" with
// a connect message and logs in with a password line. Then it scans the bus through the
// clock, reads and switches outputs, and mirrors the clock's display and keypad.
class CDirectSession : public CClockSession {
public:
    static constexpr int kPasswordLength = 6;

    // loginReplies: the clock's two login replies (LoginReplies).
    CDirectSession(const CCommTiming& timing, QList<QByteArray> loginReplies);

    // The two replies with which the clock accepts a login, from the settings
    // "Settings/LoginReply1" and "Settings/LoginReply2"; an empty one takes its default, as an
    // empty prefix would accept any line.
    static QList<QByteArray> LoginReplies(const QSettings& settings);
    static QList<QByteArray> DefaultLoginReplies();
    // "PW", at most six characters of the password, four sum characters, CR LF.
    static QByteArray MakeLoginLine(const QString& password);
    // text, two hexadecimal digits of its sum's low byte, CR LF.
    static QByteArray WithChecksum(const QByteArray& text);

    bool IsBusy() const override;
    bool Connect() override;
    void Disconnect() override;
    // The password serves only to build the login line; it is kept nowhere else.
    void SetLogin(const QString& password) override;
    void SetScanMode(bool on) override;

protected:
    // The connect dialogue's last steps, shared with the modem session.
    bool LogIn();
    bool FinishConnect(bool ok);

    void Poll() override;
    void KeepAlive() override;
    int HandleLine(const QByteArray& line, QByteArray& reply) override;
    void Scan() override;
    bool ProbeRelay(quint32 key) override;
    // A module's page through the clock's window, and the clock's own schedule memory.
    bool ReadBlock(int address, int block) override;
    bool WriteBlock(int address, int block) override;
    bool ReadClock(CModuleImage& image) override;
    bool WriteClock(CModuleImage& image) override;
    quint32 ReadInputState() override;
    bool SetInputOutput() override;
    quint32 ReadRelayState() override;
    bool SetRelayState() override;

private:
    // The window steps; each ends FALSE when the job stops running.
    bool WindowStatus(int address, int block, bool& holds);
    bool WindowWait(int address, int block, int op, bool withLevel, ms poll);
    bool WindowOpenForWrite(int address, int block);
    bool WindowStore(int address, int block);
    // Memory reads: each chunk with up to three tries. A try that times out, a reply that does
    // not count, or a memory reply left over from before marks the read unsure, as a late or
    // repeated reply may have been taken for another chunk's. A last read of the final chunk
    // must agree; an unsure read is read again once the line is quiet.
    bool ReadChunks(int memoryAddress, int chunks, quint8* bytes, bool progress = true);
    bool ReadChunk(int memoryAddress, quint8* bytes);
    // One memory command (a read, else a write) with up to three tries; a try without a reply
    // that counts marks the transfer unsure, and so does a write acknowledgement a read passes.
    bool MemoryExchange(const QByteArray& line, bool reading, QByteArray& reply);
    bool AwaitMemoryReply(bool reading, QByteArray& reply);
    void DrainMemoryReplies();
    void Settle();
    // Memory writes: a write reply does not say which chunk it answers, so a late or repeated
    // one can stand in for the reply of a chunk whose line was lost. The final chunk is read
    // back; when it differs or the writes were unsure, the memory is read back whole and the
    // chunks that differ are written again.
    bool WriteChunks(int memoryAddress, int chunks, const quint8* bytes);
    bool WriteChunk(int memoryAddress, const quint8* bytes);
    bool RunConnectDialogue();
    void ShowFrame(const QByteArray& frame);
    void ScanBus();
    // The relay-state exchange for an output; answers the state byte or 0xFFFF.
    quint32 RelayStateByte(quint8 address, quint8 item);

    const QList<QByteArray> m_loginReplies;

    // Key lines: the session thread's own.
    quint8 m_nLastSentMask = 0xFF;
    int m_nSendCount = 0;
    std::chrono::steady_clock::time_point m_lastPoll;
    bool m_bUnsure = false;
};
