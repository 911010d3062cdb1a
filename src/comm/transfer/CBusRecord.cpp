/*
 * Keeps images in a map that owns them, so a pointer from Lookup dangles once its address is given
 * another image or removed.
 */
#include "comm/transfer/CBusRecord.h"

CBusRecord::~CBusRecord() = default;

CModuleImage* CBusRecord::Lookup(quint8 address) const {
    const auto found = m_images.find(address);
    return found == m_images.end() ? nullptr : found->second.get();
}

void CBusRecord::SetImage(std::unique_ptr<CModuleImage> image) {
    if (!image)
        return;
    const auto address = static_cast<quint16>(image->m_nAddress);
    m_images[address] = std::move(image);
}

QString CBusRecord::GetName() const {
    return QStringLiteral("Bus");
}
