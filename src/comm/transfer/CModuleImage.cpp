/*
 * Holds one module's memory as a flat byte buffer handed out in 512-byte pages, beside a fixed
 * table of output states. The kind and page count decide the buffer's size, so both must be set
 * before the first GetPage call, which allocates on demand. A later change of either takes effect
 * only through AllocBuffer.
 */
#include "comm/transfer/CModuleImage.h"

#include <algorithm>

CModuleImage::CModuleImage() {
    m_wState.fill(kUnknownState);
}

CModuleImage::~CModuleImage() = default;

// Two limits apply, the module's output count and the table's 64 words, so m_nOutputs must be set
// before states are stored.
void CModuleImage::SetWord(int index, quint16 value) {
    if (index >= 0 && index < m_nOutputs && index < kStateWords)
        m_wState[static_cast<size_t>(index)] = value;
}

quint16 CModuleImage::GetWord(int index) const {
    return (index >= 0 && index < m_nOutputs && index < kStateWords) ? m_wState[static_cast<size_t>(index)] : 0;
}

int CModuleImage::BufferSizeOf(quint8 kind, int pages) {
    switch (kind) {
    case KindRelayBoard:
    case KindRelayLike:
        // A negative page count gives an empty buffer instead of a negative size.
        return std::max(pages, 0) * kPageSize;
    case KindSwitch:
    case KindContakt:
        return kPageSize;
    case KindLqc1:
    case KindLqc3:
        return 2 * kPageSize;
    case KindDimmerBoard:
        return 3 * kPageSize;
    case KindClock:
        return 4 * kPageSize;
    default:
        return 0;
    }
}

void CModuleImage::AllocBuffer() {
    m_nBufferSize = BufferSizeOf(m_byKind, m_nPages);
    // Discards the old contents, and pointers from earlier GetPage calls may no longer be valid.
    m_pBuffer.assign(static_cast<size_t>(m_nBufferSize), 0);
}

quint8* CModuleImage::GetPage(int n) {
    if (m_nBufferSize == 0)
        AllocBuffer();
    // A dimmer board has 3 × 512 = 1536 bytes: page 2 starts at 1024 and passes, page 3 starts at
    // 1536 and gives null.
    if (n < 0 || n * kPageSize >= m_nBufferSize)
        return nullptr;
    return m_pBuffer.data() + static_cast<size_t>(n) * kPageSize;
}

// Buffer, output states, output count and LCP index stay as they were.
bool CModuleImage::CopyHeader(const CModuleImage& other) {
    m_byKind = other.m_byKind;
    m_nAddress = other.m_nAddress;
    m_nPages = other.m_nPages;
    return true;
}

bool CModuleImage::SameHeader(const CModuleImage& other) const {
    return m_nAddress == other.m_nAddress && m_nPages == other.m_nPages && m_byKind == other.m_byKind;
}

QString CModuleImage::KindLabel(quint8 kind, int outputs) {
    switch (kind) {
    case KindRelayBoard:
        return QStringLiteral("%1 Relay Board").arg(outputs);
    case KindSwitch:
        return QStringLiteral("%1 Button Switch").arg(outputs);
    case KindContakt:
        return QStringLiteral("Contakt");
    case KindLqc1:
        return QStringLiteral("LQC 1");
    case KindLqc3:
        return QStringLiteral("LQC 3");
    case KindDimmerBoard:
        return QStringLiteral("%1 Dimmer Board").arg(outputs);
    case KindInterfaceCard:
        return QStringLiteral("Interface Card");
    case KindClock:
        return QStringLiteral("Schedule");
    default:
        return QStringLiteral("To be developed");
    }
}
