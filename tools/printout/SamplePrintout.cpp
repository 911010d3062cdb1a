// Prints a small sample job to a PDF file: a clock with three schedules, a relay panel, a
// breaker panel, a dimmer panel with two scenes, two switches and the groups they switch, a
// contact input, a photocell card, an interface card and a thermostat interface.

#include "devices/breaker/CBreakerDoc.h"
#include "devices/clock/CDTCDoc.h"
#include "devices/contact/CContaktDoc.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/groups/CGroup.h"
#include "devices/interface/CInterfaceDoc.h"
#include "devices/photocell/CPhotoDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "devices/switch/CSwitchDoc.h"
#include "devices/thermostat/CTavoDoc.h"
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
    // Shows nothing and never waits: Buttons::Ok gets Answer::Ok and every other set of buttons
    // gets Answer::No.
    Answer ShowMessage(const QString&, Icon, Buttons buttons, const QString&) override {
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
};

// Fills eight relays, so the panel must have been added with at least that many. Indices count
// from zero, while the printed relay numbers in the comments count from one.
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
        // Integer division puts two neighbours in a zone: p = 0 and 1 give zone 1, p = 6 and 7
        // give zone 4.
        relay.m_anZone[i] = p / 2 + 1;
        relay.m_astrLineFeedPanel[i] = QStringLiteral("LP1");
        // Odd circuit numbers only, from 1 for the first relay to 15 for the last.
        relay.m_astrLineFeedCircuit[i] = QString::number(p * 2 + 1);
        // The last two relays, EXIT and SITE, get a different voltage choice, so the printout
        // shows both.
        relay.m_anVoltage[i] = p < 6 ? 1 : 3;
    }
    // Zones 3 and 4 are in use but get no name here, which puts named and unnamed zones on the
    // same panel.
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
    // A scene is a record of outputs, and each output is a row of words picked by the enumerators
    // Mode and Level. Outputs 0 and 1 use mode 2 with a level of 50; output 2 uses mode 5 and is
    // given no level.
    auto& lecture = dimmer.m_sceneTable.m_aRecord[0];
    lecture.strName = QStringLiteral("Lecture");
    lecture.strComments = QStringLiteral("House at half, stage full");
    lecture.aOutput[0].anWord[CSceneTable::SOutputSetting::Mode] = 2;
    lecture.aOutput[0].anWord[CSceneTable::SOutputSetting::Level] = 50;
    lecture.aOutput[1].anWord[CSceneTable::SOutputSetting::Mode] = 2;
    lecture.aOutput[1].anWord[CSceneTable::SOutputSetting::Level] = 50;
    lecture.aOutput[2].anWord[CSceneTable::SOutputSetting::Mode] = 5;
    // Record 3 rather than 1, so the two filled scenes have untouched records between them.
    auto& off = dimmer.m_sceneTable.m_aRecord[3];
    off.strName = QStringLiteral("All Off");
    // The reference matters: a copy would take the mode and leave the scene unchanged. The loop
    // covers outputs that have no load name as well.
    for (auto& output : off.aOutput)
        output.anWord[CSceneTable::SOutputSetting::Mode] = 6;
}

void BuildSwitches(CSwitchDoc& entrance, CSwitchDoc& reading) {
    entrance.m_strName = QStringLiteral("Entrance");
    entrance.m_strLocation = QStringLiteral("Main Door");
    entrance.m_strFloor = QStringLiteral("1");
    // Group functions are numbered onwards from FirstGroupFunction, so an offset of 4 means group
    // 5. That is Night Mode in BuildSampleJob, which agrees with the engraving NIGHT MODE;
    // renumbering the groups there means changing this too.
    entrance.m_nFunction[0] = CSwitchDoc::FirstGroupFunction;
    entrance.m_nFunction[1] = CSwitchDoc::FirstGroupFunction + 4;
    entrance.m_nFunction[2] = CSwitchDoc::MixMode;
    // The mix button is the one on this station with two lists, one for the loads it turns on and
    // one for those it turns off.
    entrance.m_strOnLoads[2] = QStringLiteral("LCP 1:1-3");
    entrance.m_strOffLoads[2] = QStringLiteral("LCP 1:4");
    const char* const engravings[][2] = {{"PUBLIC", "ON"}, {"NIGHT", "MODE"}, {"LOBBY", "SCENE"}, {"ALL", "OFF"}};
    for (std::size_t b = 0; b < 4; ++b) {
        entrance.m_strEngraving1[b] = QString::fromLatin1(engravings[b][0]);
        entrance.m_strEngraving2[b] = QString::fromLatin1(engravings[b][1]);
    }
    entrance.m_nFunction[3] = CSwitchDoc::OffMode;
    // The off button also keeps its loads in the on list; m_strOffLoads stays as it was.
    entrance.m_strOnLoads[3] = QStringLiteral("LCP 1:1-8");
    reading.m_strName = QStringLiteral("Reading Room");
    reading.m_nSwitchType = CSwitchDoc::TypeXj;
    reading.m_nButtonCount = 3;
    // Three buttons used as rockers have two sides each, which is why the loop below fills six
    // load entries: b = 0 gives LCP 1:3 and b = 5 gives LCP 1:8.
    reading.m_bRocker = 1;
    reading.m_nButtonColor.fill(5);
    reading.m_strComments = QStringLiteral("Rocker station beside the desk.");
    for (std::size_t b = 0; b < 6; ++b)
        reading.m_strOnLoads[b] = QStringLiteral("LCP 1:%1").arg(b + 3);
}

void BuildControls(CBolvarDoc& job) {
    // The items at 30, 31, 126 and 40 must already exist with exactly these types, because the
    // results of the casts are used directly. BuildSampleJob adds them before it calls this.
    auto* contact = dynamic_cast<CContaktDoc*>(job.GetItem(30));
    contact->m_strName = QStringLiteral("Loading Dock");
    contact->m_strLocation = QStringLiteral("Dock Door");
    contact->m_strCircuit = QStringLiteral("PS-9");
    contact->m_nModel = 0;
    // Follows the change of model and comes before the inputs are filled in.
    contact->UpdateInputCount();
    contact->m_nInputMode[0] = CContaktDoc::FirstGroupMode + 1;
    contact->m_strInputName[0] = QStringLiteral("Door open");
    contact->m_strInputName[1] = QStringLiteral("Alarm");
    contact->m_strOnLoads[1] = QStringLiteral("LCP 1:7,8");
    auto* photo = dynamic_cast<CPhotoDoc*>(job.GetItem(31));
    photo->m_strName = QStringLiteral("Roof Sensor");
    photo->m_strLocation = QStringLiteral("Roof");
    photo->m_nCellType[0] = CPhotoDoc::CellExterior;
    photo->m_strCellName[0] = QStringLiteral("North Mast");
    photo->m_strCellLocation[0] = QStringLiteral("Roof");
    // The same offset of 4 as on the entrance station's second button.
    photo->m_nFunction[0] = CPhotoDoc::kFirstGroupFunction + 4;
    photo->m_nLevel[0] = 40;
    photo->m_strTriggerName[0] = QStringLiteral("DUSK");
    auto* card = dynamic_cast<CInterfaceDoc*>(job.GetItem(126));
    card->m_strName = QStringLiteral("Building Link");
    card->m_strLocation = QStringLiteral("Server Room");
    card->m_strComments = QStringLiteral("Reports to the building system.");
    auto* tavo = dynamic_cast<CTavoDoc*>(job.GetItem(40));
    tavo->m_strName = QStringLiteral("Reading Rooms");
    // Index 1 is the second thermostat; the first keeps the settings it was added with.
    tavo->m_Tstats[1].nMode = 3;
    tavo->m_Tstats[1].nDayFan = 0;
}

void BuildSampleJob(CBolvarDoc& job) {
    job.m_astrCover[CBolvarDoc::CoverJobName] = QStringLiteral("Riverside Library");
    job.m_astrCover[CBolvarDoc::CoverStreet] = QStringLiteral("12 River Street");
    // The devices are added first and filled afterwards, since the fill functions look them up by
    // address or get a reference to them. The clock takes no address here and is found at 0 below.
    job.AddDTCClock(false);
    job.AddRelayPanel(1, 8);
    job.AddBreakerPanel(3, 30);
    job.AddDimmerPanel(9, 8);
    job.AddSwitch(20, 4);
    job.AddSwitch(21, 6);
    job.AddContactInput(30, 8);
    job.AddPhotocell(31);
    job.AddInterfaceCard(126);
    job.AddThermostatInterface(40, 6);
    BuildSwitches(*dynamic_cast<CSwitchDoc*>(job.GetItem(20)), *dynamic_cast<CSwitchDoc*>(job.GetItem(21)));
    BuildControls(job);
    BuildRelayPanel(*dynamic_cast<CRelayDoc*>(job.GetItem(1)));
    auto* breaker = dynamic_cast<CBreakerDoc*>(job.GetItem(3));
    breaker->m_strName = QStringLiteral("South Wing");
    breaker->m_astrLoadName[0] = QStringLiteral("PARKING");
    // Breaker index 2 is made a two-pole one of 30 amps, so the panel page has more than single
    // poles to show.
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
        // Groups are numbered from one but stored from zero: group 5 is fetched with 4.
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
        // s counts the schedules in order and is separate from the group number, so the schedule
        // for group 5 lands at index 2.
        CTimeSchedule& schedule = clock->m_aSchedules[static_cast<std::size_t>(s++)];
        // Stored as the number counted from one, unlike the index passed to GetGroup.
        schedule.m_nGroup = group;
        schedule.m_strName = QString::fromLatin1(name);
    }
    // Index 2 is the schedule named Night. Its dusk event carries 15 and its dawn event -30, so
    // both signs appear in the printout.
    clock->m_aSchedules[2].m_aOnEvents[0] = {CTimeSchedule::EventDusk, 15, 0, 0, 0};
    clock->m_aSchedules[2].m_aOffEvents[0] = {CTimeSchedule::EventDawn, -30, 0, 0, 0};
    clock->m_aSchedules[0].m_strComment = QStringLiteral("Closed on public holidays.");
}

} // namespace

int main(int argc, char* argv[]) {
    // Fonts and painting need the application object. It also takes Qt's own options out of argc
    // and argv, so the check below counts what is left for this tool.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: bolvar_sample_printout FILE.pdf [DRAWING.dxf]\n";
        return 2;
    }
    theOptionLists.Load();
    // Declared before job, which keeps using it and so must be destroyed first.
    CSilentPrompt prompt;
    CBolvarDoc job(prompt);
    BuildSampleJob(job);
    QPdfWriter writer(QString::fromLocal8Bit(argv[1]));
    writer.setTitle(QStringLiteral("Riverside Library"));
    // Set before printing starts, because a layout changed on a running writer does not apply to
    // the page already begun.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
    CJobPrintout printout(job);
    const int pages = CPrintJob::PrintDirect(printout, writer);
    QTextStream(stdout) << "wrote " << pages << " pages to " << argv[1] << '\n';
    // No pages means the printing failed, so the tool exits with 1 and the drawing is not tried.
    if (pages == 0)
        return 1;
    // The same job's riser drawing, to look at beside the printout.
    if (argc > 2) {
        CDxfFile drawing;
        QFile file(QString::fromLocal8Bit(argv[2]));
        // The order counts: the file is opened, and so created or emptied, only after the drawing
        // has been built. Comparing the sizes catches a write that stopped short.
        if (!CDxfExport::Build(job, drawing, QString()) || !file.open(QIODevice::WriteOnly) ||
            file.write(drawing.Data()) != drawing.Data().size())
            return 1;
        QTextStream(stdout) << "wrote the drawing to " << argv[2] << '\n';
    }
    return 0;
}
