#pragma once

#include "document/CBusItemDoc.h"

#include <array>

// A thermostat interface for up to 32 room thermostats, one bus address per started eight.
// Thermostat n appears to the system as relay n of the interface: on for day, off for night.
class CTavoDoc : public CBusItemDoc {
public:
    static const CDeviceClass Class;

    static constexpr int kTstats = 32;

    // One thermostat's settings, temperatures in the thermostat's own unit.
    struct ThermostatRecord {
        int nDayCool = 72;
        int nCoolMin = 68;
        int nCoolMax = 78;
        int nNightCool = 78;
        int nDayHeat = 70;
        int nHeatMin = 60;
        int nHeatMax = 78;
        int nNightHeat = 60;
        // 0 off, 1 emergency heat, 2 auto, 3 cool, 4 heat.
        int nMode = 2;
        // 0 on, 1 auto.
        int nDayFan = 1;
        int nNightFan = 1;
        // 0 Fahrenheit, 1 Celsius.
        int nUnit = 0;
        // 1: the clock overrides the thermostat.
        int nClockOverride = 1;

        bool operator==(const ThermostatRecord&) const = default;
    };

    explicit CTavoDoc(CBolvarDoc* bus);

    const CDeviceClass& GetDeviceClass() const override { return Class; }
    QString GetPartNumber() const override;
    bool CopyFrom(const CBusItemDoc* source, bool all) override;
    void PrintSchedule(CPrintDC& dc, CPrintInfo& info) override;
    bool GetDxfExtent(CDxfRect& extent) const override;
    bool DrawDxf(CDxfFile& file, int x, int y) override;

    // More thermostats than this leave no room for the programming box below them: it stands
    // at the top right, level with the head.
    static constexpr int kTstatsAboveTheBox = 30;

    int m_nTstatCount = kTstats;
    QString m_strComments;
    std::array<ThermostatRecord, kTstats> m_Tstats{};
    std::array<QString, kTstats> m_strTstatLocation;

protected:
    void WriteRecordFields(CJobArchive& ar) override;
    int RecordEndCode() const override { return 8; }
    bool ReadRecordField(CJobArchive& ar, int code, const QString& value) override;

private:
    bool ReadTavos(CJobArchive& ar);
    void ReadTavoField(int tstat, int code, const QString& value);
};
