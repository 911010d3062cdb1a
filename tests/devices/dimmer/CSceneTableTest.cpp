/*
 * Checks how a CSceneTable stands straight after construction and what SetOutputState changes in
 * it. Two parameterised suites take one word of a scene header or output setting per case and
 * compare it with a fixed default across the scenes. The words whose value depends on position,
 * the records past the last scene and the calls on SetOutputState have plain tests of their own.
 * Each test builds its own table, so none depends on the order in which they run.
 */
#include "devices/dimmer/CSceneTable.h"

#include <gtest/gtest.h>

namespace {

using Header = CSceneTable::SSceneRecord;
using Setting = CSceneTable::SOutputSetting;

// One expected default, with word as an index into anWord. Both suites share this type and a plain
// int carries the index, so the compiler won't notice a Setting index in a Header case; Source
// exists in both.
struct WordCase {
    const char* name;
    int word;
    int expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WordCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const WordCase& c, std::ostream* os) {
    *os << c.name;
}

// A fresh scene, in every one of the 12 scenes.
class SceneHeaderDefault : public testing::TestWithParam<WordCase> {};

// EXPECT_EQ lets the loop run on after a mismatch, so one run lists each scene that is wrong.
TEST_P(SceneHeaderDefault, HoldsInEveryScene) {
    const CSceneTable table;
    for (int s = 0; s < CSceneTable::kSceneCount; ++s)
        EXPECT_EQ(table.m_aRecord[s].anWord[GetParam().word], GetParam().expected) << "scene record " << s;
}

// Index is left out because its default differs from scene to scene. The names become test name
// suffixes, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    CSceneTableTest, SceneHeaderDefault,
    testing::Values(
        WordCase{"Type", Header::Type, 0}, WordCase{"InputType", Header::InputType, 0},
        WordCase{"LinkScene", Header::LinkScene, -1}, WordCase{"Trigger", Header::Trigger, 0},
        WordCase{"FreezeScene", Header::FreezeScene, -1}, WordCase{"ScheduleEnd", Header::ScheduleEnd, 0},
        WordCase{"FadeMinutes", Header::FadeMinutes, 0}, WordCase{"FadeSeconds", Header::FadeSeconds, 3},
        WordCase{"Timer", Header::Timer, 0}, WordCase{"TimerHours", Header::TimerHours, 0},
        WordCase{"TimerMinutes", Header::TimerMinutes, 3}, WordCase{"TimerSeconds", Header::TimerSeconds, 0},
        WordCase{"InputMode", Header::InputMode, 0}, WordCase{"OverrideBand", Header::OverrideBand, 25},
        WordCase{"Source", Header::Source, -1}, WordCase{"TapJump", Header::TapJump, -1},
        WordCase{"Minimum", Header::Minimum, 0}, WordCase{"LocalPercent", Header::LocalPercent, 0},
        WordCase{"MonitorPercent", Header::MonitorPercent, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A fresh output setting, for every output of every scene.
class SceneSettingDefault : public testing::TestWithParam<WordCase> {};

TEST_P(SceneSettingDefault, HoldsForEveryOutput) {
    const CSceneTable table;
    for (int s = 0; s < CSceneTable::kSceneCount; ++s) {
        for (int m = 0; m < CSceneTable::kOutputCount; ++m)
            EXPECT_EQ(table.m_aRecord[s].aOutput[m].anWord[GetParam().word], GetParam().expected)
                << "scene record " << s << ", output " << m;
    }
}

// SceneIndex, OutputIndex and Kind are missing here because they vary with the position of the
// setting; RecordsKnowTheirPlaceAndOutputsFiveToEightAreRelays checks them.
INSTANTIATE_TEST_SUITE_P(
    CSceneTableTest, SceneSettingDefault,
    testing::Values(
        WordCase{"Mode", Setting::Mode, 0}, WordCase{"Level", Setting::Level, 0},
        WordCase{"Source", Setting::Source, -1}, WordCase{"FadeUpMinutes", Setting::FadeUpMinutes, 0},
        WordCase{"FadeUpSeconds", Setting::FadeUpSeconds, 20},
        WordCase{"FadeDownMinutes", Setting::FadeDownMinutes, 0},
        WordCase{"FadeDownSeconds", Setting::FadeDownSeconds, 20},
        WordCase{"CurveStart", Setting::CurveStart, 50}, WordCase{"CurveMiddle", Setting::CurveMiddle, 100},
        WordCase{"CurveEnd", Setting::CurveEnd, 150}, WordCase{"EndAction", Setting::EndAction, 1},
        WordCase{"OffMinutes", Setting::OffMinutes, 5}, WordCase{"OffSeconds", Setting::OffSeconds, 0},
        WordCase{"MustOn", Setting::MustOn, 200}, WordCase{"FirstFrom", Setting::FirstFrom, 1000},
        WordCase{"FirstTo", Setting::FirstTo, 500}, WordCase{"SecondFrom", Setting::SecondFrom, 500},
        WordCase{"SecondTo", Setting::SecondTo, 0}, WordCase{"IgnoredOutput", Setting::IgnoredOutput, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The test name counts outputs from one, the loop from zero: m = 3 is the fourth output and the
// last dimmer, m = 4 the fifth and the first relay.
TEST(CSceneTableTest, RecordsKnowTheirPlaceAndOutputsFiveToEightAreRelays) {
    const CSceneTable table;
    EXPECT_EQ(table.m_nSceneCount, 12);
    EXPECT_EQ(table.m_nOutputsPerScene, 8);
    EXPECT_EQ(table.m_nPhysicalOutputs, 4);
    for (int s = 0; s < CSceneTable::kSceneCount; ++s) {
        const Header& record = table.m_aRecord[s];
        EXPECT_EQ(record.anWord[Header::Index], s);
        EXPECT_TRUE(record.strName.isEmpty());
        EXPECT_TRUE(record.strComments.isEmpty());
        for (int m = 0; m < CSceneTable::kOutputCount; ++m) {
            EXPECT_EQ(record.aOutput[m].anWord[Setting::SceneIndex], s);
            EXPECT_EQ(record.aOutput[m].anWord[Setting::OutputIndex], m);
            EXPECT_EQ(record.aOutput[m].anWord[Setting::Kind],
                      m < 4 ? CSceneTable::KindDimmer : CSceneTable::KindRelay);
        }
    }
}

// The scene defaults must not spill into the spare records, so each is compared whole with a
// value-initialised one.
TEST(CSceneTableTest, RecordsBeyondTheScenesStartEmpty) {
    const CSceneTable table;
    const Header empty{};
    for (int s = CSceneTable::kSceneCount; s < CSceneTable::kRecordCount; ++s)
        EXPECT_EQ(table.m_aRecord[s], empty) << "record " << s;
}

TEST(CSceneTableTest, OutputStateReachesTheTwelveScenesOnly) {
    CSceneTable table;
    table.SetOutputState(1, CSceneTable::KindHid);
    for (int s = 0; s < CSceneTable::kSceneCount; ++s)
        EXPECT_EQ(table.m_aRecord[s].aOutput[1].anWord[Setting::Kind], CSceneTable::KindHid);
    // The spare records keep Kind 0 even for the output that was just set.
    for (int s = CSceneTable::kSceneCount; s < CSceneTable::kRecordCount; ++s)
        EXPECT_EQ(table.m_aRecord[s].aOutput[1].anWord[Setting::Kind], 0);
    EXPECT_EQ(table.GetOutputState(1), CSceneTable::KindHid);
}

// Only outputs 0 to 3 have a physical channel. The calls try one inside the relays (5), the first
// relay (4), one past the last output (8) and one below the first (-1), and each must be ignored.
TEST(CSceneTableTest, OutputsWithoutAPhysicalChannelStayRelays) {
    CSceneTable table;
    // Comparing against a full copy also catches a write that lands in another output or record.
    const CSceneTable before = table;
    table.SetOutputState(5, CSceneTable::KindDimmer);
    table.SetOutputState(4, CSceneTable::KindHid);
    table.SetOutputState(8, CSceneTable::KindDimmer);
    table.SetOutputState(-1, CSceneTable::KindDimmer);
    EXPECT_EQ(table, before);
}

} // namespace
