#pragma once

#include "document/CBusItemDoc.h"
#include "document/CDeviceClass.h"
#include "document/CDocumentHost.h"
#include "output/CDxfRect.h"

#include <QPoint>
#include <QString>
#include <QStringList>

// A device with a riser block of a given extent: its block is a circle at the origin whose
// radius is its bus address, and its schedule one short line that moves the point down 100.
class CBlockDevice : public CBusItemDoc {
public:
    static const CDeviceClass Class;

    explicit CBlockDevice(CBolvarDoc* bus) : CBusItemDoc(bus) {}
    CBlockDevice(const CDxfRect& extent, const QString& floor) : CBusItemDoc(nullptr), m_extent(extent) {
        m_strFloor = floor;
    }

    const CDeviceClass& GetDeviceClass() const override { return Class; }
    bool GetDxfExtent(CDxfRect& extent) const override {
        extent = m_extent;
        return true;
    }
    bool DrawDxf(CDxfFile& file, int x, int y) override {
        return !m_bFailDraw && DxfCircle(file, x, y, m_nFirstAddress, 0);
    }
    bool WriteDxfSchedule(CDxfFile& file, QPoint& position) override {
        if (!DxfLine(file, position.x(), position.y(), position.x() + 10, position.y(), 0))
            return false;
        position.ry() -= 100;
        return true;
    }

    CDxfRect m_extent{-75, 0, 75, -205};
    bool m_bFailDraw = false;
};

// The windows' side of the DXF exports: answers the save dialog with a path set by the test.
struct CDxfTestHost : CDocumentHost {
    QString strAnswer;
    QStringList proposed;
    void ShowCoverPage() override {}
    void RefreshInputForm() override {}
    void DetachForm() override {}
    void RefreshAll() override {}
    void SetAutoSaveCountdown(int) override {}
    void RunEditGroupsDialog() override {}
    void RunEditScheduleDialog() override {}
    QString ChooseDxfPath(const QString& proposedName) override {
        proposed << proposedName;
        return strAnswer;
    }
};
