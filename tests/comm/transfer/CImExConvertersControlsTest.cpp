/*
 * Checks how the job's switch, contact input and photocell documents turn into the byte images of
 * their modules and back. Most tests fill a document in a CBus job, convert it into an image made
 * by TransferImage, compare bytes at fixed offsets, and read the image into a second job, so a
 * value read back can come only from the image. The later tests convert whole jobs: CInstalled
 * writes a job into five images, and CDownloaded reads them into a new job. Relay references are
 * stored as bus addresses, so the panels' addresses and LCP numbers in the fixtures decide the
 * expected bytes and texts.
 */
#include "CScriptedPrompt.h"
#include "TransferImages.h"
#include "comm/transfer/CImExConverters.h"
#include "devices/contact/CContaktDoc.h"
#include "devices/photocell/CPhotoDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "devices/switch/CSwitchDoc.h"
#include "document/CBolvarDoc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each button, input or trigger has a record of 16 bytes on page 0, so item i starts at 16 + 16 *
// i: button 3 at byte 48, input 14 at byte 224.
constexpr int kRecordsAt = 16;

// Two 16-relay panels, LCP 1 at ID#5-6 and LCP 2 at ID#10-11, the three input devices at
// ID#20, 21 and 22, and a thermostat interface that carries LCP 3 at ID#30.
struct CBus {
    // Must stay above bus, which is constructed with a reference to it; members are built in this
    // order and destroyed in reverse.
    CScriptedPrompt prompt;
    CBolvarDoc bus{prompt};
    // A constructor cannot use the ASSERT macros, because they return a value-less statement from
    // the function. A failed add is therefore recorded as a failure and the test goes on.
    CBus() {
        EXPECT_TRUE(bus.AddRelayPanel(5, 16));
        EXPECT_TRUE(bus.AddRelayPanel(10, 16));
        EXPECT_TRUE(bus.AddSwitch(20, 6));
        EXPECT_TRUE(bus.AddContactInput(21, 14));
        EXPECT_TRUE(bus.AddPhotocell(22));
        EXPECT_TRUE(bus.AddThermostatInterface(30, 8));
    }
    // The cast to a reference throws std::bad_cast when the device at the address is of another
    // type, so a wrong address ends the test instead of comparing the wrong document.
    CRelayDoc& Relay(int a) { return dynamic_cast<CRelayDoc&>(*bus.GetItem(a)); }
    CSwitchDoc& Switch() { return dynamic_cast<CSwitchDoc&>(*bus.GetItem(20)); }
    CContaktDoc& Contact() { return dynamic_cast<CContaktDoc&>(*bus.GetItem(21)); }
    CPhotoDoc& Photocell() { return dynamic_cast<CPhotoDoc&>(*bus.GetItem(22)); }
};

// The offset counts over the whole image in pages of 512 bytes: 512 + 16 is byte 16 of page 1. A
// field must end within its page, since only that page's pointer is used. The length is given
// explicitly, so zero bytes inside the field are kept.
QByteArray Field(CModuleImage& image, int at, int length = 16) {
    return QByteArray(reinterpret_cast<const char*>(image.GetPage(at / 512) + at % 512), length);
}

// A record: the bytes given, then pairs with address 0 and the flags given to fill eight.
QByteArray Record(std::vector<quint8> head, quint8 flags = 0) {
    // Record({0x82}) gives 82 00 and seven pairs 00 00. Record({11, 0x47, 6, 0x40}, 0x40) gives 0b
    // 47 06 40 and six pairs 00 40.
    QByteArray bytes(reinterpret_cast<const char*>(head.data()), qsizetype(head.size()));
    // An odd head is a group record of one byte; its pair is completed with zero and not with the
    // flags.
    if (bytes.size() % 2)
        bytes.append(char(0));
    while (bytes.size() < 16)
        bytes.append(char(0)).append(char(flags));
    return bytes;
}

// One button or trigger setting, the record it must produce, and what that record reads back as.
// The read values differ from the written ones wherever the record cannot hold the setting.
struct CRecordCase {
    const char* name;
    // Chooses the photocell converters instead of the switch converters; the two number their
    // functions differently.
    bool bPhotocell;
    // Groups follow the load modes: group 1 is function 5 for a button and 3 for a trigger. Group
    // 32 is thus 36 for a button and 34 for a trigger.
    int function;
    const char* onLoads;
    const char* offLoads;
    // Either 0x80 plus the group's index in the first byte, or up to eight pairs of a bus address
    // and a relay byte. The relay byte holds the relay's index within its address in the low three
    // bits and the mode's flag above them.
    QByteArray record;
    int readFunction;
    const char* readOnLoads;
    const char* readOffLoads;
};

// GoogleTest finds this by the argument's type and prints the case's name in its messages; without
// it the parameter would be shown as raw bytes.
void PrintTo(const CRecordCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordCases : public ::testing::TestWithParam<CRecordCase> {};

// Button or trigger 3 carries the case.
constexpr int kItem = 2;

// Writes the case from one job and reads it into another, then compares the read document and the
// 16 bytes of the record itself. Comparing both matters, because an error made the same way in
// both directions would still read back correctly.
TEST_P(RecordCases, WriteTheRecordAndReadBack) {
    const CRecordCase& c = GetParam();
    CBus written;
    CBus read;
    auto image = c.bPhotocell ? TransferImage(CModuleImage::KindLqc3, 22, 2, 14)
                              : TransferImage(CModuleImage::KindSwitch, 20, 1, 6);
    // Generic, because the switch and the photocell documents are separate types that share these
    // member names.
    const auto set = [&](auto& doc) {
        doc.m_nFunction[kItem] = c.function;
        doc.m_strOnLoads[kItem] = QString::fromLatin1(c.onLoads);
        doc.m_strOffLoads[kItem] = QString::fromLatin1(c.offLoads);
    };
    const auto check = [&](auto& doc) {
        EXPECT_EQ(doc.m_nFunction[kItem], c.readFunction);
        EXPECT_EQ(doc.m_strOnLoads[kItem], QString::fromLatin1(c.readOnLoads));
        EXPECT_EQ(doc.m_strOffLoads[kItem], QString::fromLatin1(c.readOffLoads));
    };
    if (c.bPhotocell) {
        set(written.Photocell());
        // The reading goes into the other job's document, whose item 3 still holds its defaults,
        // so what check finds there was not left over from set.
        CImExConverters::PhotocellDocToImage(&written.Photocell(), image.get());
        CImExConverters::ImageToPhotocellDoc(&read.Photocell(), image.get());
        check(read.Photocell());
    } else {
        set(written.Switch());
        CImExConverters::SwitchDocToImage(&written.Switch(), image.get());
        CImExConverters::ImageToSwitchDoc(&read.Switch(), image.get());
        check(read.Switch());
    }
    // Compared as hex text so that a failure shows the two records byte by byte.
    EXPECT_EQ(Field(*image, kRecordsAt + 16 * kItem).toHex(' ').toStdString(),
              c.record.toHex(' ').toStdString());
}

// A 16-relay panel answers at two addresses of eight relays each. "LCP 2:16" is the eighth relay
// of the second address, 10 + 1 = 11, index 7; with the flag 0x40 of "Maintain" it becomes the
// pair 11, 0x47. "On" has the flag 0x80, "Toggle" 0x20 and "Off" none, which is why a mix marks
// its on loads with 0x80 and its off loads with nothing. Reading lists loads by panel number, so
// "LCP 2:16;LCP 1:9" comes back in the other order, and neighbouring relays join into a range.
INSTANTIATE_TEST_SUITE_P(
    Functions, RecordCases,
    ::testing::Values(
        CRecordCase{"ButtonGroup3", false, 7, "LCP 1:1", "", Record({0x82}), 7, "", ""},
        CRecordCase{"ButtonGroup32", false, 36, "", "", Record({0x9F}), 36, "", ""},
        CRecordCase{"OnMode", false, 0, "LCP 1:1-2", "", Record({5, 0x80, 5, 0x81}, 0x80), 0, "LCP 1:1-2",
                    ""},
        CRecordCase{"OffMode", false, 1, "LCP 2:9", "", Record({11, 0x00}), 1, "LCP 2:9", ""},
        CRecordCase{"MixMode", false, 2, "LCP 1:1", "LCP 1:2", Record({5, 0x80, 5, 0x01}), 2, "LCP 1:1",
                    "LCP 1:2"},
        CRecordCase{"Toggle", false, 3, "LCP 1:3-4", "", Record({5, 0x22, 5, 0x23}, 0x20), 3, "LCP 1:3-4",
                    ""},
        CRecordCase{"Maintain", false, 4, "LCP 2:16;LCP 1:9", "", Record({11, 0x47, 6, 0x40}, 0x40), 4,
                    "LCP 1:9;LCP 2:16", ""},
        // Unused pairs are passed over, their flags with them.
        CRecordCase{"MaintainWithoutLoads", false, 4, "", "", Record({}, 0x40), 0, "", ""},
        CRecordCase{"ZonesNameNoRelay", false, 0, "LCP 2:Z3", "", Record({}, 0x80), 0, "", ""},
        CRecordCase{"EightLoadsAtMost", false, 0, "LCP 1:1-10", "",
                    Record({5, 0x80, 5, 0x81, 5, 0x82, 5, 0x83, 5, 0x84, 5, 0x85, 5, 0x86, 5, 0x87}), 0,
                    "LCP 1:1-8", ""},
        // Relay 17 of a 16-relay panel would have named the next device on the bus.
        CRecordCase{"BeyondThePanelsRelays", false, 0, "LCP 1:16-17", "", Record({6, 0x87}, 0x80), 0,
                    "LCP 1:16", ""},
        // No such panel, a thermostat interface's number, a label without a number.
        CRecordCase{"NoPanel", false, 1, "LCP 4:1;LCP 3:1;Panel:1", "", Record({}), 0, "", ""},
        CRecordCase{"MixWithoutOnLoads", false, 2, "", "LCP 1:2", Record({5, 0x01}), 1, "LCP 1:2", ""},
        CRecordCase{"NoSuchFunction", false, 40, "LCP 1:1", "", Record({}), 0, "", ""},
        CRecordCase{"TriggerGroup1", true, 3, "", "", Record({0x80}), 3, "", ""},
        CRecordCase{"TriggerGroup32", true, 34, "", "", Record({0x9F}), 34, "", ""},
        CRecordCase{"TriggerOn", true, 0, "LCP 1:1", "LCP 1:5", Record({5, 0x80}, 0x80), 0, "LCP 1:1", ""},
        CRecordCase{"TriggerOff", true, 1, "LCP 1:2-3", "", Record({5, 0x01, 5, 0x02}), 1, "LCP 1:2-3", ""},
        CRecordCase{"TriggerMaintain", true, 2, "LCP 2:3", "LCP 1:4", Record({10, 0x42}, 0x40), 2, "LCP 2:3",
                    ""},
        CRecordCase{"SliderFunction", true, 100, "LCP 1:1", "", Record({}), 0, "", ""}));

// The button count bounds the conversion both ways: with 4 buttons the fifth engraving is neither
// written nor read. Names take 16 bytes each, the switch's at 304 and button i's at 320 + 16 * i,
// cut when longer and filled with blanks when shorter.
TEST(CImExConverters, SwitchNamesAndCountGoToTheirFields) {
    CBus written;
    CSwitchDoc& sw = written.Switch();
    sw.m_strName = QStringLiteral("Lobby entrance switch");
    sw.m_nButtonCount = 4;
    sw.m_strEngraving1[0] = QStringLiteral("LIGHTS");
    // Button 5 lies beyond the count of 4. Its name field would begin at byte 384, just past the
    // range allowed below.
    sw.m_strEngraving1[4] = QStringLiteral("NOT WRITTEN");
    auto image = TransferImage(CModuleImage::KindSwitch, 20, 1, 6);
    // The copy has to be taken before the conversion, since the image is changed in place.
    auto before = CopyOfImage(*image);
    CImExConverters::SwitchDocToImage(&sw, image.get());
    EXPECT_EQ(image->m_nOutputs, 4);
    EXPECT_EQ(Field(*image, 304), QByteArray("Lobby entrance s"));
    EXPECT_EQ(Field(*image, 320), QByteArray("LIGHTS          "));
    // Four records and four names; nothing else.
    for (int offset : DifferingOffsets(*image, *before))
        EXPECT_TRUE((offset >= 16 && offset < 80) || (offset >= 304 && offset < 384)) << "byte " << offset;

    // Puts a zero into the sixth byte of button 2's name. The field held 16 blanks, so the name
    // must come back as the five blanks before the zero.
    image->GetPage(0)[320 + 16 + 5] = 0;
    CBus read;
    CImExConverters::ImageToSwitchDoc(&read.Switch(), image.get());
    EXPECT_EQ(read.Switch().m_nButtonCount, 4);
    EXPECT_EQ(read.Switch().m_strName, QStringLiteral("Lobby entrance s"));
    // The filling blanks are not trimmed on reading: "LIGHTS" comes back 16 characters long.
    EXPECT_EQ(read.Switch().m_strEngraving1[0], QStringLiteral("LIGHTS          "));
    EXPECT_EQ(read.Switch().m_strEngraving1[1], QStringLiteral("     "));
    EXPECT_EQ(read.Switch().m_strEngraving1[4], QString());
}

TEST(CImExConverters, DeviceNamesEndAtTheirFirstZeroByte) {
    CBus read;
    auto image = TransferImage(CModuleImage::KindContakt, 21, 1, 14);
    // The explicit length of 16 carries the bytes after the zero into the field as well; a string
    // copy would have stopped at the zero and left nothing to ignore.
    std::memcpy(image->GetPage(0) + 304, "CI-1\0garbage....", 16);
    CImExConverters::ImageToContactDoc(&read.Contact(), image.get());
    EXPECT_EQ(read.Contact().m_strName, QStringLiteral("CI-1"));
    EXPECT_FALSE(read.Contact().m_strName.contains(QChar(0)));
}

// Name fields start at byte 320 and the page ends at 512, which leaves room for 192 / 16 = 12
// names, while all 14 records fit below them. Inputs 13 and 14 therefore have a record but no name
// in the image.
TEST(CImExConverters, FourteenInputsWriteTwelveNames) {
    CBus written;
    CContaktDoc& contact = written.Contact();
    for (int i = 0; i < CContaktDoc::kInputs; ++i) {
        contact.m_strInputName[size_t(i)] = QStringLiteral("INPUT %1").arg(i + 1);
        // Modes 5 to 18 select groups 1 to 14, so input i's record must begin with 0x80 + i.
        contact.m_nInputMode[size_t(i)] = 5 + i;
    }
    auto image = TransferImage(CModuleImage::KindContakt, 21, 1, 14);
    CImExConverters::ContactDocToImage(&contact, image.get());
    EXPECT_EQ(Field(*image, 320 + 16 * 11), QByteArray("INPUT 12        "));
    EXPECT_EQ(quint8(image->GetPage(0)[kRecordsAt + 16 * 13]), 0x80 + 13);

    CBus read;
    // These names are set beforehand to show that reading leaves the two inputs without a name
    // field alone instead of clearing their names.
    read.Contact().m_strInputName[12] = QStringLiteral("KEEP 13");
    read.Contact().m_strInputName[13] = QStringLiteral("KEEP 14");
    CImExConverters::ImageToContactDoc(&read.Contact(), image.get());
    EXPECT_EQ(read.Contact().m_nInputCount, 14);
    EXPECT_EQ(read.Contact().m_strInputName[11], QStringLiteral("INPUT 12        "));
    EXPECT_EQ(read.Contact().m_strInputName[12], QStringLiteral("KEEP 13"));
    EXPECT_EQ(read.Contact().m_strInputName[13], QStringLiteral("KEEP 14"));
    // The last record's 0x8D is group index 13, which reads back as mode 5 + 13 = 18.
    EXPECT_EQ(read.Contact().m_nInputMode[13], 18);
}

// Levels are two bytes with the low byte first, followed by the delay and a byte shared by input
// and direction. Level 1000 is 0x03E8 and gives e8 03, off level 2 gives 02 00, delay 30 gives 1e,
// and input 6 with direction 1 gives 16.
TEST(CImExConverters, TriggerParametersGoToThePhotocellsSecondPage) {
    CBus written;
    CPhotoDoc& photo = written.Photocell();
    photo.m_nLevel[1] = 1000;
    photo.m_nOffLevel[1] = 2;
    photo.m_nDelay[1] = 30;
    photo.m_nInput[1] = 6;
    photo.m_nDirection[1] = 1;
    // The largest two-byte level on the last trigger: it must come back as 65535 and not as a
    // negative number.
    photo.m_nLevel[13] = 0xFFFF;
    photo.m_nInput[13] = 2;
    auto image = TransferImage(CModuleImage::KindLqc3, 22, 2, 14);
    CImExConverters::PhotocellDocToImage(&photo, image.get());
    EXPECT_EQ(Field(*image, 512 + 16, 6).toHex(' ').toStdString(), "e8 03 02 00 1e 16");

    CBus read;
    CImExConverters::ImageToPhotocellDoc(&read.Photocell(), image.get());
    const CPhotoDoc& back = read.Photocell();
    EXPECT_EQ(back.m_nLevel[1], 1000);
    EXPECT_EQ(back.m_nOffLevel[1], 2);
    EXPECT_EQ(back.m_nDelay[1], 30);
    EXPECT_EQ(back.m_nInput[1], 6);
    EXPECT_EQ(back.m_nDirection[1], 1);
    EXPECT_EQ(back.m_nLevel[13], 0xFFFF);
    EXPECT_EQ(back.m_nInput[13], 2);
    EXPECT_EQ(back.m_nDirection[13], 0);
}

// A module kind, the card type the job holds before reading, and the type it must hold afterwards.
struct CCardCase {
    quint8 kind;
    int jobType;
    int readType;
};

class CardCases : public ::testing::TestWithParam<CCardCase> {};

TEST_P(CardCases, ComeFromTheModulesKind) {
    CBus read;
    // Set before the conversion because the result depends on it as well as on the image's kind.
    read.Photocell().m_nCardType = GetParam().jobType;
    auto image = TransferImage(GetParam().kind, 22, 2, 14);
    CImExConverters::ImageToPhotocellDoc(&read.Photocell(), image.get());
    EXPECT_EQ(read.Photocell().m_nCardType, GetParam().readType);
}

// The module kind corrects the job between LQC 1 and LQC 3. A job that says KTAD or UQLI keeps its
// type when the module reports the LQC 3 kind.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CardCases,
    ::testing::Values(CCardCase{CModuleImage::KindLqc1, CPhotoDoc::CardLqc3, CPhotoDoc::CardLqc1},
                      CCardCase{CModuleImage::KindLqc3, CPhotoDoc::CardLqc1, CPhotoDoc::CardLqc3},
                      CCardCase{CModuleImage::KindLqc3, CPhotoDoc::CardKtad, CPhotoDoc::CardKtad},
                      CCardCase{CModuleImage::KindLqc3, CPhotoDoc::CardUqli, CPhotoDoc::CardUqli}));

// Reads a hand-made record whose addresses belong to relay panels and to other devices. Address 11
// with 0x87 is relay 16 of LCP 2, and 0x85 without its top bit is address 5, so 0x80 after it is
// relay 1 of LCP 1. Addresses 20 and 30 are the switch and the thermostat interface and give no
// reference.
TEST(CImExConverters, ReferencesComeOnlyFromPanelsWithANumber) {
    CBus read;
    auto image = TransferImage(CModuleImage::KindSwitch, 20, 1, 6);
    quint8* record = image->GetPage(0) + kRecordsAt;
    // Byte 0 with its top bit set would make a group record; a later pair's address keeps 7 bits.
    const quint8 pairs[16] = {11, 0x87, 0x85, 0x80, 20, 0x80, 30, 0x80, 0, 0, 0, 0, 0, 0, 0, 0};
    std::memcpy(record, pairs, 16);
    CImExConverters::ImageToSwitchDoc(&read.Switch(), image.get());
    EXPECT_EQ(read.Switch().m_strOnLoads[0], QStringLiteral("LCP 1:1;LCP 2:16"));
    EXPECT_EQ(read.Switch().m_nButtonCount, 6);

    // With its number gone, the panel at ID#10 can no longer be named in a load list, so the same
    // record now yields only LCP 1's relay.
    read.Relay(10).m_nLcpIndex = -1;
    // More outputs than a switch document has buttons; the count must be limited to kButtons, or
    // later loops over the buttons would run past the arrays.
    image->m_nOutputs = 20;
    CImExConverters::ImageToSwitchDoc(&read.Switch(), image.get());
    EXPECT_EQ(read.Switch().m_strOnLoads[0], QStringLiteral("LCP 1:1"));
    EXPECT_EQ(read.Switch().m_nButtonCount, CSwitchDoc::kButtons);
}

TEST(CImExConverters, InputDevicesConvertOnlyWithImagesOfTheirKind) {
    CBus job;
    // The image has the switch's address but the contact input's kind, so a converter that looked
    // at the address alone would accept it.
    auto image = TransferImage(CModuleImage::KindContakt, 20, 1, 14);
    auto before = CopyOfImage(*image);
    CImExConverters::SwitchDocToImage(&job.Switch(), image.get());
    CImExConverters::PhotocellDocToImage(&job.Photocell(), image.get());
    CImExConverters::ImageToSwitchDoc(&job.Switch(), image.get());
    EXPECT_TRUE(DifferingOffsets(*image, *before).empty());
    EXPECT_EQ(image->m_nOutputs, 14);
    // A new switch starts with "Toggle"; finding it here shows that reading did not touch the
    // document.
    EXPECT_EQ(job.Switch().m_nFunction[0], CSwitchDoc::Toggle);
    // Nothing is compared here: the call only has to return without using the null image.
    CImExConverters::ContactDocToImage(&job.Contact(), nullptr);
}

// An address and a module kind as a module list gives them, and the document that must be found
// for them.
struct CEntryCase {
    int address;
    int kind;
    int document; // the first address of the document taken; -1 none
};

class EntryCases : public ::testing::TestWithParam<CEntryCase> {};

TEST_P(EntryCases, TakeOnlyTheDeviceOfTheKindAtItsAddress) {
    CBus job;
    // The added breaker panel answers with the relay board kind, and the clock sits at address 0,
    // so both get an entry of their own in the table.
    ASSERT_TRUE(job.bus.AddBreakerPanel(40, 42));
    ASSERT_TRUE(job.bus.AddDTCClock(false));
    const CBusItemDoc* doc = CImExConverters::DocumentOfEntry(job.bus, GetParam().address, GetParam().kind);
    // The null result is turned into -1 before the address is read, so a missing document can be
    // expected like any other value.
    EXPECT_EQ(doc ? doc->m_nFirstAddress : -1, GetParam().document);
}

// Only a device's first address finds it: 5 gives the panel, 6 is the same panel's second address
// and gives none. Both LQC kinds find the photocell at 22, and the relay board kind finds the
// breaker panel at 40. A right address with a wrong kind, such as 20 with the contact input's
// kind, gives none.
INSTANTIATE_TEST_SUITE_P(
    Entries, EntryCases,
    ::testing::Values(
        CEntryCase{5, CModuleImage::KindRelayBoard, 5}, CEntryCase{6, CModuleImage::KindRelayBoard, -1},
        CEntryCase{40, CModuleImage::KindRelayBoard, 40}, CEntryCase{20, CModuleImage::KindSwitch, 20},
        CEntryCase{20, CModuleImage::KindContakt, -1}, CEntryCase{21, CModuleImage::KindContakt, 21},
        CEntryCase{22, CModuleImage::KindLqc1, 22}, CEntryCase{22, CModuleImage::KindLqc3, 22},
        CEntryCase{5, CModuleImage::KindSwitch, -1}, CEntryCase{0, CModuleImage::KindClock, 0},
        CEntryCase{30, CModuleImage::KindRelayBoard, -1}, CEntryCase{50, CModuleImage::KindSwitch, -1},
        CEntryCase{5, CModuleImage::KindDimmerBoard, -1}, CEntryCase{5, CModuleImage::KindRelayLike, -1},
        CEntryCase{21, CModuleImage::KindInterfaceCard, -1}));

// Losses are reported only for settings that would be written. Group functions ignore their load
// lists, buttons beyond the count are skipped, and off loads matter only in a mix.
TEST(CImExConverters, InputDeviceLossesAreNamedBeforeWriting) {
    CBus job;
    CSwitchDoc& sw = job.Switch();
    sw.m_strName = QStringLiteral("SW");
    sw.m_nFunction[0] = CSwitchDoc::OnMode;
    sw.m_strOnLoads[0] = QStringLiteral("LCP 1:1; LCP 2:Z3");
    sw.m_nFunction[1] = CSwitchDoc::MixMode;
    // Five on loads and four off loads share the button's eight pairs, so the nine are counted
    // together.
    sw.m_strOnLoads[1] = QStringLiteral("LCP 1:1-5");
    sw.m_strOffLoads[1] = QStringLiteral("LCP 2:1-4");
    sw.m_nFunction[2] = CSwitchDoc::MixMode;
    sw.m_strOffLoads[2] = QStringLiteral("LCP 2:1");
    // Function 6 selects group 2, so the record holds the group alone and the zone item in the
    // load list must not be reported.
    sw.m_nFunction[3] = 6;
    sw.m_strOnLoads[3] = QStringLiteral("LCP 2:Z3");
    // Button 7 of a six-button switch: it is not written, hence no loss is named for its zone
    // item.
    sw.m_nFunction[6] = CSwitchDoc::OnMode;
    sw.m_strOnLoads[6] = QStringLiteral("LCP 2:Z3");
    EXPECT_EQ(
        CImExConverters::DeviceLosses(sw),
        (QStringList{QStringLiteral("SW <ID#20>, button 1: zone items (the module cannot name zones)"),
                     QStringLiteral("SW <ID#20>, button 2: 9 loads (the module holds the first eight)"),
                     QStringLiteral("SW <ID#20>, button 3: \"Mix Mode\" without on loads (it reads back as "
                                    "\"Off Mode\")")}));

    CPhotoDoc& photo = job.Photocell();
    photo.m_strName = QStringLiteral("PC");
    // Trigger function 2 is "Maintain", which uses the on loads only. The nine relays are reported
    // and the zone item among the off loads is not.
    photo.m_nFunction[13] = 2;
    photo.m_strOnLoads[13] = QStringLiteral("LCP 1:1-9");
    photo.m_strOffLoads[13] = QStringLiteral("LCP 2:Z1");
    EXPECT_EQ(
        CImExConverters::DeviceLosses(photo),
        QStringList{QStringLiteral("PC <ID#22>, trigger 14: 9 loads (the module holds the first eight)")});
    EXPECT_TRUE(CImExConverters::DeviceLosses(job.Relay(5)).isEmpty());
}

// What the modules hold: a job whose panels carry LCP 4 (ID#5) and LCP 1 (ID#10), written
// into memories that hold other data besides.
struct CInstalled {
    CBus job;
    // Owns the images. The pointers that Images() hands out are valid only while this object
    // lives.
    std::vector<std::unique_ptr<CModuleImage>> images;
    CInstalled() {
        // The numbers are counted from zero, so 3 makes "LCP 4" and 0 makes "LCP 1". The panel at
        // ID#5 starts as LCP 1, and ID#10 takes that number last, after ID#5 has moved to 3.
        job.bus.AssignLcpNumbers(&job.Relay(10), 2);
        job.bus.AssignLcpNumbers(&job.Relay(5), 3);
        job.bus.AssignLcpNumbers(&job.Relay(10), 0);
        job.Relay(5).m_astrLoadName[0] = QStringLiteral("LOBBY");
        job.Relay(10).m_astrLoadName[15] = QStringLiteral("PARKING");
        CGroup& group = *job.bus.GetGroup(4);
        group.m_strOnLoads = QStringLiteral("LCP 4:1-3");
        CSwitchDoc& sw = job.Switch();
        sw.m_strName = QStringLiteral("SW LOBBY");
        // One button for each load mode from "On" to "Maintain", and 9 for group 5, which is 5
        // plus index 4.
        sw.m_nFunction = {0, 1, 2, 3, 4, 9};
        sw.m_strOnLoads[0] = QStringLiteral("LCP 4:1-2");
        sw.m_strOnLoads[1] = QStringLiteral("LCP 1:16");
        sw.m_strOnLoads[2] = QStringLiteral("LCP 4:3");
        sw.m_strOffLoads[2] = QStringLiteral("LCP 4:4");
        sw.m_strOnLoads[3] = QStringLiteral("LCP 4:5");
        sw.m_strOnLoads[4] = QStringLiteral("LCP 4:6");
        // Items of a load mode without loads read back as "On Mode".
        job.Contact().m_nInputMode.fill(CContaktDoc::OnMode);
        job.Contact().m_nInputMode[3] = CContaktDoc::Toggle;
        job.Contact().m_strOnLoads[3] = QStringLiteral("LCP 1:1-4");
        CPhotoDoc& photo = job.Photocell();
        photo.m_nFunction.fill(0);
        photo.m_nFunction[0] = 2;
        photo.m_strOnLoads[0] = QStringLiteral("LCP 4:9");
        photo.m_nLevel[0] = 400;
        photo.m_nDelay[0] = 5;
        // The last argument is the board's own LCP index and has to agree with the numbers
        // assigned above, because group relays are matched to a board by it.
        images.push_back(TransferImage(CModuleImage::KindRelayBoard, 5, 2, 16, 3));
        images.push_back(TransferImage(CModuleImage::KindRelayBoard, 10, 2, 16, 0));
        images.push_back(TransferImage(CModuleImage::KindSwitch, 20, 1, 6));
        images.push_back(TransferImage(CModuleImage::KindContakt, 21, 1, 14));
        images.push_back(TransferImage(CModuleImage::KindLqc3, 22, 2, 14));
        // Comes last: the job's contents and all five images must be complete before the job is
        // written.
        CImExConverters::WriteJobIntoImages(job.bus, Images());
    }
    QList<CModuleImage*> Images() const {
        QList<CModuleImage*> list;
        for (const auto& image : images)
            list.append(image.get());
        return list;
    }
};

// A download as the dialog makes it: a new job with the modules' devices at their addresses,
// the switch converted before its panels would be, then the images.
struct CDownloaded {
    CScriptedPrompt prompt;
    CBolvarDoc bus{prompt};
    explicit CDownloaded(const CInstalled& installed) {
        EXPECT_TRUE(bus.AddSwitch(20, 6));
        EXPECT_TRUE(bus.AddContactInput(21, 14));
        EXPECT_TRUE(bus.AddPhotocell(22));
        EXPECT_TRUE(bus.AddRelayPanel(5, 16));
        EXPECT_TRUE(bus.AddRelayPanel(10, 16));
        // Puts the switch's image ahead of the relay boards'. The new panels do not have the
        // modules' LCP numbers yet, so a switch read first would name ID#5 by its provisional
        // number; the result must not depend on the list's order.
        QList<CModuleImage*> images = installed.Images();
        std::reverse(images.begin(), images.end());
        CImExConverters::ReadImagesIntoJob(bus, images);
    }
    CSwitchDoc& Switch() { return dynamic_cast<CSwitchDoc&>(*bus.GetItem(20)); }
};

TEST(CImExConverters, ADownloadBringsTheModulesContentsWithExactLcpNumbers) {
    const CInstalled installed;
    CDownloaded downloaded(installed);
    EXPECT_EQ(downloaded.bus.GetItem(5)->m_strName, QStringLiteral("LCP 4"));
    EXPECT_EQ(downloaded.bus.GetItem(10)->m_strName, QStringLiteral("LCP 1"));
    EXPECT_EQ(downloaded.bus.GetGroup(4)->m_strOnLoads, QStringLiteral("LCP 4:1-3"));
    const CSwitchDoc& sw = downloaded.Switch();
    // Names read from an image keep their filling blanks, here eight after the eight characters of
    // "SW LOBBY".
    EXPECT_EQ(sw.m_strName, QStringLiteral("SW LOBBY        "));
    // Compares the first six entries only, the ones that belong to the switch's six buttons.
    EXPECT_EQ(std::vector<int>(sw.m_nFunction.begin(), sw.m_nFunction.begin() + 6),
              (std::vector<int>{0, 1, 2, 3, 4, 9}));
    EXPECT_EQ(sw.m_strOnLoads[0], QStringLiteral("LCP 4:1-2"));
    EXPECT_EQ(sw.m_strOnLoads[1], QStringLiteral("LCP 1:16"));
    EXPECT_EQ(sw.m_strOffLoads[2], QStringLiteral("LCP 4:4"));
    const auto& contact = dynamic_cast<const CContaktDoc&>(*downloaded.bus.GetItem(21));
    EXPECT_EQ(contact.m_nInputMode[3], CContaktDoc::Toggle);
    EXPECT_EQ(contact.m_strOnLoads[3], QStringLiteral("LCP 1:1-4"));
    const auto& photo = dynamic_cast<const CPhotoDoc&>(*downloaded.bus.GetItem(22));
    EXPECT_EQ(photo.m_nFunction[0], 2);
    EXPECT_EQ(photo.m_strOnLoads[0], QStringLiteral("LCP 4:9"));
    EXPECT_EQ(photo.m_nLevel[0], 400);
}

TEST(CImExConverters, AnUploadIntoDownloadedImagesChangesOnlyWhatTheJobChanged) {
    const CInstalled installed;
    CDownloaded downloaded(installed);
    // Each call starts again from fresh copies of the installed images, so the second upload is
    // not compared with the results of the first. The caller's vector owns the copies, and the
    // listed pointers stay valid when it grows because only the unique_ptrs move.
    const auto uploadInto = [&](std::vector<std::unique_ptr<CModuleImage>>& copies) {
        QList<CModuleImage*> list;
        for (const auto& image : installed.images) {
            copies.push_back(CopyOfImage(*image));
            list.append(copies.back().get());
        }
        CImExConverters::WriteJobIntoImages(downloaded.bus, list);
    };
    std::vector<std::unique_ptr<CModuleImage>> unchanged;
    // Uploading an unchanged download must not alter one byte, which also shows that names with
    // filling blanks are written back as they were.
    uploadInto(unchanged);
    for (size_t m = 0; m < unchanged.size(); ++m)
        EXPECT_TRUE(DifferingOffsets(*unchanged[m], *installed.images[m]).empty()) << "module " << m;

    downloaded.bus.GetGroup(4)->m_nType = 4; // "Maintain" to "Momentary Off"
    // The first button loses relay 2. Its second pair goes from 05 81 to 00 80: the address is
    // cleared and the mode's flag stays in the unused pair.
    downloaded.Switch().m_strOnLoads[0] = QStringLiteral("LCP 4:1");
    std::vector<std::unique_ptr<CModuleImage>> changed;
    uploadInto(changed);
    // Group 5's mode and on bytes of the board that holds relays 1-3 of LCP 4; the switch's
    // second pair of its first button.
    const std::vector<std::vector<int>> expected{{96 + 4, 320 + 4}, {}, {16 + 2, 16 + 3}, {}, {}};
    for (size_t m = 0; m < changed.size(); ++m)
        EXPECT_EQ(DifferingOffsets(*changed[m], *installed.images[m]), expected[m]) << "module " << m;
    // "Maintain" had the mode 0x88 and the on bits 0x07 for relays 1-3. "Momentary Off" has the
    // mode 0x80 and no on bits, while the member bits stay as they were.
    EXPECT_EQ(changed[0]->GetPage(0)[96 + 4], 0x80);
    EXPECT_EQ(changed[0]->GetPage(0)[320 + 4], 0x00);
}

// An 8-relay board answers at one address, but the job's 8-relay panel takes two: the
// switch on the board's next address pushes the panel away from its module.
TEST(CImExConverters, ADownloadNamesTheModulesItsAddsPushedAway) {
    CScriptedPrompt prompt;
    CBolvarDoc bus{prompt};
    auto board = TransferImage(CModuleImage::KindRelayBoard, 1, 1, 8);
    auto sw = TransferImage(CModuleImage::KindSwitch, 2, 1, 6);
    // The panel has to be added before the switch, since it is the switch's arrival at address 2
    // that moves it.
    ASSERT_TRUE(bus.AddRelayPanel(1, 8));
    ASSERT_TRUE(bus.AddSwitch(2, 6));
    EXPECT_EQ(CImExConverters::MisplacedModules(bus, {board.get(), sw.get()}),
              QStringList{QStringLiteral("<ID#1> 8 Relay Board")});
    // Kept to show that the switch, which is still at its module's address, is read even though
    // the board beside it has no document.
    const QString switchName = bus.GetItem(2)->m_strName;
    CImExConverters::ReadImagesIntoJob(bus, {board.get(), sw.get()});
    EXPECT_NE(bus.GetItem(2)->m_strName, switchName);
}

TEST(CImExConverters, NoDeviceConvertsAwayFromItsModule) {
    const CInstalled installed;
    // A relay panel covers the switch's module from the address below, the switch sits at the
    // contact input's module and the photocell card one above its own.
    CScriptedPrompt prompt;
    // A second job for the same modules: its panels at ID#5 and ID#10 match their boards, and none
    // of its other devices starts at the address of a module of its kind.
    CBolvarDoc bus{prompt};
    ASSERT_TRUE(bus.AddRelayPanel(5, 16));
    ASSERT_TRUE(bus.AddRelayPanel(10, 16));
    ASSERT_TRUE(bus.AddRelayPanel(19, 16));
    ASSERT_TRUE(bus.AddSwitch(21, 6));
    ASSERT_TRUE(bus.AddPhotocell(23));
    const QList<CModuleImage*> images = installed.Images();
    std::vector<std::unique_ptr<CModuleImage>> before;
    for (CModuleImage* image : images)
        before.push_back(CopyOfImage(*image));
    CImExConverters::WriteJobIntoImages(bus, images);
    // Starts at 2 because images 0 and 1 are the two relay boards, whose panels are in place and
    // may be written.
    for (size_t m = 2; m < before.size(); ++m)
        EXPECT_TRUE(DifferingOffsets(*images[qsizetype(m)], *before[m]).empty()) << "module " << m;

    // An image without pages: the module has no contents to convert but still needs a device of
    // its kind at its address.
    auto card = TransferImage(CModuleImage::KindInterfaceCard, 12, 0, 1);
    // The list follows the order of the images, not that of the addresses, so the card at ID#12
    // comes after ID#22.
    EXPECT_EQ(CImExConverters::MisplacedModules(bus, images + QList<CModuleImage*>{card.get()}),
              (QStringList{QStringLiteral("<ID#20> 6 Button Switch"), QStringLiteral("<ID#21> Contakt"),
                           QStringLiteral("<ID#22> LQC 3"), QStringLiteral("<ID#12> Interface Card")}));
    ASSERT_TRUE(bus.AddInterfaceCard(12));
    EXPECT_EQ(CImExConverters::MisplacedModules(bus, {images[0], images[1], card.get()}), QStringList());
    const QString panelName = bus.GetItem(19)->m_strName;
    CImExConverters::ReadImagesIntoJob(bus, images);
    // The switch sits at the contact input's module and must keep its default "Toggle" instead of
    // taking over that module's records.
    EXPECT_EQ(dynamic_cast<CSwitchDoc&>(*bus.GetItem(21)).m_nFunction[0], CSwitchDoc::Toggle);
    EXPECT_EQ(bus.GetItem(19)->m_strName, panelName);
    // Compared with a newly made document, so the check follows the default name should it change.
    EXPECT_EQ(bus.GetItem(23)->m_strName, CPhotoDoc(nullptr).m_strName);
}

} // namespace
