/*
 * Checks that module programming survives the way from simulator memory into a job document and
 * back. A download reads each module's image through the session and converts the images into the
 * job; an upload converts the edited job into the session's images, then writes them module by
 * module. The first test pins raw bytes, the second the job fields they become, and the third
 * compares memory before and after an upload. The converters work on the images, so reads must
 * come before a download's conversion and writes after an upload's.
 */
#include "CDirectRig.h"
#include "CScriptedPrompt.h"
#include "SessionTestSupport.h"

#include "comm/transfer/CImExConverters.h"
#include "comm/transfer/CModuleImage.h"
#include "devices/contact/CContaktDoc.h"
#include "devices/photocell/CPhotoDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "devices/switch/CSwitchDoc.h"
#include "document/CBolvarDoc.h"
#include "platform/NotifyCode.h"

#include <gtest/gtest.h>

#include <map>

using namespace std::chrono_literals;

namespace {

constexpr int kTransfer = ToInt(ENotifyCode::Transfer);
// Details of a Transfer note; Move waits for the one that matches its direction.
constexpr int kReadDone = 6;
constexpr int kWriteDone = 9;

// The modules of the sample bus that carry programming, by address.
const std::vector<int> kModules{1, 3, 9, 10, 11};

bool Move(CDirectRig& rig, int address, bool write) {
    // Taken before the request, so the end of an earlier transfer cannot satisfy the wait below.
    const int from = int(rig.Notes().Notes().size());
    const quint32 key = OutputKey(quint8(address), 0xFF);
    if (!(write ? rig.Session().RequestWrite(key) : rig.Session().RequestRead(key)))
        return false;
    return rig.Notes().WaitFor(kTransfer, write ? kWriteDone : kReadDone, from, 60s) >= 0;
}

QList<CModuleImage*> Images(CDirectRig& rig) {
    QList<CModuleImage*> images;
    // The order follows kModules. The pointers come from the session, so what the converter writes
    // through them is what a later Move sends.
    for (int address : kModules)
        images.append(rig.Session().GetImage(0, quint8(address)));
    return images;
}

// Every page of the sample bus's modules as the simulator's memory holds them.
std::map<std::pair<int, int>, std::vector<uint8_t>> Memory(CDirectRig& rig) {
    // The pages are copied inside the callback, so the result stays comparable after later writes
    // change the memory.
    return rig.Peer().withMemory([](sim::MemoryWindow& memory) {
        std::map<std::pair<int, int>, std::vector<uint8_t>> pages;
        for (int address : kModules) {
            for (int p = 0; p < memory.pagesOf(address); ++p)
                pages[{address, p}] = memory.page(address, p);
        }
        return pages;
    });
}

// The sample bus downloaded as the upload/download dialog does it: a new job with a device for
// each module at its address, then the images read.
struct CDownload {
    // Declared before bus, which is constructed from it; members are built in this order and
    // destroyed in reverse.
    CScriptedPrompt prompt;
    CBolvarDoc bus{prompt};
    std::unique_ptr<CDirectRig> rig = ScannedSampleRig();

    CDownload() {
        for (int address : kModules)
            EXPECT_TRUE(Move(*rig, address, false)) << "module " << address;
        EXPECT_TRUE(bus.AddSwitch(9, 6));
        EXPECT_TRUE(bus.AddContactInput(10, 14));
        EXPECT_TRUE(bus.AddPhotocell(11));
        EXPECT_TRUE(bus.AddRelayPanel(3, 48));
        EXPECT_TRUE(bus.AddRelayPanel(1, 16));
        CImExConverters::ReadImagesIntoJob(bus, Images(*rig));
    }
    // An item must exist at the address; one of another type makes the reference cast throw
    // std::bad_cast.
    template <typename Doc> Doc& At(int a) { return dynamic_cast<Doc&>(*bus.GetItem(a)); }
};

// A few fields of the simulator's memory, straight from the modules' layout.
TEST(TransferContents, TheSampleBusKeepsItsProgrammingWhereTheModulesDo) {
    const sim::SimBus bus = CDirectRig::SampleBus();
    sim::MemoryWindow memory(bus);
    const auto text = [](const std::vector<uint8_t>& page, int at) {
        return std::string(page.begin() + at, page.begin() + at + 16);
    };
    // Page 1 holds LCP 1's second eight loads: load 10 has index 9, thus slot 1 here, and its name
    // starts at 160 + 16 * 1 = 176.
    const std::vector<uint8_t> board = memory.page(1, 1);
    EXPECT_EQ(text(board, 160 + 16), "KITCHEN         ");
    // Slot 1 is group 2, whose load 9 is bit 0x01 of this board; byte 96 is group 1's and stays 0,
    // as its loads 1-3 are on the other page.
    EXPECT_EQ((std::vector<int>{board[96 + 1], board[256 + 1], board[320 + 1], board[96]}),
              (std::vector<int>{0x80, 0x01, 0x01, 0x00}));
    const std::vector<uint8_t> sw = memory.page(9, 0);
    EXPECT_EQ(text(sw, 304), "SW LOBBY        ");
    EXPECT_EQ(text(sw, 320 + 32), "MIX             ");
    // Buttons take 16 bytes each from byte 16, so button 3 starts at 48 with pairs of address and
    // relay: 1, 0x83 is module 1, relay index 3, switched on (LCP 1:4); 3, 0x01 is module 3, relay
    // index 1, switched off (LCP 2:2); the 0 follows the last pair.
    EXPECT_EQ(
        (std::vector<int>{sw[16 + 32], sw[16 + 33], sw[16 + 34], sw[16 + 35], sw[16 + 36], sw[16 + 80]}),
        (std::vector<int>{1, 0x83, 3, 0x01, 0, 0x82}));
    const std::vector<uint8_t> triggers = memory.page(11, 1);
    // Trigger 2 starts at byte 16, with the low byte of a level first: C8 00 is level 200, FA 00
    // is off level 250, then comes delay 10; 0x10 becomes direction 1 and input 0.
    EXPECT_EQ((std::vector<int>{triggers[16], triggers[17], triggers[18], triggers[19], triggers[20],
                                triggers[21]}),
              (std::vector<int>{0xC8, 0x00, 0xFA, 0x00, 10, 0x10}));
}

TEST(TransferContents, ADownloadBringsTheSampleBusProgramming) {
    CDownload download;
    CBolvarDoc& bus = download.bus;
    // The panels' own numbers, though the adders gave them the other way round.
    EXPECT_EQ(bus.GetItem(1)->m_strName, QStringLiteral("LCP 1"));
    EXPECT_EQ(bus.GetItem(3)->m_strName, QStringLiteral("LCP 2"));
    EXPECT_EQ(download.At<CRelayDoc>(1).m_astrLoadName[9], QStringLiteral("KITCHEN         "));
    EXPECT_EQ(download.At<CRelayDoc>(3).m_astrLoadName[3], QStringLiteral("SIGN            "));

    struct CExpectedGroup {
        int type;
        int autoOn;
        const char* on;
        const char* off;
    };
    const std::vector<CExpectedGroup> groups{{0, 1, "LCP 1:1-3", ""},
                                             {5, 1, "LCP 1:9", "LCP 2:1"},
                                             {2, 0, "LCP 2:41-48", ""},
                                             {4, 1, "LCP 2:9-10", ""}};
    for (size_t g = 0; g < groups.size(); ++g) {
        const CGroup& group = *bus.GetGroup(int(g));
        EXPECT_EQ(group.m_nType, groups[g].type) << "group " << g + 1;
        EXPECT_EQ(group.m_bAutoOn, groups[g].autoOn) << "group " << g + 1;
        EXPECT_EQ(group.m_strOnLoads, QString::fromLatin1(groups[g].on)) << "group " << g + 1;
        EXPECT_EQ(group.m_strOffLoads, QString::fromLatin1(groups[g].off)) << "group " << g + 1;
    }
    EXPECT_TRUE(bus.GetGroup(4)->IsFree());

    const auto& sw = download.At<CSwitchDoc>(9);
    EXPECT_EQ(sw.m_strName, QStringLiteral("SW LOBBY        "));
    EXPECT_EQ(sw.m_strEngraving1[2], QStringLiteral("MIX             "));
    EXPECT_EQ(std::vector<int>(sw.m_nFunction.begin(), sw.m_nFunction.begin() + 6),
              (std::vector<int>{0, 1, 2, 3, 4, 7}));
    const std::vector<std::pair<const char*, const char*>> buttons{{"LCP 1:1-2", ""},      {"LCP 1:3", ""},
                                                                   {"LCP 1:4", "LCP 2:2"}, {"LCP 2:9", ""},
                                                                   {"LCP 1:10", ""},       {"", ""}};
    for (size_t b = 0; b < buttons.size(); ++b) {
        EXPECT_EQ(sw.m_strOnLoads[b], QString::fromLatin1(buttons[b].first)) << "button " << b + 1;
        EXPECT_EQ(sw.m_strOffLoads[b], QString::fromLatin1(buttons[b].second)) << "button " << b + 1;
    }

    const auto& contact = download.At<CContaktDoc>(10);
    EXPECT_EQ(contact.m_strInputName[0], QStringLiteral("DOOR 1          "));
    EXPECT_EQ((std::vector<int>{contact.m_nInputMode[0], contact.m_nInputMode[1], contact.m_nInputMode[2]}),
              (std::vector<int>{5, 4, 0}));
    EXPECT_EQ(contact.m_strOnLoads[1], QStringLiteral("LCP 2:48"));
    EXPECT_EQ(contact.m_strOnLoads[2], QStringLiteral("LCP 1:16"));

    const auto& photo = download.At<CPhotoDoc>(11);
    EXPECT_EQ(photo.m_nCardType, CPhotoDoc::CardLqc1);
    EXPECT_EQ(photo.m_strTriggerName[1], QStringLiteral("DAWN            "));
    EXPECT_EQ((std::vector<int>{photo.m_nFunction[0], photo.m_nFunction[1], photo.m_nFunction[2]}),
              (std::vector<int>{3, 0, 2}));
    EXPECT_EQ(photo.m_strOnLoads[1], QStringLiteral("LCP 1:5-6"));
    EXPECT_EQ(photo.m_strOnLoads[2], QStringLiteral("LCP 2:1"));
    EXPECT_EQ((std::vector<int>{photo.m_nLevel[1], photo.m_nOffLevel[1], photo.m_nDelay[1], photo.m_nInput[1],
                                photo.m_nDirection[1]}),
              (std::vector<int>{200, 250, 10, 0, 1}));
    // 1000 does not fit in one byte, so this also covers the high byte of a level.
    EXPECT_EQ(photo.m_nLevel[0], 1000);
    EXPECT_EQ(photo.m_nInput[2], 3);
}

TEST(TransferContents, AnUploadChangesOnlyWhatTheJobChanged) {
    CDownload download;
    CDirectRig& rig = *download.rig;
    const auto before = Memory(rig);
    download.bus.GetGroup(0)->m_nType = 4; // "Maintain" to "Momentary Off"
    // LCP 1:1-2 was stored as 1, 0x80, 1, 0x81 from byte 16; LCP 1:2 alone needs just 1, 0x81, so
    // byte 17 changes and the pair at 18 and 19 is cleared.
    download.At<CSwitchDoc>(9).m_strOnLoads[0] = QStringLiteral("LCP 1:2");
    // The zone item has no form in the module, so button 2 keeps the bytes it had for LCP 1:3 and
    // only DeviceLosses tells of the rest.
    download.At<CSwitchDoc>(9).m_strOnLoads[1] = QStringLiteral("LCP 1:3; LCP 2:Z1");
    EXPECT_EQ(CImExConverters::DeviceLosses(*download.bus.GetItem(9)),
              QStringList{QStringLiteral(
                  "SW LOBBY         <ID#9>, button 2: zone items (the module cannot name zones)")});
    CImExConverters::WriteJobIntoImages(download.bus, Images(rig));
    // Modules without edits are written too, so the comparison also shows that they come back
    // unchanged; after a failed write it would mean nothing, hence ASSERT.
    for (int address : kModules)
        ASSERT_TRUE(Move(rig, address, true)) << "module " << address;

    const auto after = Memory(rig);
    // Group 1's mode and on bytes on LCP 1's first board; the first pair of the switch's
    // first button (relay 2 instead of 1) and its second pair, now unused.
    const std::map<std::pair<int, int>, std::vector<int>> changed{{{1, 0}, {96, 320}},
                                                                  {{9, 0}, {17, 18, 19}}};
    for (const auto& [page, bytes] : before) {
        std::vector<int> differing;
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] != after.at(page)[i])
                differing.push_back(int(i));
        }
        const auto expected = changed.find(page);
        EXPECT_EQ(differing, expected == changed.end() ? std::vector<int>{} : expected->second)
            << "module " << page.first << " page " << page.second;
    }
    // Group 2, of type 5, has 0x80 here as well but 0x01 in its on byte, so the mode byte alone
    // does not tell types 4 and 5 apart.
    EXPECT_EQ(after.at({1, 0})[96], 0x80);
    EXPECT_EQ(after.at({1, 0})[320], 0x00);
}

} // namespace
