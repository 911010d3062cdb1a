/*
 * Checks a breaker panel item from its defaults to its stored form: size table, slot ownership,
 * type counts, copying, and writing and reading of job text. The loading tests build that text by
 * hand from alternating key and value lines, run it through a whole job document and fetch the
 * panel back by address. Where a load should change nothing, or only one known field, the panel is
 * stored again and compared byte for byte with a default panel given the same head. Owners are a
 * derived table, so tests that set pole counts directly call ComputeSlotOwners before they use it.
 */
#include "devices/breaker/CBreakerDoc.h"

#include "CScriptedPrompt.h"
#include "devices/relay/CRelayDoc.h"
#include "document/CBolvarDoc.h"
#include "document/CDeviceFactory.h"
#include "document/CJobArchive.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

// JobWith writes this same number as the text "5" after key 12, and Load looks the item up by it,
// so the two must change together.
constexpr int kAddress = 5;

// The factory returns the base type, so ownership is released and taken up again under the derived
// type. The 7 is the type number that stands under key 13 in a record.
std::unique_ptr<CBreakerDoc> NewPanel() {
    std::unique_ptr<CBusItemDoc> item = CDeviceFactory::Create(7, nullptr);
    return std::unique_ptr<CBreakerDoc>(dynamic_cast<CBreakerDoc*>(item.release()));
}

// Ends each entry with CR LF. A key and its value are separate lines, so entries come in pairs:
// {"16", "10"} becomes "16\r\n10\r\n". An empty string still gives a line, which is how an empty
// value is written.
QByteArray Lines(const std::vector<const char*>& lines) {
    QByteArray text;
    for (const char* line : lines)
        text += QByteArray(line) + "\r\n";
    return text;
}

// A job holding one breaker panel record at kAddress whose fields after the type are body;
// a closed record gets its end pair and the end of the job.
QByteArray JobWith(const QByteArray& body, bool closed = true) {
    // Opens the item list, then the record. Key 12 carries the first address and key 13 the type,
    // and both stand before the panel's own fields.
    QByteArray text = Lines({"0", "BUSITEMS", "2", "BUSITEM", "12", "5", "13", "7"}) + body;
    // Left open, the text simply stops after body, so the reader runs out of input inside the
    // record.
    if (closed)
        text += Lines({"3", "ENDBUSITEM", "1", "ENDBUSITEMS", "0", "EOF"});
    return text;
}

// The BREAKERS block with one element: BREAKER1 with the given fields after its number.
QByteArray FirstBreakerWith(const std::vector<const char*>& fields) {
    // The breaker number, key 12, leads the element because most fields placed before it make the
    // record fail, as the BrokenRecord cases show.
    return Lines({"4", "BREAKERS", "6", "BREAKER1", "12", "1"}) + Lines(fields) +
           Lines({"7", "ENDBREAKER", "5", "ENDBREAKERS"});
}

// Stores the item by itself, with no job text around the record. Storing changes the item too: it
// sets m_bLoaded.
QByteArray RecordOf(CBusItemDoc& item) {
    CJobArchive ar = CJobArchive::ForStoring();
    item.Serialize(ar);
    return ar.Data();
}

// One job document per test. The document keeps the items it loads, so a pointer from Load is good
// only while the fixture lives.
class BreakerJob : public ::testing::Test {
protected:
    // Gives null when the address holds no item or an item of another type, hence the ASSERT_NE
    // after each call. How the load ended is kept in m_report.
    CBreakerDoc* Load(const QByteArray& text) {
        CJobArchive ar = CJobArchive::ForLoading(text);
        m_report = m_doc.Serialize(ar);
        return dynamic_cast<CBreakerDoc*>(m_doc.GetItem(kAddress));
    }

    // A default panel with the loaded panel's head: what a record that changed none of the
    // panel's own fields leaves behind.
    static QByteArray DefaultRecordLike(const CBreakerDoc& loaded,
                                        const std::function<void(CBreakerDoc&)>& edit) {
        // A qualified call runs the base class copy alone, so the head comes over while the
        // panel's own fields stay at their defaults. The head has to match because the job may
        // fill parts of it in, such as the LCP number, and those bytes would otherwise differ. An
        // empty edit is allowed and skipped.
        std::unique_ptr<CBreakerDoc> expected = NewPanel();
        expected->CBusItemDoc::CopyFrom(&loaded, true);
        if (edit)
            edit(*expected);
        return RecordOf(*expected);
    }

    // Declared before m_doc, which takes it in its constructor. Members are built in this order
    // and destroyed in reverse, so the prompt outlives the document.
    CScriptedPrompt m_prompt;
    CBolvarDoc m_doc{m_prompt};
    CLoadReport m_report;
};

// Every field away from its default; sizeIndex 15 or 21.
std::unique_ptr<CBreakerDoc> FullPanel(int sizeIndex) {
    std::unique_ptr<CBreakerDoc> p = NewPanel();
    p->m_nAddressCount = 6;
    p->m_strName = QStringLiteral("EAST WING");
    p->m_strLocation = QStringLiteral("Electrical room 2");
    p->m_strFloor = QStringLiteral("2");
    p->m_nLcpIndex = 3;
    p->m_nVoltage = 2;
    p->m_nSpare = 1;
    p->m_nClockOption = 0;
    p->m_nSizeIndex = sizeIndex;
    p->m_strComments = QStringLiteral("Feeds the east wing\r\nCheck before service");
    static constexpr int kAmps[] = {0, 20, 30, 50, 100};
    // The patterns repeat at different lengths, so values read into a neighbouring position show
    // up as a mismatch. For i = 4 the breaker is remote, 100 A, 2 poles, zone "Z4" and named "Café
    // 5".
    for (int i = 0; i < CBreakerDoc::kPositions; ++i) {
        const auto k = static_cast<std::size_t>(i);
        p->m_anRemote[k] = i % 3 == 0 ? 0 : 1;
        p->m_anAmps[k] = kAmps[i % 5];
        p->m_anPoles[k] = 1 + i % 3;
        p->m_astrZone[k] = QStringLiteral("Z%1").arg(i % 7);
        // The accented letter makes the round trip cover text outside ASCII.
        p->m_astrLoadName[k] = QStringLiteral("Caf\u00e9 %1").arg(i + 1);
        // Neighbouring words and neighbouring positions both differ by one: position index 3, word
        // 2 holds 6.
        for (int w = 0; w < CLoadProperties::WordCount; ++w)
            p->m_aLoadProperties[k].anWord[static_cast<std::size_t>(w)] = i + w + 1;
    }
    // Values the property dialog would not offer stay as they are.
    p->m_aLoadProperties[0].anWord[CLoadProperties::TimerHours] = 12;
    // A negative word goes into the file as its unsigned 32-bit form and has to come back as -1.
    p->m_aLoadProperties[1].anWord[CLoadProperties::TimerMode] = -1;
    p->m_strSerialNumber = QStringLiteral("SN-0042");
    p->m_strDimensions = QStringLiteral("20x60x5.75");
    p->m_nNemaRating = 2;
    p->m_nFeedCurrent = 3;
    p->m_nFeedType = 2;
    p->m_nAic = 1;
    p->m_nFeedOrientation = 1;
    p->m_nMounting = 0;
    p->m_strPowerSupplyCircuit = QStringLiteral("LP-1 #14");
    // Comes after the loop because setting m_anPoles directly does not touch m_anOwner.
    p->ComputeSlotOwners();
    return p;
}

// Compares the per-position arrays for the first positions entries only, since a record holds no
// positions beyond the panel's size. The first address and the loaded flag are not compared; tests
// that care about them check them on their own.
void ExpectSamePanel(const CBreakerDoc& a, const CBreakerDoc& b, int positions) {
    EXPECT_EQ(a.m_nAddressCount, b.m_nAddressCount);
    EXPECT_EQ(a.m_strName, b.m_strName);
    EXPECT_EQ(a.m_strLocation, b.m_strLocation);
    EXPECT_EQ(a.m_strFloor, b.m_strFloor);
    EXPECT_EQ(a.m_nLcpIndex, b.m_nLcpIndex);
    EXPECT_EQ(a.m_nVoltage, b.m_nVoltage);
    EXPECT_EQ(a.m_nSpare, b.m_nSpare);
    EXPECT_EQ(a.m_nClockOption, b.m_nClockOption);
    EXPECT_EQ(a.m_nSizeIndex, b.m_nSizeIndex);
    EXPECT_EQ(a.m_strComments, b.m_strComments);
    EXPECT_EQ(a.m_strSerialNumber, b.m_strSerialNumber);
    EXPECT_EQ(a.m_strDimensions, b.m_strDimensions);
    EXPECT_EQ(a.m_nNemaRating, b.m_nNemaRating);
    EXPECT_EQ(a.m_nFeedCurrent, b.m_nFeedCurrent);
    EXPECT_EQ(a.m_nFeedType, b.m_nFeedType);
    EXPECT_EQ(a.m_nAic, b.m_nAic);
    EXPECT_EQ(a.m_nFeedOrientation, b.m_nFeedOrientation);
    EXPECT_EQ(a.m_nMounting, b.m_nMounting);
    EXPECT_EQ(a.m_strPowerSupplyCircuit, b.m_strPowerSupplyCircuit);
    for (int i = 0; i < positions; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Adds the array index to a failure message, which would otherwise not say which position
        // differed.
        SCOPED_TRACE(i);
        EXPECT_EQ(a.m_anOwner[k], b.m_anOwner[k]);
        EXPECT_EQ(a.m_anRemote[k], b.m_anRemote[k]);
        EXPECT_EQ(a.m_anAmps[k], b.m_anAmps[k]);
        EXPECT_EQ(a.m_anPoles[k], b.m_anPoles[k]);
        EXPECT_EQ(a.m_astrZone[k], b.m_astrZone[k]);
        EXPECT_EQ(a.m_astrLoadName[k], b.m_astrLoadName[k]);
        EXPECT_EQ(a.m_aLoadProperties[k], b.m_aLoadProperties[k]);
    }
}

TEST(CBreakerDocTest, NewPanelHasTheDefaultsOfA42PositionRemotePanel) {
    std::unique_ptr<CBreakerDoc> p = NewPanel();
    EXPECT_EQ(p->m_nType, 7);
    EXPECT_EQ(p->m_nSizeIndex, 21);
    EXPECT_EQ(p->GetPositionCount(), 42);
    EXPECT_EQ(p->m_nClockOption, 2);
    EXPECT_EQ(p->m_nFeedCurrent, 1);
    EXPECT_EQ(p->m_nMounting, 1);
    // Six fields that start at zero, checked through their sum.
    EXPECT_EQ(p->m_nVoltage + p->m_nSpare + p->m_nNemaRating + p->m_nFeedType + p->m_nAic +
                  p->m_nFeedOrientation,
              0);
    // Runs over the full arrays. With one pole each, no breaker covers another position, so each
    // position owns itself.
    for (int i = 0; i < CBreakerDoc::kPositions; ++i) {
        const auto k = static_cast<std::size_t>(i);
        EXPECT_EQ(p->m_anOwner[k], i);
        EXPECT_EQ(p->m_anRemote[k], 1);
        EXPECT_EQ(p->m_anAmps[k], 15);
        EXPECT_EQ(p->m_anPoles[k], 1);
        // The one word that is not zero is TimerHours, at index 1, which starts at 2.
        EXPECT_EQ(p->m_aLoadProperties[k].anWord, (std::array<int, 12>{0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    }
    EXPECT_EQ(p->GetPartNumber(), u"Breaker");
    EXPECT_EQ(p->GetDefaultName(), u"");
    // The index counts from 0 and the name from 1, so index 4 reads "LCP 5".
    p->m_nLcpIndex = 4;
    EXPECT_EQ(p->GetDefaultName(), u"LCP 5");
}

TEST(CBreakerDocTest, PositionCountsFollowTheSizeTable) {
    // Sizes go up by two positions except for the odd 21 at index 10. Below it the count is 2 *
    // (index + 1), so 9 gives 20; above it the count is 2 * index, so 11 gives 22.
    EXPECT_EQ(CBreakerDoc::PositionCount(0), 2);
    EXPECT_EQ(CBreakerDoc::PositionCount(9), 20);
    EXPECT_EQ(CBreakerDoc::PositionCount(10), 21);
    EXPECT_EQ(CBreakerDoc::PositionCount(11), 22);
    EXPECT_EQ(CBreakerDoc::PositionCount(15), 30);
    EXPECT_EQ(CBreakerDoc::PositionCount(21), 42);
    // Outside the table the panel counts as the largest, as a file with such a size reads.
    EXPECT_EQ(CBreakerDoc::PositionCount(-1), 42);
    EXPECT_EQ(CBreakerDoc::PositionCount(22), 42);
}

// The bool picks a list for other callers of the interface but makes no difference here. The index
// is checked against the 42 array entries, not against the panel's size, so index 41 is readable
// on a 30-position panel.
TEST(CBreakerDocTest, LoadNamesOfEveryPositionWhicheverList) {
    std::unique_ptr<CBreakerDoc> p = NewPanel();
    p->m_nSizeIndex = 15;
    p->m_astrLoadName[0] = QStringLiteral("Lobby");
    p->m_astrLoadName[41] = QStringLiteral("Beyond the count");
    QString text = QStringLiteral("kept");
    p->GetLoadName(false, 0, text);
    EXPECT_EQ(text, u"Lobby");
    p->GetLoadName(true, 41, text);
    EXPECT_EQ(text, u"Beyond the count");
    // Reset to a marker so the two calls below, one index under the range and one over it, can be
    // seen to leave the text alone.
    text = QStringLiteral("kept");
    p->GetLoadName(false, -1, text);
    p->GetLoadName(true, 42, text);
    EXPECT_EQ(text, u"kept");
}

TEST(CBreakerDocTest, EnclosureTextOfEveryRating) {
    std::unique_ptr<CBreakerDoc> p = NewPanel();
    // Ratings 0 to 3 have texts of their own; 4 and -1 lie outside and fall back to "1", the text
    // of rating 0.
    const std::pair<int, const char16_t*> cases[] = {{0, u"1"},  {1, u"4"}, {2, u"4X"},
                                                     {3, u"12"}, {4, u"1"}, {-1, u"1"}};
    for (const auto& [rating, text] : cases) {
        p->m_nNemaRating = rating;
        EXPECT_EQ(p->GetEnclosureText(), QStringView(text)) << rating;
    }
}

// Owner table: {position (1-based), poles} placed on a default panel, then {position, owner
// position} expected.
struct OwnerCase {
    // Becomes part of the test name, so it must be unique in the suite and made of letters and
    // digits.
    const char* name;
    std::vector<std::pair<int, int>> poles;
    std::vector<std::pair<int, int>> owners;
};
// GoogleTest finds this overload through the struct's namespace and prints the name in messages
// instead of the raw bytes of the struct.
void PrintTo(const OwnerCase& c, std::ostream* os) {
    *os << c.name;
}

class OwnerTable : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(OwnerTable, CoveredPositionsBelongToTheBreakerAboveThem) {
    std::unique_ptr<CBreakerDoc> p = NewPanel();
    // The case tables count positions from 1 as on the panel, the arrays from 0, hence the - 1
    // here and the + 1 in the check below.
    for (const auto& [position, poles] : GetParam().poles)
        p->m_anPoles[static_cast<std::size_t>(position - 1)] = poles;
    p->ComputeSlotOwners();
    for (const auto& [position, owner] : GetParam().owners)
        EXPECT_EQ(p->m_anOwner[static_cast<std::size_t>(position - 1)] + 1, owner) << "position " << position;
}

// Odd positions form one column and even ones the other, so each further pole lies two positions
// down. Three poles at 1 take 3 and 5; the counts stored at 3 and 5 are skipped, so 7 still owns
// itself. Three poles at 39 take 41 and stop, because 43 would be past 42. For the same reason
// 1000 poles at 2 end at 42 without touching the odd column.
INSTANTIATE_TEST_SUITE_P(
    CBreakerDocTest, OwnerTable,
    ::testing::Values(
        // The pole values stored at covered positions are not looked at.
        OwnerCase{
            "ThreePolesAtOne", {{1, 3}, {3, 2}, {5, 3}}, {{1, 1}, {2, 2}, {3, 1}, {5, 1}, {7, 7}, {9, 9}}},
        OwnerCase{"ThreePolesAt39StopAtTheBottom", {{39, 3}}, {{39, 39}, {41, 39}, {40, 40}, {42, 42}}},
        OwnerCase{"ThreePolesAt41", {{41, 3}}, {{41, 41}, {42, 42}}},
        OwnerCase{"RightColumn", {{2, 2}}, {{2, 2}, {3, 3}, {4, 2}, {6, 6}}},
        OwnerCase{"StackedBreakers", {{1, 2}, {5, 2}}, {{3, 1}, {5, 5}, {7, 5}, {9, 9}}},
        OwnerCase{"BeyondAThirtyPositionPanel", {{29, 3}}, {{29, 29}, {31, 29}, {33, 29}, {35, 35}}},
        OwnerCase{"NoPolesOwnsOnlyItself", {{1, 0}, {3, -4}}, {{1, 1}, {3, 3}, {5, 5}}},
        OwnerCase{"HugePoleCount", {{2, 1000}}, {{2, 2}, {42, 2}, {41, 41}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Type counts: breakers set as {position, remote, amps, poles} on a panel of the size index,
// then the counted types in map order.
struct Breaker {
    // Counts from 1.
    int position;
    // 1 is a remote breaker, counted under a key ending in "ARB"; 0 is a branch breaker, ending in
    // "ABB".
    int remote;
    int amps;
    int poles;
};
struct CountCase {
    const char* name;
    int sizeIndex;
    std::vector<Breaker> breakers;
    // Listed in the order the map sorts its keys, because the test compares order as well as
    // counts.
    std::vector<std::pair<const char*, int>> types;
};
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

class BreakerTypes : public ::testing::TestWithParam<CountCase> {};

TEST_P(BreakerTypes, CountsOwnersByTypeInByteOrder) {
    std::unique_ptr<CBreakerDoc> p = NewPanel();
    // The size limits which positions are counted. Clearing the amps from index 0 then turns the
    // default 15 A breakers into spaces, so a case lists only the breakers it wants.
    p->m_nSizeIndex = GetParam().sizeIndex;
    p->ClearAmpsFrom(0);
    for (const Breaker& b : GetParam().breakers) {
        const auto k = static_cast<std::size_t>(b.position - 1);
        p->m_anRemote[k] = b.remote;
        p->m_anAmps[k] = b.amps;
        p->m_anPoles[k] = b.poles;
    }
    // Needed before counting: a position owned by another one is a further pole of that breaker
    // and must be neither a breaker nor a space of its own.
    p->ComputeSlotOwners();
    QMap<QString, int> types;
    // An entry from an earlier use of the map must be gone afterwards, which shows that the count
    // clears the map rather than adding to it.
    types.insert(QStringLiteral("stale"), 9);
    p->CountBreakerTypes(types);
    // Copied into a vector so that the comparison covers the iteration order.
    std::vector<std::pair<QString, int>> counted;
    for (auto it = types.cbegin(); it != types.cend(); ++it)
        counted.emplace_back(it.key(), it.value());
    std::vector<std::pair<QString, int>> expected;
    for (const auto& [key, count] : GetParam().types)
        expected.emplace_back(QString::fromLatin1(key), count);
    EXPECT_EQ(counted, expected);
}

// A key is built from poles, amps and kind: 2 poles, 30 A, branch gives "2P30ABB". In MixedPanel,
// positions 1, 2, 3 and 8 hold breakers and 5 is covered by 3, which leaves 4, 6 and 7 as the
// three spaces. Keys sort as text, not by rating, so "2P100ABB" precedes "2P15ABB" because '0' is
// less than '5'.
INSTANTIATE_TEST_SUITE_P(
    CBreakerDocTest, BreakerTypes,
    ::testing::Values(
        // Two 1-pole remote 20 A, one 2-pole branch 30 A whose second pole (position 5) is not
        // counted, one 15 A and the remaining three spaces of an 8-position panel.
        CountCase{"MixedPanel",
                  3,
                  {{1, 1, 20, 1}, {2, 1, 20, 1}, {3, 0, 30, 2}, {8, 1, 15, 1}},
                  {{"1P15ARB", 1}, {"1P20ARB", 2}, {"2P30ABB", 1}, {"Space", 3}}},
        CountCase{"SpacesSortLast",
                  1,
                  {{1, 1, 20, 1}, {3, 0, 30, 2}},
                  {{"1P20ARB", 1}, {"2P30ABB", 1}, {"Space", 2}}},
        CountCase{
            "DigitsSortBeforeLetters", 1, {{1, 0, 15, 2}, {2, 0, 100, 2}}, {{"2P100ABB", 1}, {"2P15ABB", 1}}},
        // Positions 31 to 42 of a 30-position panel are not part of it.
        CountCase{"OnlyThePanelsPositions",
                  15,
                  {{1, 1, 20, 1}, {31, 1, 20, 1}, {42, 0, 50, 1}},
                  {{"1P20ARB", 1}, {"Space", 29}}},
        // A breaker whose second pole lies beyond the panel is still one breaker.
        CountCase{"PolesPastTheEnd", 0, {{1, 1, 20, 2}, {2, 1, 20, 1}}, {{"1P20ARB", 1}, {"2P20ARB", 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CBreakerDocTest, ClearAmpsFromMakesTheRestSpaces) {
    std::unique_ptr<CBreakerDoc> p = NewPanel();
    // The argument is an array index, so 40 clears positions 41 and 42 and leaves index 39. A
    // start at or past the end of the array does nothing.
    p->ClearAmpsFrom(40);
    EXPECT_EQ(p->m_anAmps[39], 15);
    EXPECT_EQ(p->m_anAmps[40], 0);
    EXPECT_EQ(p->m_anAmps[41], 0);
    p->ClearAmpsFrom(42);
    p->ClearAmpsFrom(100);
    EXPECT_EQ(p->m_anAmps[39], 15);
}

TEST(CBreakerDocTest, WholeCopiesKeepEverythingIncludingLoadProperties) {
    // The 30-position size matters here: the comparison still runs over 42 entries, so it shows
    // that a copy also carries the positions beyond the panel's size.
    std::unique_ptr<CBreakerDoc> source = FullPanel(15);
    source->m_nFirstAddress = 20;
    std::unique_ptr<CBusItemDoc> clone = source->Clone(true);
    auto* copy = dynamic_cast<CBreakerDoc*>(clone.get());
    ASSERT_NE(copy, nullptr);
    ExpectSamePanel(*copy, *source, CBreakerDoc::kPositions);
    EXPECT_EQ(copy->m_nFirstAddress, 20);

    // An undo snapshot copied back into the live panel brings an edited property back.
    source->m_aLoadProperties[3].anWord[CLoadProperties::Horn] = 1;
    source->CopyFrom(copy, true);
    EXPECT_EQ(source->m_aLoadProperties[3], copy->m_aLoadProperties[3]);
}

TEST(CBreakerDocTest, PasteKeepsTheTargetsHeadAndLoadProperties) {
    std::unique_ptr<CBreakerDoc> source = FullPanel(15);
    std::unique_ptr<CBreakerDoc> target = NewPanel();
    target->m_strName = QStringLiteral("WEST");
    target->m_nLcpIndex = 7;
    target->m_nFirstAddress = 40;
    // Neither the default nor the source's value for this word, so a paste that overwrote or reset
    // the load properties would be noticed.
    target->m_aLoadProperties[2].anWord[CLoadProperties::Blink] = 1;
    // Taken before the paste, as a copy, to compare with afterwards.
    const auto targetProperties = target->m_aLoadProperties;

    EXPECT_TRUE(target->CopyFrom(source.get(), false));
    EXPECT_EQ(target->m_strName, u"WEST");
    EXPECT_EQ(target->m_nLcpIndex, 7);
    EXPECT_EQ(target->m_nFirstAddress, 40);
    EXPECT_EQ(target->m_aLoadProperties, targetProperties);
    EXPECT_EQ(target->m_nSizeIndex, 15);
    EXPECT_EQ(target->m_strComments, source->m_strComments);
    EXPECT_EQ(target->m_strPowerSupplyCircuit, source->m_strPowerSupplyCircuit);
    // The owner table comes over with the pole counts it was derived from, so no separate
    // ComputeSlotOwners call is needed after a paste.
    EXPECT_EQ(target->m_anOwner, source->m_anOwner);
    EXPECT_EQ(target->m_anAmps, source->m_anAmps);
    EXPECT_EQ(target->m_astrLoadName, source->m_astrLoadName);

    // The item clipboard's copy is made the same way: no head, default properties.
    std::unique_ptr<CBusItemDoc> clip = source->Clone(false);
    auto* clipped = dynamic_cast<CBreakerDoc*>(clip.get());
    ASSERT_NE(clipped, nullptr);
    EXPECT_EQ(clipped->m_strName, u"");
    EXPECT_EQ(clipped->m_aLoadProperties, NewPanel()->m_aLoadProperties);
    EXPECT_EQ(clipped->m_anPoles, source->m_anPoles);

    // Another device type has nothing of a breaker panel to give.
    CRelayDoc relay(nullptr);
    std::unique_ptr<CBreakerDoc> untouched = NewPanel();
    // The result is true even though nothing is taken over, and likewise for a null source, so a
    // caller cannot tell from it whether any field was copied.
    EXPECT_TRUE(untouched->CopyFrom(&relay, false));
    ExpectSamePanel(*untouched, *NewPanel(), CBreakerDoc::kPositions);
    EXPECT_TRUE(untouched->CopyFrom(nullptr, true));
}

TEST(CBreakerDocTest, WritesTheRecordInKeyOrder) {
    std::unique_ptr<CBreakerDoc> p = NewPanel();
    p->m_nFirstAddress = 9;
    p->m_nAddressCount = 6;
    p->m_strName = QStringLiteral("N");
    p->m_nSizeIndex = 15;
    p->m_nClockOption = 1;
    p->m_nVoltage = 2;
    p->m_nSpare = 1;
    p->m_strPowerSupplyCircuit = QStringLiteral("PSC");
    p->m_strDimensions = QStringLiteral("DIM");
    p->m_nNemaRating = 3;
    p->m_nMounting = 0;
    p->m_nFeedCurrent = 2;
    p->m_nFeedType = 1;
    p->m_nAic = 1;
    p->m_nFeedOrientation = 1;
    p->m_strSerialNumber = QStringLiteral("SN");
    p->m_strComments = QStringLiteral("C1\r\nC2");
    p->m_anRemote[0] = 0;
    p->m_anAmps[0] = 20;
    p->m_anPoles[0] = 2;
    p->m_astrZone[0] = QStringLiteral("Z");
    p->m_astrLoadName[0] = QStringLiteral("L");
    // Gives each word its own value, 40 to 51, so the text shows which key carries which word: key
    // 20 + w. The last one is then replaced by -1 to show the unsigned form.
    for (int w = 0; w < CLoadProperties::WordCount; ++w)
        p->m_aLoadProperties[0].anWord[static_cast<std::size_t>(w)] = 40 + w;
    p->m_aLoadProperties[0].anWord[CLoadProperties::HornTwoSeconds] = -1;

    // The field order is fixed and not ascending, and a key's meaning depends on its level: 12 is
    // the address in the record but the breaker number in an element. The enclosure rating 3 is
    // written as its text "12", and -1 as 4294967295. A line break in the comments becomes the
    // single byte 0x1F, so the value stays on one line. That literal is split because C and 2 are
    // hex digits and would otherwise be read as part of the escape.
    const QByteArray record = RecordOf(*p);
    // clang-format off
    const QByteArray head = Lines({
        "2", "BUSITEM", "12", "9", "13", "7", "14", "6", "15", "N", "21", "", "29", "", "100", "4294967295",
        "16", "15", "18", "1", "19", "2", "20", "1", "22", "PSC", "24", "DIM", "25", "12",
        "32", "0", "33", "2", "34", "1", "35", "1", "36", "1", "26", "SN", "30", "C1\x1f" "C2",
        "4", "BREAKERS",
        "6", "BREAKER1", "12", "1", "13", "0", "38", "20", "39", "2", "18", "Z", "19", "L",
        "20", "40", "21", "41", "22", "42", "23", "43", "24", "44", "25", "45", "26", "46", "27", "47",
        "28", "48", "29", "49", "30", "50", "31", "4294967295",
        "7", "ENDBREAKER", "6", "BREAKER2", "12", "2", "13", "1", "38", "15", "39", "1",
    });
    // Size index 15 means 30 positions, so BREAKER30 is the last element. It was left at its
    // defaults, and its fields are written all the same.
    const QByteArray tail = Lines({
        "6", "BREAKER30", "12", "30", "13", "1", "38", "15", "39", "1", "18", "", "19", "",
        "20", "0", "21", "2", "22", "0", "23", "0", "24", "0", "25", "0", "26", "0", "27", "0",
        "28", "0", "29", "0", "30", "0", "31", "0",
        "7", "ENDBREAKER", "5", "ENDBREAKERS", "3", "ENDBUSITEM",
    });
    // clang-format on
    EXPECT_EQ(record.left(head.size()), head);
    EXPECT_TRUE(record.endsWith(tail));
    // The leading line break makes the pattern match a whole key line of 6, so the block's own
    // "4", "BREAKERS" pair and keys such as 16 do not count.
    EXPECT_EQ(record.count("\r\n6\r\nBREAKER"), 30); // one element per position
    EXPECT_TRUE(p->m_bLoaded);
}

// The parameter is the size index: 15 for 30 positions, 21 for 42.
class BreakerRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(BreakerRoundTrip, EveryFieldReadsBackAndWritesAgainByteForByte) {
    CScriptedPrompt prompt;
    CBolvarDoc doc(prompt);
    // The document takes ownership of the panel, which is why the original is fetched again
    // through GetItem for the comparison below.
    doc.EnterItem(kAddress, FullPanel(GetParam()));
    CJobArchive out = CJobArchive::ForStoring();
    doc.Serialize(out);

    CBolvarDoc back(prompt);
    CJobArchive in = CJobArchive::ForLoading(out.Data());
    EXPECT_TRUE(back.Serialize(in).IsComplete());
    auto* read = dynamic_cast<CBreakerDoc*>(back.GetItem(kAddress));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->m_bLoaded);
    const auto* written = dynamic_cast<const CBreakerDoc*>(doc.GetItem(kAddress));
    // Limited to the panel's own count: with size index 15 the file holds nothing for positions 31
    // to 42, although FullPanel filled them in the original.
    ExpectSamePanel(*read, *written, written->GetPositionCount());
    EXPECT_EQ(read->m_aLoadProperties[1].anWord[CLoadProperties::TimerMode], -1);

    // A second store catches differences in anything written that ExpectSamePanel leaves out, such
    // as the first address.
    CJobArchive again = CJobArchive::ForStoring();
    back.Serialize(again);
    EXPECT_EQ(again.Data(), out.Data());
}

INSTANTIATE_TEST_SUITE_P(CBreakerDocTest, BreakerRoundTrip, ::testing::Values(15, 21),
                         [](const auto& info) { return info.param == 15 ? "Thirty" : "FortyTwo"; });

TEST_F(BreakerJob, HandWrittenFileWithOldStyleBreakersLoads) {
    // BOLVAR_TEST_DATA has to be a string literal set by the build, because it is joined to the
    // file name at compile time.
    QFile file(QStringLiteral(BOLVAR_TEST_DATA "/breaker_legacy.bus2"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    CJobArchive ar = CJobArchive::ForLoading(file.readAll());
    EXPECT_TRUE(m_doc.Serialize(ar).IsComplete());
    // This file puts its panel at address 10, so the lookup does not use kAddress.
    auto* p = dynamic_cast<CBreakerDoc*>(m_doc.GetItem(10));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->m_bLoaded);

    EXPECT_EQ(p->m_nAddressCount, 6);
    EXPECT_EQ(p->m_strName, u"EAST WING");
    EXPECT_EQ(p->m_strLocation, u"Electrical room 2");
    EXPECT_EQ(p->m_strFloor, u"2");
    EXPECT_EQ(p->m_nLcpIndex, 0); // none in the file: the job gives it the first free number
    EXPECT_EQ(p->m_nSizeIndex, 15);
    EXPECT_EQ(p->m_nClockOption, 1);
    EXPECT_EQ(p->m_nVoltage, 2);
    EXPECT_EQ(p->m_nSpare, 1);
    EXPECT_EQ(p->m_strPowerSupplyCircuit, u"LP-2 #7");
    EXPECT_EQ(p->m_strDimensions, u"20x60x5.75");
    EXPECT_EQ(p->m_nNemaRating, 2);
    EXPECT_EQ(p->m_nMounting, 0);
    EXPECT_EQ(p->m_nFeedCurrent, 0);
    EXPECT_EQ(p->m_nFeedType, 1);
    EXPECT_EQ(p->m_nAic, 1);
    EXPECT_EQ(p->m_nFeedOrientation, 1);
    EXPECT_EQ(p->m_strSerialNumber, u"SN-7781");
    EXPECT_EQ(p->m_strComments, u"First line\r\nSecond line");

    // Position 1: an old remote breaker of type 4 is a 20 A 2-pole breaker covering position 3.
    EXPECT_EQ(p->m_anAmps[0], 20);
    EXPECT_EQ(p->m_anPoles[0], 2);
    // Array index 2 is position 3, the next one down in the same column, and owner 0 is position
    // 1.
    EXPECT_EQ(p->m_anOwner[2], 0);
    EXPECT_EQ(p->m_astrZone[0], u"Z1");
    EXPECT_EQ(p->m_astrLoadName[0], u"Corridor");
    // Position 2: the same type on a branch breaker keeps the old amps and poles.
    EXPECT_EQ(p->m_anRemote[1], 0);
    EXPECT_EQ(p->m_anAmps[1], 15);
    EXPECT_EQ(p->m_anPoles[1], 1);
    // Position 4: a 30 A 3-pole branch breaker covering 6 and 8.
    EXPECT_EQ(p->m_anAmps[3], 30);
    EXPECT_EQ(p->m_anPoles[3], 3);
    // Positions 4, 6 and 8 are indexes 3, 5 and 7, so the two covered ones name 3 as their owner.
    EXPECT_EQ(p->m_anOwner[5], 3);
    EXPECT_EQ(p->m_anOwner[7], 3);
    // Position 5: a property before the number is ignored; a nested note block is passed over.
    EXPECT_EQ(p->m_anAmps[4], 50);
    EXPECT_EQ(p->m_aLoadProperties[4].anWord[CLoadProperties::TimerHours], 3);
    EXPECT_EQ(p->m_aLoadProperties[4].anWord[CLoadProperties::HornOneSeconds], 45);
    // Elements numbered 0 and 31 are passed over, and those after them still read.
    EXPECT_EQ(p->m_anAmps[6], 15);
    // Position 9: old amps on a remote breaker give way to its type's rating.
    EXPECT_EQ(p->m_anAmps[8], 15);
    EXPECT_EQ(p->m_anPoles[8], 1);
    // The old panel had 21 positions: the next ones are spaces, nothing phantom after 21.
    EXPECT_EQ(p->m_anAmps[20], 40);
    for (int i = 21; i < CBreakerDoc::kPositions; ++i)
        EXPECT_EQ(p->m_anAmps[static_cast<std::size_t>(i)], 0) << i;
    // Position 20 lies inside the old panel and keeps the default 15 A, unlike the positions added
    // by the larger size.
    EXPECT_EQ(p->m_anAmps[19], 15);
}

// Record-level size values: v as read, then the size index and the first array index made a
// space (42: none).
struct SizeCase {
    const char* value;
    int sizeIndex;
    // Equals the position count of the size as it was read, since positions gained by moving to a
    // larger size hold no breaker.
    int firstSpace;
};
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << "size value " << c.value;
}

class SizeValue : public BreakerJob, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeValue, OpensAsTheNextSupportedSize) {
    // The record has no breakers of its own, so each position shows either the default 15 A or the
    // 0 left by the size conversion.
    CBreakerDoc* p = Load(JobWith(Lines({"16", GetParam().value})));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->m_bLoaded);
    EXPECT_EQ(p->m_nSizeIndex, GetParam().sizeIndex);
    for (int i = 0; i < CBreakerDoc::kPositions; ++i)
        EXPECT_EQ(p->m_anAmps[static_cast<std::size_t>(i)], i < GetParam().firstSpace ? 15 : 0) << i;
}

// A loaded panel ends up with size 15 or 21. Value 10 means 21 positions and opens as the
// 30-position size with spaces from index 21; value 16 means 32 positions, too many for 30, and
// opens as 42 with spaces from index 32. Values outside the table, including 4294967295 which
// reads as -1, count as 42 positions and gain no spaces.
INSTANTIATE_TEST_SUITE_P(
    CBreakerDocTest, SizeValue,
    ::testing::Values(SizeCase{"15", 15, 30}, SizeCase{"21", 21, 42}, SizeCase{"10", 15, 21},
                      SizeCase{"0", 15, 2}, SizeCase{"16", 21, 32}, SizeCase{"20", 21, 40},
                      SizeCase{"22", 21, 42}, SizeCase{"-1", 21, 42}, SizeCase{"4294967295", 21, 42}),
    [](const auto& info) {
        // A test name cannot hold a minus sign, so "-1" turns into "ValueMinus1".
        return "Value" +
               QString::fromLatin1(info.param.value).replace(u'-', QStringLiteral("Minus")).toStdString();
    });

// 21 is this version's own size and needs no conversion: a repeated size key of 21 leaves
// the size an older value before it gave.
TEST_F(BreakerJob, SizeValueOf21ChangesNothing) {
    CBreakerDoc* p = Load(JobWith(Lines({"16", "10", "16", "21"})));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_nSizeIndex, 15);
    // Index 20 is the last position of the 21-position size and index 21 the first space, so the
    // spaces made by the value 10 also survive the second key.
    EXPECT_EQ(p->m_anAmps[20], 15);
    EXPECT_EQ(p->m_anAmps[21], 0);
}

// A value outside its accepted range leaves the field's default. Element fields stand in
// BREAKER1, which also sets 40 A so that a wrongly made old-style entry would show.
struct RangeCase {
    const char* name;
    // Decides where the fields go, and with that what their keys mean: 14 is the address count in
    // the record but the old breaker type in an element.
    bool inElement;
    std::vector<const char*> fields;
};
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}

class OutOfRange : public BreakerJob, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(OutOfRange, KeepsTheDefault) {
    const RangeCase& c = GetParam();
    // The 40 A comes first, so that a refused old-style field after it has something visible to
    // overwrite.
    std::vector<const char*> element = {"38", "40"};
    element.insert(element.end(), c.fields.begin(), c.fields.end());
    CBreakerDoc* p = Load(JobWith(c.inElement ? FirstBreakerWith(element) : Lines(c.fields)));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->m_bLoaded);
    const bool inElement = c.inElement;
    // Comparing whole records also catches a bad value that ended up in some field other than its
    // own.
    EXPECT_EQ(RecordOf(*p), DefaultRecordLike(*p, [inElement](CBreakerDoc& d) {
                  if (inElement)
                      d.m_anAmps[0] = 40;
              }));
}

// Values sit just outside what is accepted where there is a range: an address count of 0 or 7, a
// clock option of 3, 0 or 4 poles. Others are not in a fixed list, such as 35 A. The enclosure
// rating is matched as text with case, so "4x" is refused although "4X" is a rating.
INSTANTIATE_TEST_SUITE_P(
    CBreakerDocTest, OutOfRange,
    ::testing::Values(
        RangeCase{"AddressCountZero", false, {"14", "0"}}, RangeCase{"AddressCountSeven", false, {"14", "7"}},
        RangeCase{"ClockOption", false, {"18", "3"}}, RangeCase{"VoltageNegative", false, {"19", "-1"}},
        RangeCase{"Voltage", false, {"19", "3"}}, RangeCase{"SpareFlag", false, {"20", "2"}},
        RangeCase{"NemaLowerCase", false, {"25", "4x"}}, RangeCase{"NemaUnknown", false, {"25", "5"}},
        RangeCase{"NemaEmpty", false, {"25", ""}}, RangeCase{"UnknownRecordField", false, {"77", "3"}},
        RangeCase{"Remote", true, {"13", "2"}}, RangeCase{"RemoteNegative", true, {"13", "-1"}},
        RangeCase{"LegacyType", true, {"14", "9"}}, RangeCase{"LegacyTypeNegative", true, {"14", "-1"}},
        RangeCase{"LegacyAmps", true, {"15", "35"}}, RangeCase{"LegacyPolesZero", true, {"16", "0"}},
        RangeCase{"LegacyPolesFour", true, {"16", "4"}}, RangeCase{"UnknownElementField", true, {"40", "9"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Fields stored without a range check read "4294967295" back as -1, as every other number.
struct UncheckedCase {
    const char* name;
    bool inElement;
    // The key line as written in the file; the test supplies the value.
    const char* code;
    // Reads back the one field the key should have set, so a single test body serves both record
    // and element fields.
    std::function<int(const CBreakerDoc&)> field;
};
void PrintTo(const UncheckedCase& c, std::ostream* os) {
    *os << c.name;
}

class UncheckedField : public BreakerJob, public ::testing::WithParamInterface<UncheckedCase> {};

TEST_P(UncheckedField, ReadsTheSignedValue) {
    const UncheckedCase& c = GetParam();
    // 4294967295 is 2^32 - 1, the unsigned form of -1 in 32 bits.
    const std::vector<const char*> fields = {c.code, "4294967295"};
    CBreakerDoc* p = Load(JobWith(c.inElement ? FirstBreakerWith(fields) : Lines(fields)));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(c.field(*p), -1);
}

// The element cases look at index 0 because FirstBreakerWith numbers its element 1.
INSTANTIATE_TEST_SUITE_P(
    CBreakerDocTest, UncheckedField,
    ::testing::Values(
        UncheckedCase{"Mounting", false, "32", [](const CBreakerDoc& d) { return d.m_nMounting; }},
        UncheckedCase{"FeedCurrent", false, "33", [](const CBreakerDoc& d) { return d.m_nFeedCurrent; }},
        UncheckedCase{"FeedType", false, "34", [](const CBreakerDoc& d) { return d.m_nFeedType; }},
        UncheckedCase{"Aic", false, "35", [](const CBreakerDoc& d) { return d.m_nAic; }},
        UncheckedCase{"FeedOrientation", false, "36",
                      [](const CBreakerDoc& d) { return d.m_nFeedOrientation; }},
        UncheckedCase{"Amps", true, "38", [](const CBreakerDoc& d) { return d.m_anAmps[0]; }},
        UncheckedCase{"Poles", true, "39", [](const CBreakerDoc& d) { return d.m_anPoles[0]; }},
        UncheckedCase{
            "TimerHours", true, "21",
            [](const CBreakerDoc& d) { return d.m_aLoadProperties[0].anWord[CLoadProperties::TimerHours]; }},
        UncheckedCase{"HornTwo", true, "31",
                      [](const CBreakerDoc& d) {
                          return d.m_aLoadProperties[0].anWord[CLoadProperties::HornTwoSeconds];
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

// Structural faults end the record without its loaded flag, and the load with it.
struct StructureCase {
    const char* name;
    // Given as raw text rather than a field list, because FirstBreakerWith would add the very
    // start and end pairs these cases leave out or misplace.
    QByteArray body;
};
void PrintTo(const StructureCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenRecord : public BreakerJob, public ::testing::WithParamInterface<StructureCase> {};

TEST_P(BrokenRecord, FailsAndEndsTheLoad) {
    // JobWith still closes the record and the job properly, so the fault lies in the body alone.
    CBreakerDoc* p = Load(JobWith(GetParam().body));
    ASSERT_NE(p, nullptr); // what was read so far stays
    EXPECT_FALSE(p->m_bLoaded);
    EXPECT_EQ(m_report.outcome, CLoadReport::Outcome::StoppedEarly);
}

// Key 4 opens the block and 5 closes it; 6 opens an element and 7 closes it, and each is accepted
// only at its own level. In BlockWithoutItsEnd the record's own end arrives while the block is
// open. A field before key 12 has no position to go to and fails the record, whereas a load
// property in that place is merely ignored, as the old-style file shows.
INSTANTIATE_TEST_SUITE_P(
    CBreakerDocTest, BrokenRecord,
    ::testing::Values(
        StructureCase{"FieldBeforeTheBreakerNumber", Lines({"4", "BREAKERS", "6", "BREAKER1", "13", "0", "12",
                                                            "1", "7", "ENDBREAKER", "5", "ENDBREAKERS"})},
        StructureCase{"LegacyKeyBeforeTheBreakerNumber",
                      Lines({"4", "BREAKERS", "6", "BREAKER1", "15", "20", "12", "1", "7", "ENDBREAKER", "5",
                             "ENDBREAKERS"})},
        StructureCase{"ElementOutsideTheBlock", Lines({"6", "BREAKER1", "12", "1", "7", "ENDBREAKER"})},
        StructureCase{"StrayBlockEnd", Lines({"5", "ENDBREAKERS"})},
        StructureCase{"StrayElementEnd", Lines({"7", "ENDBREAKER"})},
        StructureCase{"BlockWithoutItsEnd",
                      Lines({"4", "BREAKERS", "6", "BREAKER1", "12", "1", "7", "ENDBREAKER"})},
        StructureCase{"ElementWithoutItsEnd",
                      Lines({"4", "BREAKERS", "6", "BREAKER1", "12", "1", "5", "ENDBREAKERS"})},
        StructureCase{"RecordStartInsideTheBlock", Lines({"4", "BREAKERS", "2", "BUSITEM"})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BreakerJob, UnknownBlockInTheRecordIsPassedOver) {
    // The note block reuses keys 15 and 16. Read as record fields they would rename the panel and
    // turn its size into index 15, so the name and size checks prove the skip. The voltage after
    // ENDNOTE shows that reading picks up again.
    CBreakerDoc* p = Load(JobWith(
        Lines({"15", "PANEL", "8", "NOTE", "15", "NOT THE NAME", "16", "0", "9", "ENDNOTE", "19", "1"})));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->m_bLoaded);
    EXPECT_TRUE(m_report.IsComplete());
    EXPECT_EQ(p->m_strName, u"PANEL");
    EXPECT_EQ(p->m_nSizeIndex, 21);
    EXPECT_EQ(p->m_nVoltage, 1);
}

TEST_F(BreakerJob, RecordCutShortStillHasOwnersForItsPoles) {
    // With closed set to false the text ends after the element, leaving both the block and the
    // record open. Owners are still worked out on that path: three poles at position 1 cover 3 and
    // 5, which are indexes 2 and 4.
    CBreakerDoc* p = Load(
        JobWith(Lines({"4", "BREAKERS", "6", "BREAKER1", "12", "1", "39", "3", "7", "ENDBREAKER"}), false));
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->m_bLoaded);
    EXPECT_EQ(p->m_anPoles[0], 3);
    EXPECT_EQ(p->m_anOwner[2], 0);
    EXPECT_EQ(p->m_anOwner[4], 0);
}

TEST_F(BreakerJob, RecordEndedBeforeAnyFieldIsADefaultPanel) {
    CBreakerDoc* p = Load(JobWith(QByteArray()));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->m_bLoaded);
    // No edit is passed, so apart from the head the stored record must match a new panel's byte
    // for byte.
    EXPECT_EQ(RecordOf(*p), DefaultRecordLike(*p, nullptr));
}

} // namespace
