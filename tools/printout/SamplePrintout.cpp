// Prints a small sample job to a PDF file: a clock with three schedules, a relay panel, a
// breaker panel, a dimmer panel with two scenes, two switches and the groups they switch.

#include "devices/breaker/CBreakerDoc.h"
#include "devices/clock/CDTCDoc.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/groups/CGroup.h"
#include "devices/relay/CRelayDoc.h"
#include "document/CBolvarDoc.h"
#include "document/COptionLists.h"
#include "output/CDxfExport.h"
#include "output/CDxfFile.h"
#include "output/CJobPrintout.h"
#include "output/CPrintJob.h"
#include "platform/CPrompt.h"

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextStream>

namespace {

// The sample is built without asking anything.
class CSilentPrompt : public CPrompt {
public:
    Answer ShowMessage(const QString&, Icon, Buttons buttons, const QString&) override {
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
};

void BuildRelayPanel(CRelayDoc& relay) {
    relay.m_strName = QStringLiteral("North Wing");
    relay.m_strLocation = QStringLiteral("Electrical Room 2");
    relay.m_strFloor = QStringLiteral("2");
    relay.m_strPowerSupplyCircuit = QStringLiteral("PS-7");
    relay.m_strDimensions = QStringLiteral("24x36x6");
    relay.m_strSerialNumber = QStringLiteral("SN-0042");
    relay.m_nSupplyVoltage = 1;
    relay.m_nPanelMode = CRelayDoc::ModeEightZones;
    const char* const loads[] = {"LOBBY", "CORRIDOR", "READING", "STACKS", "OFFICE", "SPARE", "EXIT", "SITE"};
    for (int p = 0; p < 8; ++p) {
        const auto i = static_cast<std::size_t>(p);
        relay.m_astrLoadName[i] = QString::fromLatin1(loads[p]);
        relay.m_anZone[i] = p / 2 + 1;
        relay.m_astrLineFeedPanel[i] = QStringLiteral("LP1");
        relay.m_astrLineFeedCircuit[i] = QString::number(p * 2 + 1);
        relay.m_anVoltage[i] = p < 6 ? 1 : 3;
    }
    relay.m_astrZoneName[0] = QStringLiteral("Public");
    relay.m_astrZoneName[1] = QStringLiteral("Staff");
    relay.m_strComments =
        QStringLiteral("Emergency circuits on relays 7 and 8.\r\nKeep the site lighting on the clock.");
}

void BuildDimmerPanel(CDimmerDoc& dimmer) {
    dimmer.m_strName = QStringLiteral("Auditorium");
    dimmer.m_strLocation = QStringLiteral("Stage Left");
    dimmer.m_nBoardType = CDimmerDoc::BoardDimmer8;
    const char* const loads[] = {"HOUSE 1", "HOUSE 2", "STAGE", "AISLE"};
    for (int o = 0; o < 4; ++o)
        dimmer.m_astrLoadName[static_cast<std::size_t>(o)] = QString::fromLatin1(loads[o]);
    auto& lecture = dimmer.m_sceneTable.m_aRecord[0];
    lecture.strName = QStringLiteral("Lecture");
    lecture.strComments = QStringLiteral("House at half, stage full");
    lecture.aOutput[0].anWord[CSceneTable::SOutputSetting::Mode] = 2;
    lecture.aOutput[0].anWord[CSceneTable::SOutputSetting::Level] = 50;
    lecture.aOutput[1].anWord[CSceneTable::SOutputSetting::Mode] = 2;
    lecture.aOutput[1].anWord[CSceneTable::SOutputSetting::Level] = 50;
    lecture.aOutput[2].anWord[CSceneTable::SOutputSetting::Mode] = 5;
    auto& off = dimmer.m_sceneTable.m_aRecord[3];
    off.strName = QStringLiteral("All Off");
    for (auto& output : off.aOutput)
        output.anWord[CSceneTable::SOutputSetting::Mode] = 6;
}

void BuildSampleJob(CBolvarDoc& job) {
    job.m_astrCover[CBolvarDoc::CoverJobName] = QStringLiteral("Riverside Library");
    job.m_astrCover[CBolvarDoc::CoverStreet] = QStringLiteral("12 River Street");
    job.AddDTCClock(false);
    job.AddRelayPanel(1, 8);
    job.AddBreakerPanel(3, 30);
    job.AddDimmerPanel(9, 8);
    job.AddSwitch(20, 4);
    job.AddSwitch(21, 6);
    BuildRelayPanel(*dynamic_cast<CRelayDoc*>(job.GetItem(1)));
    auto* breaker = dynamic_cast<CBreakerDoc*>(job.GetItem(3));
    breaker->m_strName = QStringLiteral("South Wing");
    breaker->m_astrLoadName[0] = QStringLiteral("PARKING");
    breaker->m_anPoles[2] = 2;
    breaker->m_anAmps[2] = 30;
    breaker->m_astrLoadName[2] = QStringLiteral("FOUNTAIN");
    BuildDimmerPanel(*dynamic_cast<CDimmerDoc*>(job.GetItem(9)));

    struct SGroup {
        int number;
        int type;
        const char* name;
        const char* on;
        const char* off;
    };
    const SGroup groups[] = {
        {1, 1, "Public Areas", "LCP 1:1-3; LCP 2:1", ""},
        {2, 2, "Stacks", "LCP 1:4,5", ""},
        {5, 5, "Night Mode", "LCP 1:7,8", "LCP 1:1-5; LCP 3:1-4"},
    };
    for (const SGroup& g : groups) {
        CGroup& group = *job.GetGroup(g.number - 1);
        group.m_nType = g.type;
        group.m_strName = QString::fromLatin1(g.name);
        group.m_strOnLoads = QString::fromLatin1(g.on);
        group.m_strOffLoads = QString::fromLatin1(g.off);
    }
    auto* clock = dynamic_cast<CDTCDoc*>(job.GetItem(0));
    const std::pair<int, const char*> schedules[] = {{1, "Opening Hours"}, {2, "Stacks"}, {5, "Night"}};
    int s = 0;
    for (const auto& [group, name] : schedules) {
        CTimeSchedule& schedule = clock->m_aSchedules[static_cast<std::size_t>(s++)];
        schedule.m_nGroup = group;
        schedule.m_strName = QString::fromLatin1(name);
    }
    clock->m_aSchedules[2].m_aOnEvents[0] = {CTimeSchedule::EventDusk, 15, 0, 0, 0};
    clock->m_aSchedules[2].m_aOffEvents[0] = {CTimeSchedule::EventDawn, -30, 0, 0, 0};
    clock->m_aSchedules[0].m_strComment = QStringLiteral("Closed on public holidays.");
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: bolvar_sample_printout FILE.pdf [DRAWING.dxf]\n";
        return 2;
    }
    theOptionLists.Load();
    CSilentPrompt prompt;
    CBolvarDoc job(prompt);
    BuildSampleJob(job);
    QPdfWriter writer(QString::fromLocal8Bit(argv[1]));
    writer.setTitle(QStringLiteral("Riverside Library"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
    CJobPrintout printout(job);
    const int pages = CPrintJob::PrintDirect(printout, writer);
    QTextStream(stdout) << "wrote " << pages << " pages to " << argv[1] << '\n';
    if (pages == 0)
        return 1;
    // The same job's riser drawing, to look at beside the printout.
    if (argc > 2) {
        CDxfFile drawing;
        QFile file(QString::fromLocal8Bit(argv[2]));
        if (!CDxfExport::Build(job, drawing, QString()) || !file.open(QIODevice::WriteOnly) ||
            file.write(drawing.Data()) != drawing.Data().size())
            return 1;
        QTextStream(stdout) << "wrote the drawing to " << argv[2] << '\n';
    }
    return 0;
}
