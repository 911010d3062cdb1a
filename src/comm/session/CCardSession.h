#pragma once

#include "comm/session/CClockSession.h"
#include "comm/wire/CardLine.h"

// The bus through a PC-link interface card, on a serial line or on Ethernet. Everything is
// text lines of hexadecimal pairs: commands whose "3F" answers the waiting job takes, and
// the clock's screen and status packets ("38"), which the session shows itself. The card
// keeps a buffer of one 512-byte page: a page is loaded into it and read by blocks of 16
// bytes, or written by blocks and stored as a page, then released.
class CCardSession : public CClockSession {
public:
    explicit CCardSession(const CCommTiming& timing);

    // Sends the keep-alive, then asks the card's status: only a card that answers opens the
    // session ("Session Open"); otherwise 1001 detail 0.
    bool Connect() override;
    // The card gets its grace before the thread stops.
    void Disconnect() override;
    void SetScanMode(bool on) override;

protected:
    void Poll() override;
    void KeepAlive() override;
    int HandleLine(const QByteArray& line, QByteArray& reply) override;
    void Scan() override;
    bool ProbeRelay(quint32 key) override;
    bool ReadBlock(int address, int block) override;
    bool WriteBlock(int address, int block) override;
    bool ReadClock(CModuleImage& image) override;
    // The clock's schedules cannot be written through a card.
    bool WriteClock(CModuleImage& image) override;
    quint32 ReadInputState() override;
    bool SetInputOutput() override;
    quint32 ReadRelayState() override;
    bool SetRelayState() override;

    // A received line must be longer than this to be looked at as a "38" packet.
    int m_nMinPacketChars = 0;
    // Where decoding of a received line starts.
    int m_nPacketStart = 0;

private:
    // What the card's status says of its buffer for a page.
    enum class EBuffer { Idle, Holds, Other, Unknown };

    bool HearCard();
    void ScanBus();
    void ShowPacket(CardLine::EReceived kind, const CardLine::CPacket& packet);
    EBuffer BufferStatus(quint8 address, quint8 block, ms busyPause);
    bool LoadPage(quint8 address, quint8 block);
    bool ReadPageBlocks();
    bool WritePageBlocks();
    void ReleaseBuffer();
    // Selects a block (of the buffer or of the clock's memory), then reads its 16 bytes.
    bool ReadSixteen(const QByteArray& select, const QByteArray& read, qsizetype minLength, quint8* to);

    // Key lines: the session thread's own.
    quint8 m_nLastSentMask = 0xFF;
    bool m_bKeyPending = false;
    std::chrono::steady_clock::time_point m_lastKeyLine;
};
