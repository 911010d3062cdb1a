// The job file records of the switch, contact input, photocell card, interface card and
// thermostat interface: whole round trips, a hand-written fixture, values out of range and
// broken records.
#include "ControlTestJob.h"
#include "devices/contact/CContaktDoc.h"
#include "devices/interface/CInterfaceDoc.h"
#include "devices/photocell/CPhotoDoc.h"
#include "devices/switch/CSwitchDoc.h"
#include "devices/thermostat/CTavoDoc.h"
#include "document/CDeviceFactory.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Makes a device through the factory, as the type number in a job file would ask for it, gives it
// a head and enters it in the job. The job owns the device; the returned reference is for filling
// in the rest and lasts only as long as the job holds it.
template <typename Doc> Doc& Enter(CBolvarDoc& doc, int a, int type, const char* name) {
    std::unique_ptr<CBusItemDoc> item = CDeviceFactory::Create(type, &doc);
    // A cast to a reference throws if the factory makes another class for this number, so a wrong
    // type number fails at once. The reference stays good after the move below, which hands over
    // the pointer and not the object.
    Doc& d = dynamic_cast<Doc&>(*item);
    d.m_strName = QLatin1String(name);
    d.m_strLocation = QStringLiteral("Location of %1").arg(QLatin1String(name));
    d.m_strFloor = QStringLiteral("Floor %1").arg(a);
    doc.EnterItem(a, std::move(item));
    return d;
}

// The line break inside the text checks that a comment of several lines comes back as one field.
QString Multi(const char* what) {
    return QStringLiteral("%1, line one\r\nline two").arg(QLatin1String(what));
}

void FillSwitch(CSwitchDoc& s, int type, int rocker) {
    s.m_nButtonCount = 4;
    s.m_nSwitchType = type;
    s.m_nPlateColor = 3;
    s.m_nPilotColor = 0;
    s.m_nLocatorColor = 1;
    s.m_strGangNumber = QStringLiteral("G-7");
    s.m_bBrindolet = 1;
    s.m_bRocker = rocker;
    s.m_bWaterproof = 1;
    // The flags 2 and 3 are neither off nor plainly on. They must come back as the same numbers,
    // not reduced to 0 or 1.
    s.m_bHoseDown = 2;
    s.m_bPlateByOthers = 3;
    s.m_strComments = Multi("switch");
    s.m_strSerialNumber = QStringLiteral("SW-1");
    // All twelve buttons are filled, also those beyond the count. The file leaves these out, which
    // the search for BUTTON9 relies on.
    for (int b = 0; b < CSwitchDoc::kButtons; ++b) {
        const auto k = static_cast<std::size_t>(b);
        s.m_nFunction[k] = 5 + b;
        s.m_strOnLoads[k] = QStringLiteral("LCP 1:%1").arg(b + 1);
        s.m_strOffLoads[k] = QStringLiteral("LCP 2:%1").arg(b + 1);
        // The remainder keeps the colors within 0 to 7, because reading refuses color 8 and the
        // round trip would then differ.
        s.m_nButtonColor[k] = b % 8;
        s.m_strEngraving1[k] = QStringLiteral("BTN %1").arg(b + 1);
        s.m_strEngraving2[k] = QStringLiteral("Second line %1").arg(b + 1);
    }
}

void FillContakt(CContaktDoc& c) {
    c.m_strBoardLocation = QStringLiteral("MAIN");
    c.m_strComments = Multi("inputs");
    c.m_strSerialNumber = QStringLiteral("CI-1");
    c.m_strDimension = QStringLiteral("10x10x4");
    // A voltage without a code of its own, which still has to survive the file unchanged.
    c.m_nVoltage = 7;
    c.m_nMounting = 0;
    c.m_nDoorType = 2;
    c.m_nNema = 1;
    c.m_nModel = 4;
    c.m_strCircuit = QStringLiteral("PP-2");
    for (int i = 0; i < CContaktDoc::kInputs; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Runs down from 36, the highest mode, to 23 on input 14, so each input has a different
        // mode and a mix-up of inputs would show.
        c.m_nInputMode[k] = 36 - i;
        c.m_strOnLoads[k] = QStringLiteral("LCP 3:%1").arg(i + 1);
        c.m_strOffLoads[k] = QStringLiteral("LCP 4:%1").arg(i + 1);
        c.m_strInputName[k] = QStringLiteral("Door %1").arg(i + 1);
    }
}

void FillPhoto(CPhotoDoc& p) {
    p.m_strBoardLocation = QStringLiteral("MAIN");
    p.m_strComments = Multi("photocells");
    p.m_nCardType = CPhotoDoc::CardSlider2;
    p.m_nPlateColor = 4;
    p.m_nTriggersUsed = 9;
    for (int c = 0; c < CPhotoDoc::kCells; ++c) {
        const auto k = static_cast<std::size_t>(c);
        p.m_strCellName[k] = QStringLiteral("Cell %1").arg(c + 1);
        p.m_nCellType[k] = c;
        p.m_strCellLocation[k] = QStringLiteral("Mast %1").arg(c + 1);
    }
    for (int t = 0; t < CPhotoDoc::kTriggers; ++t) {
        const auto k = static_cast<std::size_t>(t);
        // Trigger 1 holds the slider function and the others 21 to 33, below the 35 that reading
        // refuses.
        p.m_nFunction[k] = t == 0 ? CPhotoDoc::kSliderFunction : 20 + t;
        p.m_strOnLoads[k] = QStringLiteral("LCP 5:%1").arg(t + 1);
        p.m_strOffLoads[k] = QStringLiteral("LCP 6:%1").arg(t + 1);
        p.m_strTriggerName[k] = QStringLiteral("Dusk %1").arg(t + 1);
        p.m_nInput[k] = t % 7;
        p.m_nDelay[k] = 30 - t;
        p.m_nDirection[k] = 1;
        p.m_nLevel[k] = 900 + t;
        // Both levels differ from trigger to trigger and from each other, so swapped fields or
        // shifted triggers change the saved bytes.
        p.m_nOffLevel[k] = 950 + t;
    }
}

void FillInterface(CInterfaceDoc& c) {
    c.m_strBoardLocation = QStringLiteral("MAIN");
    c.m_nCardType = 12;
    c.m_strComments = Multi("card");
    c.m_strDimensions = QStringLiteral("6x6x3");
    c.m_nMounting = 0;
    c.m_nDoorType = 1;
    c.m_nNema = 1;
    c.m_nBaudRate = 1;
    c.m_strSerialNumber = QStringLiteral("IF-1");
    c.m_strSupplyCircuit = QStringLiteral("PP-9");
    c.m_nSupplyVoltage = 2;
}

void FillTavo(CTavoDoc& t) {
    // Fewer than the 32 thermostats filled below, so the count and the records are tested apart
    // from each other.
    t.m_nTstatCount = 20;
    t.m_nAddressCount = 3;
    t.m_strComments = Multi("thermostats");
    for (int n = 0; n < CTavoDoc::kTstats; ++n) {
        const auto k = static_cast<std::size_t>(n);
        // The braces fill the record in the order its members are declared, so a change of that
        // order silently changes what each number means. The remainder gives modes 0 to 4.
        t.m_Tstats[k] = {60 + n, 50 + n, 90 + n, 80 + n, 65 + n, 55 + n, 85 + n, 58 + n, n % 5, 0, 0, 1, 0};
        t.m_strTstatLocation[k] = QStringLiteral("Room %1").arg(n + 1);
    }
}

// Every control device with every field away from its default, in a job that has settled its
// LCP numbers as a read job does.
void FillEveryControl(CBolvarDoc& doc) {
    FillSwitch(Enter<CSwitchDoc>(doc, 1, 3, "Plain switch"), 0, 0);
    FillSwitch(Enter<CSwitchDoc>(doc, 2, 3, "Rocker switch"), 1, 1);
    FillContakt(Enter<CContaktDoc>(doc, 3, 4, "Inputs"));
    FillPhoto(Enter<CPhotoDoc>(doc, 4, 5, "Sliders"));
    // Address 120 lies inside the range 120 to 126 that card type 12 demands, unlike the card in
    // the fixture.
    FillInterface(Enter<CInterfaceDoc>(doc, 120, 6, "Link"));
    FillTavo(Enter<CTavoDoc>(doc, 10, 9, "Thermostats"));
    // Must come after the filling: the thermostat interface was entered first and only then given
    // three addresses, so the table of free addresses has to be worked out again.
    doc.UpdateFreeAddresses();
    doc.AssignLcpNumbers(nullptr, 0);
}

TEST(CControlRecordTest, EveryFieldReadsBackAndWritesTheSameFile) {
    ControlTestJob first;
    FillEveryControl(first.doc);
    const QByteArray saved = first.Save();
    // The rocker switch holds eight buttons, twelve never more.
    EXPECT_TRUE(saved.contains("6\r\nBUTTON8\r\n"));
    EXPECT_FALSE(saved.contains("6\r\nBUTTON9\r\n"));

    ControlTestJob second;
    ASSERT_TRUE(second.Load(saved).IsComplete());
    for (int a : {1, 2, 3, 4, 10, 120}) {
        ASSERT_NE(second.doc.GetItem(a), nullptr) << a;
        EXPECT_TRUE(second.doc.GetItem(a)->m_bLoaded) << a;
    }
    // Comparing whole files covers every field that is written without naming each one. A field
    // that is never written would go unnoticed here, so such fields need checks of their own.
    EXPECT_EQ(second.Save(), saved);
    EXPECT_EQ(second.At<CTavoDoc>(10)->m_strFloor, u"Floor 10");
    // The address range follows from the card type when the record is read.
    EXPECT_EQ(second.At<CInterfaceDoc>(120)->m_nLowestAddress, 120);
}

// A whole copy is the same device field for field, so it writes the same record.
TEST(CControlRecordTest, ClonesWriteTheSameRecords) {
    // The copies go into a second, empty job at the same addresses, so any field that Clone misses
    // shows up as a difference between the two files.
    ControlTestJob job;
    FillEveryControl(job.doc);
    const QByteArray saved = job.Save();
    ControlTestJob copies;
    for (int a : {1, 2, 3, 4, 10, 120})
        copies.doc.EnterItem(a, job.doc.GetItem(a)->Clone(true));
    EXPECT_EQ(copies.Save(), saved);
}

TEST(CControlRecordTest, PasteKeepsTheTargetsHeadAndTakesEverythingElse) {
    ControlTestJob job;
    FillEveryControl(job.doc);
    auto* plain = job.At<CSwitchDoc>(1);
    CSwitchDoc target(&job.doc);
    target.m_strName = QStringLiteral("Target");
    target.m_nFirstAddress = 9;
    // With false the copy is a paste: the target keeps its own name and address. Its location is
    // not taken over either and stays empty, although the source has one.
    target.CopyFrom(plain, false);
    EXPECT_EQ(target.m_strName, u"Target");
    EXPECT_EQ(target.m_nFirstAddress, 9);
    EXPECT_TRUE(target.m_strLocation.isEmpty());
    EXPECT_EQ(target.m_strEngraving2, plain->m_strEngraving2);
    EXPECT_EQ(target.m_nFunction, plain->m_nFunction);
    EXPECT_EQ(target.GetPartNumber(), plain->GetPartNumber());

    CPhotoDoc card(&job.doc);
    // FillPhoto leaves the serial number empty, so it is set here. A paste carries it over even
    // though the job file does not.
    job.At<CPhotoDoc>(4)->m_strSerialNumber = QStringLiteral("PC-5");
    card.CopyFrom(job.At<CPhotoDoc>(4), false);
    EXPECT_EQ(card.m_strSerialNumber, u"PC-5");
    EXPECT_EQ(card.m_nPlateColor, 4);
    EXPECT_EQ(card.m_nOffLevel, job.At<CPhotoDoc>(4)->m_nOffLevel);
}

// The inputs beyond a contact count and the photocell's serial number are not kept by the
// file: they come back at their defaults.
TEST(CControlRecordTest, WhatTheFileDoesNotKeepComesBackDefault) {
    ControlTestJob first;
    FillEveryControl(first.doc);
    // Lowering the count leaves the data of inputs 9 to 14 in the first job, with mode 23 on input
    // 14. Only the first eight are written, so the second job shows the constructor's names and
    // modes from input 9 on.
    first.At<CContaktDoc>(3)->m_nInputCount = 8;
    first.At<CPhotoDoc>(4)->m_strSerialNumber = QStringLiteral("PC-5");
    ControlTestJob second;
    ASSERT_TRUE(second.Load(first.Save()).IsComplete());
    const auto* inputs = second.At<CContaktDoc>(3);
    EXPECT_EQ(inputs->m_nInputCount, 8);
    EXPECT_EQ(inputs->m_strInputName[7], u"Door 8");
    EXPECT_EQ(inputs->m_strInputName[8], u"INPUT 9");
    EXPECT_EQ(inputs->m_nInputMode[13], CContaktDoc::Maintain);
    EXPECT_TRUE(second.At<CPhotoDoc>(4)->m_strSerialNumber.isEmpty());
}

class ControlFixture : public testing::Test {
protected:
    // Runs anew before each test of this class, so every test reads its own copy of the job. If
    // the load is not complete, the assertion fails and GoogleTest skips the test body.
    void SetUp() override { ASSERT_TRUE(job.LoadFixture("control-records.bus2").IsComplete()); }
    ControlTestJob job;
};

// A refused value leaves the field as it was: the earlier count of 3 and type 1 stand after the
// bad 13 and 6. The number of buttons in use, 3 x 2 = 6, then decides which button records are
// taken.
TEST_F(ControlFixture, RockerSwitch) {
    const auto* s = job.At<CSwitchDoc>(3);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_strName, u"Lobby switch");
    EXPECT_EQ(s->m_strFloor, u"1");
    EXPECT_EQ(s->m_nButtonCount, 3); // 13 is refused
    EXPECT_EQ(s->m_nSwitchType, 1);  // 6 is refused
    EXPECT_EQ(s->m_nLocatorColor, 1);
    EXPECT_EQ(s->m_bBrindolet, 1);
    EXPECT_EQ(s->m_strGangNumber, u"G2");
    EXPECT_EQ(s->m_strComments, u"line one\r\nline two");
    EXPECT_EQ(s->GetButtonsInUse(), 6);
    EXPECT_EQ(s->m_nFunction[0], CSwitchDoc::OnMode);
    EXPECT_EQ(s->m_strEngraving1[0], u"ENTRANCE");
    EXPECT_EQ(s->m_strEngraving2[0], u"Main entrance light");
    // A rocker position carries two buttons, so button 6 exists.
    EXPECT_EQ(s->m_nFunction[5], 9);
    EXPECT_EQ(s->m_strEngraving1[5], u"EXIT LIG");
    // Button 7 and the negative number are skipped; button 2 refuses function 37 and colour 8.
    EXPECT_EQ(s->m_nFunction[6], CSwitchDoc::Toggle);
    EXPECT_TRUE(s->m_strOnLoads[6].isEmpty());
    EXPECT_EQ(s->m_nFunction[1], CSwitchDoc::Toggle);
    EXPECT_EQ(s->m_nButtonColor[1], 0);
    // Refusal goes field by field. The function and color of this button were turned down, but the
    // loads from the same record are kept.
    EXPECT_EQ(s->m_strOnLoads[1], u"LCP 2:Z1");
    EXPECT_EQ(s->GetPartNumber(), u"XJ3 RKRGY 3RKR PST");
}

// The count read so far decides which input records count, so the order of the lines in the record
// matters: with 8 in force, a record for input 9 changes nothing.
TEST_F(ControlFixture, ContactInput) {
    const auto* c = job.At<CContaktDoc>(4);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_strBoardLocation, u"LP-1");
    EXPECT_EQ(c->m_nInputCount, 8); // 20 is kept out
    EXPECT_EQ(c->m_nDoorType, 2);
    EXPECT_EQ(c->m_nMounting, 1); // 2 is refused
    EXPECT_EQ(c->m_strCircuit, u"PP-4");
    EXPECT_EQ(c->m_strDimension, u"12x12x4");
    EXPECT_EQ(c->m_nNema, 1);
    EXPECT_EQ(c->m_nVoltage, 2);
    EXPECT_EQ(c->m_nModel, 2);
    EXPECT_EQ(c->m_nInputMode[0], CContaktDoc::MixMode);
    EXPECT_EQ(c->m_strOffLoads[0], u"LCP 1:6");
    EXPECT_EQ(c->m_strInputName[0], u"Door");
    EXPECT_EQ(c->m_strInputName[8], u"INPUT 9"); // beyond the count read before
    EXPECT_EQ(c->m_nInputMode[2], CContaktDoc::Maintain);
    // As with the switch, a mode that is not taken does not cost the input its name.
    EXPECT_EQ(c->m_strInputName[2], u"Window");
    // Brings the single fields together: model 2 gives KT 512A, voltage 2 gives 347V, mounting 1
    // gives SM and enclosure 1 gives NE4.
    EXPECT_EQ(c->GetPartNumber(), u"TK5100 KT 512A 347V SM NE4");
}

TEST_F(ControlFixture, PhotocellCard) {
    const auto* p = job.At<CPhotoDoc>(5);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_strFloor, u"Roof level");
    EXPECT_EQ(p->m_nCardType, CPhotoDoc::CardLqc1);
    EXPECT_EQ(p->m_strCellName[0], u"North");
    EXPECT_EQ(p->m_nCellType[0], CPhotoDoc::CellInterior);
    EXPECT_EQ(p->m_strCellLocation[0], u"Parapet");
    EXPECT_EQ(p->m_nCellType[1], CPhotoDoc::CellExterior);
    EXPECT_EQ(p->m_strCellName[2], u"West");
    EXPECT_EQ(p->m_nCellType[2], 5); // kinds are taken as read
    EXPECT_EQ(p->m_strCellLocation[2], u"Wall");
    EXPECT_EQ(p->m_strComments, u"sensor notes");
    EXPECT_EQ(p->m_nPlateColor, 2);
    EXPECT_EQ(p->m_nTriggersUsed, 14); // the older code 32
    EXPECT_EQ(p->m_nFunction[0], CPhotoDoc::kSliderFunction);
    EXPECT_EQ(p->m_strTriggerName[0], u"Dusk");
    EXPECT_EQ(p->m_nInput[0], 4);
    EXPECT_EQ(p->m_nDelay[0], 0);
    EXPECT_EQ(p->m_nDirection[0], 1);
    EXPECT_EQ(p->m_nLevel[0], 999);
    EXPECT_EQ(p->m_nOffLevel[0], 1000);
    EXPECT_EQ(p->m_nFunction[1], 2); // 35 refused
    EXPECT_EQ(p->m_nLevel[1], 1);
    EXPECT_EQ(p->m_nOffLevel[1], 2);
    // Triggers 11..14 keep the constructor's digital inputs; 15 and 0 were skipped.
    EXPECT_EQ(p->m_nInput[13], 6);
    EXPECT_EQ(p->m_nFunction[13], 1);
    // Only 2WI appears, although the second cell is an exterior one.
    EXPECT_EQ(p->GetPartNumber(), u"TK5100 LQC1 2WI FM NE1");
    EXPECT_EQ(p->GetDefaultName(), u"LQC1");
}

TEST_F(ControlFixture, InterfaceCard) {
    const auto* c = job.At<CInterfaceDoc>(6);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_nCardType, 12);
    EXPECT_EQ(c->m_nDoorType, 2);
    EXPECT_EQ(c->m_nMounting, 0);
    EXPECT_EQ(c->m_strSupplyCircuit, u"PP-1");
    // The part number below therefore ends in NE1, the code for enclosure 0.
    EXPECT_EQ(c->m_nNema, 0); // "4X" is not read back
    EXPECT_EQ(c->m_nSupplyVoltage, 2);
    EXPECT_EQ(c->m_nBaudRate, 1);
    EXPECT_EQ(c->m_strFloor, u"2");
    // The type's rule is set, but the card stays where the file put it.
    EXPECT_EQ(c->m_nFirstAddress, 6);
    EXPECT_EQ(c->m_nLowestAddress, 120);
    EXPECT_EQ(c->m_nHighestAddress, 126);
    EXPECT_EQ(c->GetPartNumber(), u"TK5100 KT PC232 9600 347V FM NE1");
}

// Record numbers count from 1 and the array from 0, so record 5 fills element 4. Only elements 0
// and 4 are written by the fixture; the loop at the end picks untouched ones and compares them
// with a new record, including the last one, 31.
TEST_F(ControlFixture, ThermostatInterface) {
    const auto* t = job.At<CTavoDoc>(8);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->m_nAddressCount, 2);
    EXPECT_EQ(t->m_strLocation, u"Mech room");
    EXPECT_EQ(t->m_strFloor, u"B1");
    EXPECT_EQ(t->m_nTstatCount, 32); // 40 falls back
    EXPECT_EQ(t->m_strComments, u"tenant floors");
    // Fields before the record's number went to thermostat 1.
    EXPECT_EQ(t->m_Tstats[0].nDayCool, 65);
    EXPECT_EQ(t->m_strTstatLocation[0], u"Hall");
    EXPECT_EQ(t->m_Tstats[4].nDayCool, 80);
    EXPECT_EQ(t->m_Tstats[4].nMode, 4);
    EXPECT_EQ(t->m_strTstatLocation[4], u"Office 5");
    // Records 33 and -1 change nothing.
    for (int n : {1, 2, 3, 5, 31})
        EXPECT_EQ(t->m_Tstats[static_cast<std::size_t>(n)], CTavoDoc::ThermostatRecord{}) << n;
    EXPECT_EQ(t->GetPartNumber(), u"TK5100 KT TSTAT");
}

// Each of these records breaks the load: the device stays without its loaded flag.
struct BrokenCase {
    const char* name;
    int type;
    // The body of the record, with a code and its value on each line. JobWithRecord wraps it into
    // a job that places the device at address 7.
    const char* lines;
};

class BrokenControlRecord : public testing::TestWithParam<BrokenCase> {};

// A broken record does not remove the device. It is still found at its address, and the cleared
// flag is what tells that its data are incomplete.
TEST_P(BrokenControlRecord, StopsTheLoad) {
    ControlTestJob job;
    EXPECT_EQ(job.Load(JobWithRecord(7, GetParam().type, GetParam().lines)).outcome,
              CLoadReport::Outcome::StoppedEarly);
    ASSERT_NE(job.doc.GetItem(7), nullptr);
    EXPECT_FALSE(job.doc.GetItem(7)->m_bLoaded);
}

// Code 4 opens a list, 6 opens an entry, 12 gives the entry's number, 7 ends the entry and 5 ends
// the list. The rows break this order: a field comes before the number it belongs to, an end or an
// entry comes without its opening, or the list stops half way.
INSTANTIATE_TEST_SUITE_P(
    CControlRecordTest, BrokenControlRecord,
    testing::Values(BrokenCase{"buttonFieldBeforeNumber", 3, "4 BUTTONS\n6 BUTTON1\n13 1\n12 1\n7 E\n5 E\n"},
                    BrokenCase{"engravingBeforeNumber", 3, "4 BUTTONS\n6 BUTTON1\n19 X\n12 1\n7 E\n5 E\n"},
                    BrokenCase{"buttonCutShort", 3, "4 BUTTONS\n6 BUTTON1\n12 1\n5 E\n"},
                    BrokenCase{"strayEndOfButtons", 3, "5 ENDBUTTONS\n"},
                    BrokenCase{"inputModeBeforeNumber", 4, "4 INPUTS\n6 INPUT1\n13 1\n12 1\n7 E\n5 E\n"},
                    BrokenCase{"inputsCutShort", 4, "4 INPUTS\n6 INPUT1\n12 1\n7 E\n"},
                    BrokenCase{"triggerFieldBeforeNumber", 5,
                               "4 TRIGGERS\n6 TRIGGER1\n21 5\n12 1\n7 E\n5 E\n"},
                    BrokenCase{"strayEndOfTrigger", 5, "7 ENDTRIGGER\n"},
                    BrokenCase{"interfaceStrayBlockEnd", 6, "5 END\n"},
                    BrokenCase{"tavoStrayRecord", 9, "6 TAVO1\n12 1\n7 ENDTAVO\n"},
                    BrokenCase{"tavoCutShort", 9, "4 TAVOS\n6 TAVO1\n12 1\n5 E\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Values read one by one: each case loads a record and checks one field.
struct ValueCase {
    const char* name;
    int type;
    const char* lines;
    // Picks the one field to check out of the loaded device, so that rows about different classes
    // fit in one table.
    std::function<int(const CBusItemDoc&)> field;
    int expected;
};

class ControlValue : public testing::TestWithParam<ValueCase> {};

// The load must be complete in every row. An odd value is dropped or corrected and reading goes
// on, unlike the broken records above.
TEST_P(ControlValue, ReadsAsExpected) {
    ControlTestJob job;
    ASSERT_TRUE(job.Load(JobWithRecord(7, GetParam().type, GetParam().lines)).IsComplete());
    ASSERT_NE(job.doc.GetItem(7), nullptr);
    EXPECT_EQ(GetParam().field(*job.doc.GetItem(7)), GetParam().expected);
}

// Makes a reader for a plain int member. The class is deduced from the member pointer, and the
// cast throws if the loaded device is of another class.
template <typename Doc> std::function<int(const CBusItemDoc&)> Field(int Doc::*member) {
    return [member](const CBusItemDoc& d) { return dynamic_cast<const Doc&>(d).*member; };
}

// The same for one element of an array, whose size is deduced too. The index counts from 0 and is
// not checked.
template <typename Doc, std::size_t N>
std::function<int(const CBusItemDoc&)> Element(std::array<int, N> Doc::*member, std::size_t i) {
    return [member, i](const CBusItemDoc& d) { return (dynamic_cast<const Doc&>(d).*member)[i]; };
}

// Field takes int members only; here the count is returned as an int by ordinary conversion.
int TavoCount(const CBusItemDoc& d) {
    return dynamic_cast<const CTavoDoc&>(d).m_nTstatCount;
}

// The codes depend on the device type: 16 is the button count of type 3 but the thermostat count
// of type 9. Bad values are handled in different ways. Some fall back to the default, as input
// count -1 does to 14. Others are drawn into range: 20 triggers become 14 and -3 becomes 0. An
// input count of 0 is accepted, and then no input record is taken. In the row with enclosures 4
// and 12, the second is ignored and the first one's 1 stands.
INSTANTIATE_TEST_SUITE_P(
    CControlRecordTest, ControlValue,
    testing::Values(ValueCase{"buttonCountZero", 3, "16 0\n", Field(&CSwitchDoc::m_nButtonCount), 6},
                    ValueCase{"buttonCount12", 3, "16 12\n", Field(&CSwitchDoc::m_nButtonCount), 12},
                    ValueCase{"plateColor5", 3, "18 5\n", Field(&CSwitchDoc::m_nPlateColor), 0},
                    ValueCase{"rockerAnyNumber", 3, "41 7\n", Field(&CSwitchDoc::m_bRocker), 7},
                    ValueCase{"buttonBeyondPlainCount", 3, "16 3\n4 B\n6 B\n12 4\n13 0\n7 E\n5 E\n",
                              Element(&CSwitchDoc::m_nFunction, 3), CSwitchDoc::Toggle},
                    ValueCase{"rockerWithoutXjType", 3, "16 3\n41 1\n4 B\n6 B\n12 4\n13 0\n7 E\n5 E\n",
                              Element(&CSwitchDoc::m_nFunction, 3), CSwitchDoc::Toggle},
                    ValueCase{"countNegative", 4, "17 -1\n", Field(&CContaktDoc::m_nInputCount), 14},
                    ValueCase{"countZeroSkipsEveryInput", 4, "17 0\n4 I\n6 I\n12 1\n13 0\n7 E\n5 E\n",
                              Element(&CContaktDoc::m_nInputMode, 0), CContaktDoc::Maintain},
                    ValueCase{"mode36", 4, "4 I\n6 I\n12 14\n13 36\n7 E\n5 E\n",
                              Element(&CContaktDoc::m_nInputMode, 13), 36},
                    ValueCase{"nemaUnknown", 4, "25 4x\n", Field(&CContaktDoc::m_nNema), 0},
                    ValueCase{"nemaTwelveNotReadBack", 4, "25 4\n25 12\n", Field(&CContaktDoc::m_nNema), 1},
                    ValueCase{"doorType3", 6, "19 3\n", Field(&CInterfaceDoc::m_nDoorType), 0},
                    ValueCase{"cardType14", 6, "17 14\n", Field(&CInterfaceDoc::m_nCardType), 0},
                    ValueCase{"triggersUsed20", 5, "33 20\n", Field(&CPhotoDoc::m_nTriggersUsed), 14},
                    ValueCase{"triggersUsedNegative", 5, "33 -3\n", Field(&CPhotoDoc::m_nTriggersUsed), 0},
                    ValueCase{"oldTriggerCodeZero", 5, "32 0\n", Field(&CPhotoDoc::m_nTriggersUsed), 1},
                    ValueCase{"cardType7", 5, "17 7\n", Field(&CPhotoDoc::m_nCardType), CPhotoDoc::CardLqc3},
                    ValueCase{"triggerFunction101", 5, "4 T\n6 T\n12 3\n13 101\n7 E\n5 E\n",
                              Element(&CPhotoDoc::m_nFunction, 2), 2},
                    ValueCase{"triggerNegative", 5, "4 T\n6 T\n12 -1\n13 7\n7 E\n5 E\n",
                              Element(&CPhotoDoc::m_nFunction, 0), 2},
                    ValueCase{"tstatCountZero", 9, "16 0\n", TavoCount, 32},
                    ValueCase{"tstatCountFive", 9, "16 5\n", TavoCount, 5},
                    ValueCase{"tstatAddresses7", 9, "14 7\n", Field(&CBusItemDoc::m_nAddressCount), 1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
