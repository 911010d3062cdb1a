#pragma once

#include "comm/transfer/CModuleImage.h"

#include <memory>
#include <vector>

// Module images for the converter tests, filled as a module's memory would be: every byte
// from a hash of the module's address and the offset, so a byte a converter should have left
// alone, or one moved or stale, shows.
inline std::unique_ptr<CModuleImage> TransferImage(quint8 kind, int address, int pages, int outputs,
                                                   quint8 lcpIndex = 0) {
    auto image = std::make_unique<CModuleImage>();
    image->SetKind(kind);
    image->m_nAddress = address;
    image->m_nPages = pages;
    image->m_nOutputs = outputs;
    image->m_byLcpIndex = lcpIndex;
    image->AllocBuffer();
    for (int p = 0; quint8* page = image->GetPage(p); ++p) {
        for (int i = 0; i < CModuleImage::kPageSize; ++i)
            page[i] = quint8((address * 131 + (p * CModuleImage::kPageSize + i) * 29 + 7) % 251);
    }
    return image;
}

inline std::vector<quint8> ImageBytes(CModuleImage& image) {
    std::vector<quint8> bytes;
    for (int p = 0; const quint8* page = image.GetPage(p); ++p)
        bytes.insert(bytes.end(), page, page + CModuleImage::kPageSize);
    return bytes;
}

inline std::unique_ptr<CModuleImage> CopyOfImage(CModuleImage& image) {
    auto copy = std::make_unique<CModuleImage>();
    copy->CopyHeader(image);
    copy->m_nOutputs = image.m_nOutputs;
    copy->m_byLcpIndex = image.m_byLcpIndex;
    const std::vector<quint8> bytes = ImageBytes(image);
    for (int p = 0; quint8* page = copy->GetPage(p); ++p)
        std::copy_n(bytes.begin() + p * CModuleImage::kPageSize, CModuleImage::kPageSize, page);
    return copy;
}

// The offsets at which two images of one size differ.
inline std::vector<int> DifferingOffsets(CModuleImage& a, CModuleImage& b) {
    const std::vector<quint8> x = ImageBytes(a);
    const std::vector<quint8> y = ImageBytes(b);
    std::vector<int> offsets;
    for (size_t i = 0; i < x.size() && i < y.size(); ++i) {
        if (x[i] != y[i])
            offsets.push_back(int(i));
    }
    return offsets;
}
