#pragma once

#include "comm/CClockScreen.h"
#include "comm/transfer/CModuleImage.h"

#include <QString>

#include <map>
#include <memory>

// Everything a session knows of one bus: the clock's display and one memory image per module
// found on it, keyed by the module's first bus address. The record owns both.
class CBusRecord {
public:
    CBusRecord() = default;
    virtual ~CBusRecord();

    CBusRecord(const CBusRecord&) = delete;
    CBusRecord& operator=(const CBusRecord&) = delete;

    // The image stored for address, or null.
    CModuleImage* Lookup(quint8 address) const;
    // Stores image under its own address, deleting one stored there before.
    void SetImage(std::unique_ptr<CModuleImage> image);
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    // Deletes the image stored for address, if any.
    void RemoveImage(quint8 address) { m_images.erase(address); }
    // Always "Bus".
    virtual QString GetName() const;

    CClockScreen& Screen() { return m_screen; }
    const CClockScreen& Screen() const { return m_screen; }

private:
    CClockScreen m_screen;
    std::map<quint16, std::unique_ptr<CModuleImage>> m_images;
};
