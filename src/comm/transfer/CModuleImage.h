#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

// The communication side's copy of one module's programming memory, in 512-byte pages, with
// the last known state of each of its outputs. Sessions fill and send it page by page; the
// converters of the upload/download dialog read and write it while no transfer runs.
// Module kinds are the wire's numbering, not the document's device types.
class CModuleImage {
public:
    static constexpr int kPageSize = 512;
    static constexpr int kStateWords = 64;
    static constexpr quint16 kUnknownState = 0xFFFF;

    enum EKind : quint8 {
        KindRelayBoard = 2,
        KindSwitch = 4,
        KindContakt = 6,
        KindLqc1 = 8,
        KindLqc3 = 9,
        KindRelayLike = 11,
        KindDimmerBoard = 13,
        KindInterfaceCard = 15,
        KindClock = 16,
    };

    CModuleImage();
    virtual ~CModuleImage();

    CModuleImage(const CModuleImage&) = delete;
    CModuleImage& operator=(const CModuleImage&) = delete;

    void SetKind(quint8 kind) { m_byKind = kind; }
    quint8 GetKind() const { return m_byKind; }

    // The state of output index; only indices below the output count and below 64 count:
    // others are ignored, and read as 0.
    void SetWord(int index, quint16 value);
    quint16 GetWord(int index) const;

    // Allocates the kind's buffer, zero-filled; a kind without one allocates nothing.
    void AllocBuffer();
    // Page n, allocating the buffer first when there is none; null for a kind without a
    // buffer or a page beyond it.
    quint8* GetPage(int n);
    int BufferSize() const { return m_nBufferSize; }

    // Takes kind, address and page count from other; TRUE.
    virtual bool CopyHeader(const CModuleImage& other);
    // TRUE when address, page count and kind are equal.
    virtual bool SameHeader(const CModuleImage& other) const;

    // Bytes of memory a module of that kind holds (pages counts only for relay boards).
    static int BufferSizeOf(quint8 kind, int pages);
    // What the upload/download list calls a module of that kind.
    static QString KindLabel(quint8 kind, int outputs);

    // Relay boards only: the panel's LCP index (LCP number - 1); others leave it unset.
    quint8 m_byLcpIndex = 0;
    // Relays, buttons, inputs or triggers (32 for the clock, 1 for an interface card).
    int m_nOutputs = 0;
    // The module's first bus address; -1 until set.
    int m_nAddress = -1;
    // 512-byte pages of memory; for relay boards also the bus addresses the module takes.
    int m_nPages = 0;

private:
    std::array<quint16, kStateWords> m_wState;
    quint8 m_byKind = 0;
    int m_nBufferSize = 0;
    std::vector<quint8> m_pBuffer;
};
