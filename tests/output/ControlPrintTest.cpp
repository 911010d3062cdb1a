// The printed pages of the switches, contact inputs, photocell cards, interface cards and
// thermostat interfaces, read back from the PDF.
#include "PrintTestJob.h"
#include "devices/contact/CContaktDoc.h"
#include "devices/groups/CGroup.h"
#include "devices/interface/CInterfaceDoc.h"
#include "devices/photocell/CPhotoDoc.h"
#include "devices/switch/CSwitchDoc.h"
#include "devices/thermostat/CTavoDoc.h"
#include "document/COptionLists.h"
#include "output/CJobPrintout.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The printable height of Letter with quarter-inch margins.
constexpr double kPageBottom = -10500;

// Numbers the lines from 1 and puts CR LF between them only, so Lines(8, "note") runs from note1
// to note8 with no line end after the last. A case can then tell from the numbers where the
// printed comment was cut.
QString Lines(int count, const QString& stem) {
    QStringList lines;
    for (int k = 1; k <= count; ++k)
        lines << stem + QString::number(k);
    return lines.join(QStringLiteral("\r\n"));
}

// One row of a test table. The last two members have defaults, so a case with nothing to forbid or
// measure can stop after its expected texts.
struct SPageCase {
    // Becomes the last part of the GoogleTest name, so it must be unique within its table and hold
    // only letters, digits and underscores.
    const char* name;
    // Fills the job and answers the device printed alone, or none for the whole job.
    std::function<CBusItemDoc*(PrintTestJob&)> build;
    // The exact page count. It also bounds the loop that collects the page texts.
    int pages;
    // Texts that stand in this order (blanks squeezed, lines joined by one blank).
    QStringList expected;
    // Texts that must not be printed.
    QStringList absent = {};
    // Checks of where words stand.
    std::function<void(const CPdfPages&)> check = {};
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case's name in its
// messages; without it a failing case would be shown as raw bytes.
void PrintTo(const SPageCase& c, std::ostream* out) {
    *out << c.name;
}

// Each case gets a fixture of its own and so a fresh job, but the option lists are one global
// object that outlives it. They are therefore cleared on both sides of a test.
class ControlPage : public testing::TestWithParam<SPageCase> {
protected:
    // A failed load is fatal here, and GoogleTest then skips the test body, so no page is judged
    // without its option texts. The cover's job name is set because several headings are expected
    // to repeat it.
    void SetUp() override {
        theOptionLists.Clear();
        ASSERT_TRUE(theOptionLists.Load());
        job.doc.m_astrCover[CBolvarDoc::CoverJobName] = QStringLiteral("Harbour Hall");
    }
    void TearDown() override { theOptionLists.Clear(); }

    // Must outlive the printing: the device that a case's build function answers is looked up in
    // this job.
    PrintTestJob job;
};

// Builds the job, prints it, then applies the same four checks to each case: texts in order,
// forbidden texts, overlapping words and the page bottom. The case's own measurements come last.
TEST_P(ControlPage, PrintsItsTextsInPlace) {
    const SPageCase& c = GetParam();
    CBusItemDoc* device = c.build(job);
    CPdfPages pdf;
    // A device is printed alone; a null pointer sends the whole job through CJobPrintout, which
    // the cases about switches sharing a page need. The page count is asserted in both branches,
    // so a wrong count ends the test before any page text is read.
    if (device) {
        ASSERT_EQ(PrintTestJob::PrintDevice(*device, pdf), c.pages);
    } else {
        CJobPrintout printout(job.doc);
        ASSERT_EQ(pdf.PrintDirect(printout), c.pages);
    }
    // The lines of all pages become one string with single blanks between them. An expected text
    // may therefore run across rows, as "1 Toggle White 2 Toggle White" does, or even across a
    // page break.
    QString text;
    for (int page = 1; page <= c.pages; ++page)
        text += SimpleLines(pdf.PageText(page)).join(u' ') + u' ';
    // InOrder reports through this string the text it could not find, and the message adds the
    // whole page text for comparison.
    QString missing;
    EXPECT_TRUE(InOrder(text, c.expected, missing)) << missing.toStdString() << "\n" << text.toStdString();
    for (const QString& absent : c.absent)
        EXPECT_FALSE(text.contains(absent)) << absent.toStdString();
    // Comparing the joined list with an empty string, instead of testing for emptiness, makes a
    // failure show the words that overlap.
    EXPECT_EQ(pdf.OverlappingWords(15).join(u'\n').toStdString(), "");
    // Heights run negative down the page, so a word is above the bottom margin when its value is
    // the greater one: -10400 passes and -10600 fails.
    for (const CPdfPages::SWord& word : pdf.Words())
        EXPECT_GT(word.dBottom, kPageBottom) << word.strText.toStdString();
    // Calling an empty std::function throws, so cases without a check are skipped here.
    if (c.check)
        c.check(pdf);
}

// The caller's argument for added is the call that puts the device into the job. It is evaluated
// before this body runs, so the lookup by address already finds the new device.
template <typename Doc> Doc* Add(PrintTestJob& job, int a, bool added) {
    EXPECT_TRUE(added);
    return job.At<Doc>(a);
}
// The address goes into the name, giving "Lobby 10" and "Lobby 11", so that a case with several
// switches can tell whose box it is reading.
CSwitchDoc* AddSwitch(PrintTestJob& job, int a, int buttons, int type = CSwitchDoc::TypeVq) {
    auto* sw = Add<CSwitchDoc>(job, a, job.doc.AddSwitch(a, buttons));
    sw->m_nSwitchType = type;
    sw->m_strName = QStringLiteral("Lobby %1").arg(a);
    return sw;
}

// The baseline of a word below the title of its page half: near its box's bottom.
double Below(const CPdfPages& pdf, const QString& word, const QString& from, int page = 0) {
    const CPdfPages::SWord* a = pdf.Find(from, page);
    const CPdfPages::SWord* b = pdf.Find(word, page);
    EXPECT_TRUE(a && b) << from.toStdString() << " / " << word.toStdString();
    // Positive when word stands lower than from: bottoms of -1000 and -2000 give 1000. A missing
    // word gives 0, which also fails the distances the callers expect and avoids reading through a
    // null pointer.
    return a && b ? a->dBottom - b->dBottom : 0;
}

// The cases that answer nullptr are about switches sharing pages, which needs the whole job
// printed; the others look at one switch alone.
const SPageCase kSwitchCases[] = {
    {"twoSwitchesOnAPage",
     [](PrintTestJob& job) -> CBusItemDoc* {
         AddSwitch(job, 10, 2);
         // Colour 0 prints as Green, while the first switch keeps its preset Red, so the two boxes
         // can't be mistaken for each other.
         AddSwitch(job, 11, 3)->m_nPilotColor = 0;
         return nullptr;
     },
     1,
     {"Switch Schedule By Quorvel Job Name: Harbour Hall", "Switch Name: Lobby 10", "Switch Type: Button Station",
      "Model #: VQ2 BWH PWH", "Engraving Button # Function Zones or Relays Controlled Color Line 1 Line 2",
      "1 Toggle White 2 Toggle White", "Programming Section Only Pilot Light Color: Red Serial #:",
      "Locator Light Color: Green Control Card Address: 10", "Switch Schedule", "Switch Name: Lobby 11",
      "3 Toggle White", "Pilot Light Color: Green", "Control Card Address: 11"},
     {},
     [](const CPdfPages& pdf) {
         // Collects the word "Schedule" from both titles. The pointers are used after the loop, so
         // they rely on Words() answering a list that lives on in pdf.
         QList<const CPdfPages::SWord*> titles;
         for (const CPdfPages::SWord& w : pdf.Words())
             if (w.strText == u"Schedule")
                 titles << &w;
         ASSERT_EQ(titles.size(), 2);
         // Lengths are in thousandths of an inch, so the second title stands a little over 5.2
         // inches below the first, in the lower half of the page.
         EXPECT_NEAR(titles[0]->dBottom - titles[1]->dBottom, 5215, 2);
     }},
    {"typeOneRockerPrintsBothButtonsOfEachPosition",
     [](PrintTestJob& job) -> CBusItemDoc* {
         // A rocker has two buttons at each position, so three positions print rows 1 to 6 and a
         // row 7 would be wrong.
         CSwitchDoc* sw = AddSwitch(job, 10, 3, CSwitchDoc::TypeXj);
         sw->m_bRocker = 1;
         // For a rocker only the second engraving text reaches the page: DOWN is expected in row 1
         // and UNSEEN must not appear. Colour 5 is filled in for all buttons and prints as Gray.
         sw->m_strEngraving1[0] = QStringLiteral("UNSEEN");
         sw->m_strEngraving2[0] = QStringLiteral("DOWN");
         sw->m_nButtonColor.fill(5);
         return sw;
     },
     1,
     {"Switch Type: Rocker Station", "Button # Function Zones or Relays Controlled Engraving Color", "1 Toggle DOWN Gray",
      "2 Toggle Gray", "6 Toggle Gray", "Pilot Light Color:", "Locator Light Color:"},
     {"UNSEEN", "7 Toggle", "Line 1"}},
    {"staleRockerOnTypeZeroIsNotDoubled",
     [](PrintTestJob& job) -> CBusItemDoc* {
         // The same rocker flag as in the case before, but on the default switch type, where it
         // must have no effect: three buttons stay three rows.
         CSwitchDoc* sw = AddSwitch(job, 10, 3);
         sw->m_bRocker = 1;
         return sw;
     },
     1,
     {"3 Toggle White"},
     {"4 Toggle"}},
    {"groupAndMixButtons",
     [](PrintTestJob& job) -> CBusItemDoc* {
         CSwitchDoc* sw = AddSwitch(job, 10, 4);
         // Groups are indexed from 0 but printed from 1. GetGroup(1) and FirstGroupFunction + 1
         // both mean GROUP2, and its type 1 supplies the words "M+Timer"; index 5 gives GROUP6 in
         // the same way.
         job.doc.GetGroup(1)->m_nType = 1;
         job.doc.GetGroup(5)->m_nType = 5;
         sw->m_nFunction[0] = CSwitchDoc::FirstGroupFunction + 1;
         // Mix mode prints both load lists, marked On: and Off:. The On Mode button below prints
         // its single list without a mark.
         sw->m_nFunction[1] = CSwitchDoc::MixMode;
         sw->m_strOnLoads[1] = QStringLiteral("LCP 1:1-4");
         sw->m_strOffLoads[1] = QStringLiteral("LCP 1:5");
         sw->m_nFunction[2] = CSwitchDoc::FirstGroupFunction + 5;
         sw->m_nFunction[3] = CSwitchDoc::OnMode;
         sw->m_strOnLoads[3] = QStringLiteral("LCP 2:7");
         return sw;
     },
     1,
     {"1 M+Timer GROUP2", "2 Mix Mode On:LCP 1:1-4 Off:LCP 1:5", "3 Mntry Mix GROUP6", "4 On Mode LCP 2:7"},
     {},
     [](const CPdfPages& pdf) {
         // Three blanks stand between the lists.
         const CPdfPages::SWord* on = pdf.Find(QStringLiteral("On:LCP"));
         const CPdfPages::SWord* off = pdf.Find(QStringLiteral("Off:LCP"));
         ASSERT_TRUE(on && off);
         // The gap is measured from the end of one list to the start of the next and must exceed
         // 76 units, because the text comparison squeezes blanks and could not notice a narrower
         // one.
         EXPECT_GT(off->dLeft - on->dRight, 2 * 38);
     }},
    {"eightCommentLinesPrintSix",
     [](PrintTestJob& job) -> CBusItemDoc* {
         // Two things are tested at once: the comment is cut after six of its eight lines, and the
         // key type set afterwards prints rows 1 and 2 for its one button, with no locator light
         // and no engraving column.
         CSwitchDoc* sw = AddSwitch(job, 10, 1);
         sw->m_strComments = Lines(8, QStringLiteral("note"));
         sw->m_nSwitchType = CSwitchDoc::TypeGpKey;
         return sw;
     },
     1,
     {"Comments: note1", "note2", "note6", "1 Toggle 2 Toggle", "Pilot Light Color: Red"},
     {"note7", "Locator Light Color:", "Engraving"},
     [](const CPdfPages& pdf) {
         // From note1 to note6 there are five line steps of 200, which makes 1000.
         EXPECT_NEAR(Below(pdf, QStringLiteral("note6"), QStringLiteral("note1")), 1000, 3);
         EXPECT_NEAR(pdf.Find(QStringLiteral("note1"))->dLeft, 400 + 4825, 10);
     }},
    {"brindoletPlateAndItsKey",
     [](PrintTestJob& job) -> CBusItemDoc* {
         // Compared with the plain two-button switch, whose model reads "VQ2 BWH PWH", plate
         // colour 4 turns PWH into PBK and the Brindolet flag adds "BN PBK", the type's suffix and
         // the options line.
         CSwitchDoc* sw = AddSwitch(job, 10, 2);
         sw->m_bBrindolet = 1;
         sw->m_nPlateColor = 4;
         return sw;
     },
     1,
     {"Switch Type: Button Station w/ Brindolet", "Model #: VQ2 BWH PBK BN PBK", "Options: Brindolet Switch"}},
    {"tenRowSwitchStartsAPageTheNextSharesIt",
     [](PrintTestJob& job) -> CBusItemDoc* {
         // The second switch has five rocker positions and so ten rows. It can't use the rest of
         // the first page and opens the second, where the two-button switch still finds room below
         // it.
         AddSwitch(job, 10, 6);
         AddSwitch(job, 11, 5, CSwitchDoc::TypeXj)->m_bRocker = 1;
         AddSwitch(job, 12, 2);
         return nullptr;
     },
     2,
     {"Switch Name: Lobby 10", "6 Toggle", "Switch Name: Lobby 11", "10 Toggle", "Control Card Address: 11",
      "Switch Name: Lobby 12", "Control Card Address: 12"},
     {},
     [](const CPdfPages& pdf) {
         // The expected texts are matched against both pages joined together, which proves their
         // order but not their page. These two lines pin the page break.
         EXPECT_FALSE(pdf.PageText(1).contains(QStringLiteral("Lobby 11")));
         EXPECT_TRUE(pdf.PageText(2).contains(QStringLiteral("Lobby 12")));
     }},
};

INSTANTIATE_TEST_SUITE_P(Switches, ControlPage, testing::ValuesIn(kSwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Names all kInputs inputs, also those beyond the model's count, so that a row printed by mistake
// would show up as a text such as IN9.
CContaktDoc* AddContact(PrintTestJob& job, int a, int model) {
    auto* c = Add<CContaktDoc>(job, a, job.doc.AddContactInput(a, 14));
    c->m_nModel = model;
    // Runs after the model is set, since the printed rows follow the model and not the 14 passed
    // when adding: model 0 prints 8 inputs, model 1 prints 14 and model 6 prints 6.
    c->UpdateInputCount();
    for (int i = 0; i < CContaktDoc::kInputs; ++i)
        c->m_strInputName[std::size_t(i)] = QStringLiteral("IN%1").arg(i + 1);
    return c;
}

// The three cases differ in model, to vary the row count, and in which of location, board location
// and floor are filled, to vary the location line.
const SPageCase kContactCases[] = {
    {"eightInputs",
     [](PrintTestJob& job) -> CBusItemDoc* {
         CContaktDoc* c = AddContact(job, 20, 0);
         c->m_strName = QStringLiteral("Dock");
         c->m_strLocation = QStringLiteral("Yard");
         c->m_strCircuit = QStringLiteral("LP-2");
         // Offset 2 from the first group mode and GetGroup(2) are the same group, printed as
         // GROUP3. Its type 3 gives the words "Mntry On".
         c->m_nInputMode[1] = CContaktDoc::FirstGroupMode + 2;
         job.doc.GetGroup(2)->m_nType = 3;
         return c;
     },
     1,
     {"Contakt Schedule By Quorvel", "Contakt Location: Yard", "Contakt Name: Dock", "Model #:", "Supply Circuit: LP-2",
      "Input # Function Zones or Relays Controlled Input Name", "1 Maintain IN1", "2 Mntry On GROUP3 IN2", "8 Maintain IN8",
      "Enclosure: Programming Section Only Dimensions:", "Mounting: Surface Control Card Address: 20", "NEMA Rating: 1",
      "Door Type: Screw Cover", "Power Supply: 120/277V"},
     {"IN9"},
     [](const CPdfPages& pdf) {
         // With eight rows the sum is 650 + 1600 + 300 - 270 = 2280, so the enclosure block moves
         // with the number of inputs.
         EXPECT_NEAR(Below(pdf, QStringLiteral("Enclosure:"), QStringLiteral("Input")), 650 + 200 * 8 + 300 - 270, 3);
     }},
    {"fourteenInputsWithTheEnclosureTexts",
     [](PrintTestJob& job) -> CBusItemDoc* {
         CContaktDoc* c = AddContact(job, 20, 1);
         // These four values differ from the ones a new contact input prints in the case above, so
         // each line shows that the stored field is read: Hinged, Locking for Screw Cover, 4X for
         // 1, Flush for Surface and 347V for 120/277V.
         c->m_nDoorType = 1;
         c->m_nNema = 3;
         c->m_nMounting = 0;
         c->m_nVoltage = 2;
         // A board location takes the place of the plain location, so "Unused" must not be
         // printed, and the floor is added behind it.
         c->m_strBoardLocation = QStringLiteral("North");
         c->m_strLocation = QStringLiteral("Unused");
         c->m_strFloor = QStringLiteral("3");
         return c;
     },
     1,
     {"Contakt Location: North - Floor:3", "14 Maintain IN14", "Mounting: Flush", "NEMA Rating: 4X",
      "Door Type: Hinged, Locking", "Power Supply: 347V"},
     {"Unused"},
     [](const CPdfPages& pdf) {
         // Six rows more than in the case of eight inputs put the enclosure 6 * 200 = 1200 lower,
         // at 3480.
         EXPECT_NEAR(Below(pdf, QStringLiteral("Enclosure:"), QStringLiteral("Input")), 650 + 200 * 14 + 300 - 270, 3);
     }},
    {"locationLineOfTheFloorAlone",
     [](PrintTestJob& job) -> CBusItemDoc* {
         CContaktDoc* c = AddContact(job, 20, 6);
         // With both locations empty the floor still prints, and its dash stays in front: "-
         // Floor:2".
         c->m_strFloor = QStringLiteral("2");
         // Mixes the two kinds of line end. The location line follows directly on "Comments: a",
         // which shows that the comment was broken after its first letter.
         c->m_strComments = QStringLiteral("a\r\nb\rc");
         return c;
     },
     1,
     {"Comments: a Contakt Location: - Floor:2", "b", "c", "6 Maintain IN6"},
     {"IN7"}},
};

INSTANTIATE_TEST_SUITE_P(ContactInputs, ControlPage, testing::ValuesIn(kContactCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The card type is set before the reset to the model's defaults. The cases change single fields
// only after this call, so that the reset can't undo them.
CPhotoDoc* AddPhoto(PrintTestJob& job, int a, int type) {
    auto* p = Add<CPhotoDoc>(job, a, job.doc.AddPhotocell(a));
    p->m_nCardType = type;
    p->ResetToModelDefaults(1);
    return p;
}

// The cases go through the card types, because the type decides which inputs can print, how many
// photocells are listed and whether the page is laid out as a slider station.
const SPageCase kPhotoCases[] = {
    {"newCardSeparatesItsDigitalTriggers",
     [](PrintTestJob& job) -> CBusItemDoc* {
         CPhotoDoc* p = AddPhoto(job, 30, CPhotoDoc::CardLqc3);
         p->m_strName = QStringLiteral("Roof");
         // A delay of 7 prints as "07 min."; a delay of 0 would print as "5 sec.", which this case
         // forbids.
         p->m_nDelay[0] = 7;
         return p;
     },
     1,
     {"LQC3 Schedule", "Ext. Location:", "Card Name: Roof", "Trigger # Function Zones or Relays Controlled Trigger Name Input",
      "1 On/Off TRIGGER 1 Analog1 07 min. 0001 0002 11 Off TRIGGER 11 Digital1 12", "14 Off TRIGGER 14 Digital4 Programming",
      "Control Card Address: 30", "PhotoCell-1 Name: PhotoCell-1 Type: None PhotoCell-1 Location:", "PhotoCell-3 Name:"},
     {"TRIGGER 2", "5 sec."},
     [](const CPdfPages& pdf) {
         // The rows after the rule stand 100 lower.
         EXPECT_NEAR(Below(pdf, QStringLiteral("11"), QStringLiteral("TRIGGER")), 300, 3);
     }},
    {"inputsByTheCardTypesLimit",
     [](PrintTestJob& job) -> CBusItemDoc* {
         CPhotoDoc* p = AddPhoto(job, 30, CPhotoDoc::CardLqc1);
         p->m_nTriggersUsed = 2;
         // Inputs are counted from 0, analog ones first, so 2 would read Analog3 and 4 would read
         // Digital2. This card offers neither, and both triggers print Analog1.
         p->m_nInput[0] = 2;
         p->m_nInput[1] = 4;
         p->m_nCellType[0] = CPhotoDoc::CellExterior;
         p->m_strCellName[0] = QStringLiteral("West");
         return p;
     },
     1,
     {"LQC1 Schedule", "1 On/Off TRIGGER 1 Analog1", "2 On/Off TRIGGER 2 Analog1", "PhotoCell-1 Name: West PhotoCell-1 Type: PCO"},
     {"Analog3", "Digital2", "PhotoCell-2", "11"}},
    {"delaysAndLevelsUnderTheirHeadings",
     [](PrintTestJob& job) -> CBusItemDoc* {
         CPhotoDoc* p = AddPhoto(job, 30, CPhotoDoc::CardKtad);
         job.doc.GetGroup(3)->m_nType = 2;
         p->m_nTriggersUsed = 3;
         // A stored delay of 0 is expected to print as "5 sec.".
         p->m_nDelay.fill(0);
         p->m_nInput[0] = 1;
         p->m_nFunction[0] = 1;
         // An Off trigger without a group prints both its levels, 50 as 0050 and 400 as 0400, each
         // in its own column.
         p->m_nLevel[0] = 50;
         p->m_nOffLevel[0] = 400;
         // A group trigger prints one level only, in the column chosen by its direction. Direction
         // 1 puts 25 under "rises", and the off level 999 must stay off the page.
         p->m_nFunction[1] = CPhotoDoc::kFirstGroupFunction + 3;
         p->m_nDirection[1] = 1;
         p->m_nLevel[1] = 25;
         p->m_nOffLevel[1] = 999;
         p->m_nInput[2] = 5; // a stored digital input prints as the first analog one
         return p;
     },
     1,
     {"1 Off TRIGGER 1 Analog2 5 sec. 0050 0400", "2 M+Offswp GROUP4 TRIGGER 2 Analog1 5 sec. 0025",
      "3 On/Off TRIGGER 3 Analog1"},
     {"0999", "Digital3"},
     [](const CPdfPages& pdf) {
         const CPdfPages::SWord* falls = pdf.Find(QStringLiteral("falls"));
         const CPdfPages::SWord* rises = pdf.Find(QStringLiteral("rises"));
         const CPdfPages::SWord* low = pdf.Find(QStringLiteral("0050"));
         const CPdfPages::SWord* high = pdf.Find(QStringLiteral("0400"));
         const CPdfPages::SWord* group = pdf.Find(QStringLiteral("0025"));
         ASSERT_TRUE(falls && rises && low && high && group);
         // The two level columns are centred on 6875 and 7625. 0025 has to share the second with
         // 0400, although it is stored as the first level.
         EXPECT_NEAR(low->Centre(), 400 + 6475, 15);
         EXPECT_NEAR(high->Centre(), 400 + 7225, 15);
         EXPECT_NEAR(group->Centre(), 400 + 7225, 15);
         // Ties the numbers to the heading words above them, with a wide tolerance because the
         // words and the numbers differ in width.
         EXPECT_NEAR(falls->dLeft, low->dLeft, 300);
         EXPECT_NEAR(rises->dLeft, high->dLeft, 300);
     }},
    {"threePhotocellsOfTheUqliList",
     [](PrintTestJob& job) -> CBusItemDoc* {
         CPhotoDoc* p = AddPhoto(job, 30, CPhotoDoc::CardUqli);
         const char* names[] = {"East", "South", "Atrium"};
         for (std::size_t k = 0; k < 3; ++k) {
             p->m_strCellName[k] = QString::fromLatin1(names[k]);
             p->m_strCellLocation[k] = QStringLiteral("Mast %1").arg(k + 1);
         }
         // Types 0, 1 and 3 print as PCI, PCO and Not Used. A cell marked Not Used keeps its name
         // and location on the page.
         p->m_nCellType = {0, 1, 3};
         return p;
     },
     1,
     {"PhotoCell-1 Name: East PhotoCell-1 Type: PCI PhotoCell-1 Location: Mast 1",
      "PhotoCell-2 Name: South PhotoCell-2 Type: PCO PhotoCell-2 Location: Mast 2",
      "PhotoCell-3 Name: Atrium PhotoCell-3 Type: Not Used PhotoCell-3 Location: Mast 3"}},
    {"sliderStation",
     [](PrintTestJob& job) -> CBusItemDoc* {
         CPhotoDoc* p = AddPhoto(job, 30, CPhotoDoc::CardSlider2);
         // A slider station takes its name and location from the first photocell; the card's own
         // name must not appear, nor any photocell line or trigger name column.
         p->m_strCellName[0] = QStringLiteral("Stage");
         p->m_strCellLocation[0] = QStringLiteral("Hall");
         p->m_strName = QStringLiteral("NotShown");
         // Eight lines are stored and six print, the same limit as on the switch page.
         p->m_strComments = Lines(8, QStringLiteral("line"));
         return p;
     },
     1,
     {"Slider Location: Hall", "Slider Name: Stage", "line6", "Trigger # Function Zones or Relays Controlled Input",
      "Control Card Address: 30"},
     {"Trigger Name", "PhotoCell-1", "NotShown", "line7"}},
};

INSTANTIATE_TEST_SUITE_P(PhotocellCards, ControlPage, testing::ValuesIn(kPhotoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The enclosure block follows the last comment line at a fixed distance, so the cases take both
// ends: a comment beyond the limit and none at all.
const SPageCase kInterfaceCases[] = {
    {"fortyCommentLinesPrintThirtyFive",
     [](PrintTestJob& job) -> CBusItemDoc* {
         auto* card = Add<CInterfaceDoc>(job, 40, job.doc.AddInterfaceCard(40));
         card->m_strName = QStringLiteral("Gateway");
         card->m_strLocation = QStringLiteral("Lobby");
         card->m_strFloor = QStringLiteral("1");
         // Like a contact input, the card prints its board location in place of the location, so
         // "Lobby" must be missing.
         card->m_strBoardLocation = QStringLiteral("North");
         card->m_strSupplyCircuit = QStringLiteral("LP-9");
         // Five lines more than the page takes: c35 is the last one printed and c36 must not
         // appear.
         card->m_strComments = Lines(40, QStringLiteral("c"));
         return card;
     },
     1,
     {"Netvane Schedule By Quorvel", "Netvane Location: North - Floor:1", "Netvane Name: Gateway",
      "Interface to: TK5100 KT BAS DV", "Supply Circuit: LP-9", "Comments: c1", "c35", "Enclosure:",
      "Dimensions: 8.4\"H x 8.4\"W x 3.125\"D", "Mounting: Surface Control Card Address: 40", "NEMA Rating: 1",
      "Door Type: Screw Cover"},
     {"c36", "Lobby"},
     [](const CPdfPages& pdf) {
         EXPECT_NEAR(Below(pdf, QStringLiteral("Enclosure:"), QStringLiteral("c35")), 400, 3);
     }},
    {"noCommentLeavesOneLine",
     [](PrintTestJob& job) -> CBusItemDoc* {
         auto* card = Add<CInterfaceDoc>(job, 40, job.doc.AddInterfaceCard(40));
         card->m_strLocation = QStringLiteral("Lobby");
         // With no board location the plain location prints, and the empty floor adds nothing
         // behind it.
         card->m_strBoardLocation.clear();
         return card;
     },
     1,
     {"Netvane Location: Lobby", "Comments: Enclosure:"},
     {},
     [](const CPdfPages& pdf) {
         // The same 400 as below c35, now measured from the heading itself: an empty comment still
         // takes up one line.
         EXPECT_NEAR(Below(pdf, QStringLiteral("Enclosure:"), QStringLiteral("Comments:")), 400, 3);
     }},
};

INSTANTIATE_TEST_SUITE_P(InterfaceCards, ControlPage, testing::ValuesIn(kInterfaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The interface always sits at address 50; only the number of its thermostats varies, since that
// decides where the programming box goes.
CTavoDoc* AddTavo(PrintTestJob& job, int count) {
    return Add<CTavoDoc>(job, 50, job.doc.AddThermostatInterface(50, count));
}

// The programming box's title stands at the box top less 150.
void BoxTitleAt(const CPdfPages& pdf, double y) {
    const CPdfPages::SWord* title = pdf.Find(QStringLiteral("Programming"));
    ASSERT_TRUE(title);
    // For a box top of -900 the title's bottom is expected near -1080, within 25.
    EXPECT_NEAR(title->dBottom, y - 150 - 30, 25);
}

const SPageCase kThermostatCases[] = {
    {"fiveThermostats",
     [](PrintTestJob& job) -> CBusItemDoc* {
         CTavoDoc* t = AddTavo(job, 5);
         // Index 1 is T-Stat 2. The first eight values print in this order: day cool -5 with
         // limits -10 and 30, night cool 28, day heat 20 with limits 5 and 25, night heat 16. The
         // negative ones show that signs survive.
         t->m_Tstats[1] = {-5, -10, 30, 28, 20, 5, 25, 16, 3, 0, 1, 1, 0};
         return t;
     },
     1,
     {"TSTAT By Quorvel Job Name: Harbour Hall Model Name: TK5100 KT TSTAT",
      "T-Stat 1 Mode : Auto Day Fan : Auto Nite Fan : Auto Clock Override : Yes",
      "Day Cool: 72 (68 to 78) Night Cool: 78 (68 to 78) Day Heat: 70 (60 to 78) Night Heat: 60 (60 to 78)",
      "T-Stat 2 Mode : Cool Day Fan : On Nite Fan : Auto Clock Override : No",
      "Day Cool: -5 (-10 to 30) Night Cool: 28 (-10 to 30) Day Heat: 20 (5 to 25) Night Heat: 16 (5 to 25)",
      "T-Stat 5", "Programming Section Only Control Card Address: 50"},
     {"T-Stat 6"},
     [](const CPdfPages& pdf) { BoxTitleAt(pdf, -1500 - 5 * 280 + 50); }},
    {"thirtyThermostatsKeepTheBoxBelow",
     [](PrintTestJob& job) -> CBusItemDoc* { return AddTavo(job, 30); },
     1,
     {"T-Stat 30", "Programming Section Only"},
     {"T-Stat 31"},
     [](const CPdfPages& pdf) { BoxTitleAt(pdf, -1500 - 30 * 280 + 50); }},
    {"thirtyTwoThermostatsPutTheBoxAtTheTop",
     [](PrintTestJob& job) -> CBusItemDoc* { return AddTavo(job, 32); },
     1,
     {"T-Stat 32"},
     {},
     [](const CPdfPages& pdf) {
         // Below 32 rows the box top would be -1500 - 32 * 280 + 50 = -10410 and its title near
         // -10590, past the page bottom of -10500. With 30 rows the top is -9850 and the box still
         // fits.
         BoxTitleAt(pdf, -900);
         // At the top the box stands to the right, its title starting near 5400.
         EXPECT_NEAR(pdf.Find(QStringLiteral("Programming"))->dLeft, 400 + 5000, 600);
     }},
};

INSTANTIATE_TEST_SUITE_P(ThermostatInterfaces, ControlPage, testing::ValuesIn(kThermostatCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
