/*
 * Checks a dimmer panel in memory: its defaults, the kinds and pairing of its outputs, the texts
 * for voltages and ratings, the search for a partner board, and copying. An output's kind is held
 * twice, in the panel and in each of the 12 scenes, and the two can differ until they are aligned,
 * so the tests look at both sides. The partner tests put their panels into a bus document, because
 * the search looks among its items; the others do without one. Copies are compared through
 * RecordOf, with barrier flags and part counters compared beside it.
 */
#include "DimmerTestPanels.h"

#include "CScriptedPrompt.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "document/CBolvarDoc.h"
#include "document/CDeviceFactory.h"

#include <gtest/gtest.h>

namespace {

using Setting = CSceneTable::SOutputSetting;

// Reads the copy of the kind held by the scene table, not the panel's own m_anOutputKind. Both
// indices count from zero.
int SceneKind(const CDimmerDoc& d, int scene, int output) {
    return d.m_sceneTable.m_aRecord[scene].aOutput[output].anWord[Setting::Kind];
}

// The kind of an output in every one of the 12 scenes, or -2 when the scenes disagree.
int KindInAllScenes(const CDimmerDoc& d, int output) {
    const int kind = SceneKind(d, 0, output);
    for (int s = 1; s < CSceneTable::kSceneCount; ++s) {
        // One differing scene is enough. The -2 is no kind that a test expects, so the
        // disagreement fails the comparison instead of passing as the kind of scene 0.
        if (SceneKind(d, s, output) != kind)
            return -2;
    }
    return kind;
}

TEST(CDimmerDocTest, NewPanelHoldsItsDefaults) {
    const CDimmerDoc d(nullptr);
    EXPECT_EQ(d.m_nType, 8);
    // The output count is 8 although the default board is the four-output one: the two are
    // separate fields, and neither is derived from the other at construction.
    EXPECT_EQ(d.m_nOutputCount, 8);
    EXPECT_EQ(d.m_nBoardType, CDimmerDoc::BoardDimmer4);
    EXPECT_EQ(d.m_nClockOption, CDimmerDoc::ClockRemote);
    EXPECT_EQ(d.m_nDoor, 0);
    EXPECT_EQ(d.m_nMounting, CDimmerDoc::MountingSurface);
    EXPECT_EQ(d.GetNemaText(), u"1");
    EXPECT_EQ(d.m_nEmergencyEnclosure, 0);
    EXPECT_EQ(d.m_nPolarity, CDimmerDoc::PolarityNC);
    EXPECT_EQ(d.m_nPanelMode, 0);
    EXPECT_EQ(d.m_nSupplyVoltage, 0);
    for (int i = 0; i < CDimmerDoc::kMaxOutputs; ++i) {
        EXPECT_EQ(d.m_anOutputKind[i], CSceneTable::KindDimmer) << i;
        EXPECT_EQ(d.m_anRelayType[i], 0) << i;
        EXPECT_EQ(d.GetVoltageLabel(i), u"120V-N") << i;
        EXPECT_EQ(d.m_aLoadProperties[i], CLoadProperties{}) << i;
        EXPECT_FALSE(d.m_abBarrier[i]) << i;
    }
    for (int k = 0; k < CDimmerDoc::kInputCount; ++k) {
        // An input without a type holds -1, because 0 is a type that a panel can have.
        EXPECT_EQ(d.m_anInputType[k], -1) << k;
        EXPECT_TRUE(d.m_astrInputComment[k].isEmpty()) << k;
    }
    EXPECT_EQ(d.m_anPartCounter, (std::array<int, CDimmerDoc::kPartCounterCount>{}));
    EXPECT_EQ(d.m_sceneTable, CSceneTable{});
    // The board type is not applied at construction: outputs 5 to 8 are relays only in the scenes.
    EXPECT_EQ(KindInAllScenes(d, 4), CSceneTable::KindRelay);
}

struct BoardCase {
    int board;
    int kind; // of outputs 1 to 4 afterwards; -1: unchanged
};

class DimmerBoardType : public testing::TestWithParam<BoardCase> {};

TEST_P(DimmerBoardType, SetsThePhysicalOutputsOnly) {
    CDimmerDoc d(nullptr);
    // HID is a kind that none of the board types below sets. Starting from it makes "set to
    // dimmer" and "left alone" give different results.
    for (int i = 0; i < 4; ++i) {
        d.m_anOutputKind[i] = CSceneTable::KindHid;
        d.m_sceneTable.SetOutputState(i, CSceneTable::KindHid);
    }
    d.SetBoardType(GetParam().board);
    const int expected = GetParam().kind < 0 ? CSceneTable::KindHid : GetParam().kind;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d.m_anOutputKind[i], expected) << "output " << i + 1;
        EXPECT_EQ(KindInAllScenes(d, i), expected) << "output " << i + 1;
    }
    // Outputs 5 to 8 keep the difference they had at construction, dimmers in the panel and relays
    // in the scenes: SetBoardType does not align them.
    for (int i = 4; i < 8; ++i) {
        EXPECT_EQ(d.m_anOutputKind[i], CSceneTable::KindDimmer) << "output " << i + 1;
        EXPECT_EQ(KindInAllScenes(d, i), CSceneTable::KindRelay) << "output " << i + 1;
    }
    // The call applies a board's kinds without storing its number. Even after SetBoardType(3) the
    // field still reads BoardDimmer4, so a caller that wants the panel to have that board must set
    // m_nBoardType as well.
    EXPECT_EQ(d.m_nBoardType, CDimmerDoc::BoardDimmer4);
}

// Boards 0 and 1 give dimmers, and 2 and 3 give relays. The numbers 4 and -1 lie just outside and
// must change nothing.
INSTANTIATE_TEST_SUITE_P(CDimmerDocTest, DimmerBoardType,
                         testing::Values(BoardCase{0, CSceneTable::KindDimmer},
                                         BoardCase{1, CSceneTable::KindDimmer},
                                         BoardCase{2, CSceneTable::KindRelay},
                                         BoardCase{3, CSceneTable::KindRelay}, BoardCase{4, -1},
                                         BoardCase{-1, -1}));

TEST(CDimmerDocTest, AligningGivesTheScenesThePanelsKinds) {
    CDimmerDoc d(nullptr);
    // Kind 7 is none of the three known kinds and becomes a dimmer. Output 6 starts as HID but
    // ends as a relay, like the rest of outputs 5 to 8. The panel's own array is corrected along
    // with the scenes, so afterwards both sides agree.
    d.m_anOutputKind = {CSceneTable::KindHid, 7, CSceneTable::KindRelay, 0, 0, CSceneTable::KindHid, 0, 0};
    d.AlignSceneOutputKinds();
    const std::array<int, 8> expected = {1, 0, 2, 0, 2, 2, 2, 2};
    EXPECT_EQ(d.m_anOutputKind, expected);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(KindInAllScenes(d, i), expected[i]) << "output " << i + 1;
}

struct PairCase {
    int type;
    bool pairs;
};

class DimmerTwoPosition : public testing::TestWithParam<PairCase> {};

TEST_P(DimmerTwoPosition, TheNextOutputIsPairedForTwoPositionTypes) {
    CDimmerDoc d(nullptr);
    // The type goes to index 2 and the questions are asked about index 3. With a two-position
    // type, index 3 is the second pole and its owner is 2; otherwise it owns itself.
    d.m_anRelayType[2] = GetParam().type;
    // The relay panel's rule is held against the same table, so the two kinds of panel cannot
    // drift apart unnoticed.
    EXPECT_EQ(CRelayDoc::TakesTwoPositions(GetParam().type), GetParam().pairs);
    EXPECT_EQ(d.IsSecondPole(3), GetParam().pairs);
    EXPECT_EQ(d.GetOwnerOutput(3), GetParam().pairs ? 2 : 3);
    // Pairing reaches forward by one output. The output that holds the type is not a second pole
    // itself, and index 0 has no output before it that could claim it.
    EXPECT_FALSE(d.IsSecondPole(2));
    EXPECT_FALSE(d.IsSecondPole(0));
}

// The types 3, 5, 8 and 130 stand right next to pairing ones, so a check written as one wide range
// would fail here.
INSTANTIATE_TEST_SUITE_P(CDimmerDocTest, DimmerTwoPosition,
                         testing::Values(PairCase{4, true}, PairCase{6, true}, PairCase{7, true},
                                         PairCase{9, true}, PairCase{128, true}, PairCase{129, true},
                                         PairCase{0, false}, PairCase{1, false}, PairCase{3, false},
                                         PairCase{5, false}, PairCase{8, false}, PairCase{130, false}));

TEST(CDimmerDocTest, TheLastOutputHasNoSecondPosition) {
    CDimmerDoc d(nullptr);
    // Type 6 on the last output would claim index 8, which is past the arrays. Asking about that
    // index must give "no second pole" and the space type, not a read beyond the end.
    d.m_anRelayType[7] = 6;
    EXPECT_FALSE(d.IsSecondPole(8));
    EXPECT_EQ(d.GetRelayType(8), CDimmerDoc::kSpaceType);
}

struct VoltageCase {
    int ownerType;
    int index;
    const char* label;
};

class DimmerVoltageLabel : public testing::TestWithParam<VoltageCase> {};

TEST_P(DimmerVoltageLabel, ComesFromTheOwner) {
    CDimmerDoc d(nullptr);
    d.m_anRelayType[0] = GetParam().ownerType;
    d.m_anVoltage[0] = GetParam().index;
    // Output 2 gets a voltage index of its own that differs from the owner's in all the paired
    // cases. When it is a second pole, a label equal to the owner's shows that its own index was
    // not used.
    d.m_anVoltage[1] = 2;
    EXPECT_EQ(d.GetVoltageLabel(0), QLatin1String(GetParam().label));
    if (d.IsSecondPole(1)) {
        EXPECT_EQ(d.GetVoltageLabel(1), QLatin1String(GetParam().label));
    }
}

// The same index reads differently by the owner's type: index 0 is 120V-N for type 0 but 208V-N
// for type 7. The indices 6 and -1 give an empty label.
INSTANTIATE_TEST_SUITE_P(CDimmerDocTest, DimmerVoltageLabel,
                         testing::Values(VoltageCase{0, 0, "120V-N"}, VoltageCase{0, 5, "347V-E"},
                                         VoltageCase{6, 3, "480V-E"}, VoltageCase{7, 0, "208V-N"},
                                         VoltageCase{4, 1, "277V-N"}, VoltageCase{6, 4, "347V-N"},
                                         VoltageCase{0, 6, ""}, VoltageCase{0, -1, ""}));

TEST(CDimmerDocTest, RatingAndSupplyTexts) {
    CDimmerDoc d(nullptr);
    // The numbers 0 to 3 name a rating; 4 and -1 fall back to "1" instead of giving an empty text.
    const std::pair<int, const char*> nema[] = {{0, "1"},  {1, "4"}, {2, "12"},
                                                {3, "4X"}, {4, "1"}, {-1, "1"}};
    for (const auto& [index, text] : nema) {
        d.m_nNemaRating = index;
        EXPECT_EQ(d.GetNemaText(), QLatin1String(text)) << index;
    }
    d.m_nSupplyVoltage = 2;
    EXPECT_EQ(d.GetSupplyVoltageText(), u"120V Emergency");
    // Unlike the rating, a supply voltage without a name has no fallback and gives an empty text.
    d.m_nSupplyVoltage = 6;
    EXPECT_TRUE(d.GetSupplyVoltageText().isEmpty());
}

struct PartnerCase {
    int eightBoard; // board type of the panel named DIM1
    int fourBoard;  // board type of the other panel
    const char* partner;
    bool found;
};

class DimmerPartner : public testing::TestWithParam<PartnerCase> {};

TEST_P(DimmerPartner, EightOutputBoardFindsTheBoardInItsEnclosure) {
    CScriptedPrompt prompt;
    CBolvarDoc bus(prompt);
    auto eight = std::make_unique<CDimmerDoc>(&bus);
    eight->m_strName = QStringLiteral("DIM1");
    eight->m_nBoardType = GetParam().eightBoard;
    auto four = std::make_unique<CDimmerDoc>(&bus);
    four->m_strName = QStringLiteral("DIM2");
    four->m_nBoardType = GetParam().fourBoard;
    four->m_strPartnerName = QLatin1String(GetParam().partner);
    // EnterItem takes over the ownership and leaves both unique_ptrs empty, so the plain pointers
    // used by the checks have to be taken before the moves.
    CDimmerDoc* e = eight.get();
    CDimmerDoc* f = four.get();
    bus.EnterItem(10, std::move(eight));
    bus.EnterItem(20, std::move(four));
    EXPECT_EQ(e->FindPartnerBoard(), GetParam().found);
    EXPECT_EQ(e->GetPartnerBoard(), GetParam().found ? f : nullptr);
    // The search runs from the eight-output side. The board that stores the partner name finds
    // nothing itself, and no panel here names DIM2.
    EXPECT_FALSE(f->FindPartnerBoard());
}

// A match needs three things: the searching board is type 1 or 3, the other is type 0 or 2, and
// the names are equal apart from case. A dimmer board may pair with a relay board, as in {1, 2}.
// "DIM" shows that the beginning of a name is not enough.
INSTANTIATE_TEST_SUITE_P(CDimmerDocTest, DimmerPartner,
                         testing::Values(PartnerCase{1, 0, "dim1", true}, PartnerCase{3, 2, "DIM1", true},
                                         PartnerCase{1, 2, "Dim1", true}, PartnerCase{1, 1, "DIM1", false},
                                         PartnerCase{1, 4, "DIM1", false}, PartnerCase{1, 0, "DIM", false},
                                         PartnerCase{0, 0, "DIM1", false}, PartnerCase{2, 0, "DIM1", false},
                                         PartnerCase{5, 0, "DIM1", false}));

TEST(CDimmerDocTest, PartnerLinkNeedsANameAndTheFirstBoardCounts) {
    CScriptedPrompt prompt;
    CBolvarDoc bus(prompt);
    auto add = [&](int address, int board, const QString& name, const QString& partner) {
        auto d = std::make_unique<CDimmerDoc>(&bus);
        d->m_nBoardType = board;
        d->m_strName = name;
        d->m_strPartnerName = partner;
        CDimmerDoc* p = d.get();
        bus.EnterItem(address, std::move(d));
        return p;
    };
    // The panel's name and the loose board's partner name are both empty and so compare equal.
    // That must not count as a link, or unnamed panels would pair with unrelated boards.
    CDimmerDoc* unnamed = add(10, CDimmerDoc::BoardDimmer8, QString(), QString());
    add(20, CDimmerDoc::BoardDimmer4, QStringLiteral("LOOSE"), QString());
    EXPECT_FALSE(unnamed->FindPartnerBoard());

    CDimmerDoc* eight = add(30, CDimmerDoc::BoardRelay8, QStringLiteral("MAIN"), QString());
    CDimmerDoc* first = add(40, CDimmerDoc::BoardDimmer4, QStringLiteral("A"), QStringLiteral("main"));
    add(50, CDimmerDoc::BoardRelay4, QStringLiteral("B"), QStringLiteral("MAIN"));
    // The boards at 40 and 50 both name MAIN, one of them in small letters; the one at 40 is
    // returned.
    EXPECT_EQ(eight->GetPartnerBoard(), first);
}

struct LoadNameCase {
    bool secondList;
    int index;
    const char* expected; // none: the text is left as it was
};

class DimmerLoadName : public testing::TestWithParam<LoadNameCase> {};

TEST_P(DimmerLoadName, NamesOutputsAndScenes) {
    CDimmerDoc d(nullptr);
    for (int i = 0; i < CDimmerDoc::kMaxOutputs; ++i)
        d.m_astrLoadName[i] = QStringLiteral("L%1").arg(i + 1);
    // The scene names start at 5, so index 0 is "S5" and index 11 is "S16". Output names start at
    // 1, which also shows which of the two lists was read.
    for (int s = 0; s < CSceneTable::kSceneCount; ++s)
        d.m_sceneTable.m_aRecord[s].strName = QStringLiteral("S%1").arg(s + 5);
    // The starting text tells a result that was cleared from one that was never written.
    QString text = QStringLiteral("before");
    d.GetLoadName(GetParam().secondList, GetParam().index, text);
    EXPECT_EQ(text, GetParam().expected ? QLatin1String(GetParam().expected) : QLatin1String("before"));
}

// The two lists treat a bad index differently. In the scene list 12 and 15 clear the text, while
// 16 and -1 leave it untouched; in the output list 8 and -1 both clear it.
INSTANTIATE_TEST_SUITE_P(CDimmerDocTest, DimmerLoadName,
                         testing::Values(LoadNameCase{true, 0, "S5"}, LoadNameCase{true, 11, "S16"},
                                         LoadNameCase{true, 12, ""}, LoadNameCase{true, 15, ""},
                                         LoadNameCase{true, 16, nullptr}, LoadNameCase{true, -1, nullptr},
                                         LoadNameCase{false, 0, "L1"}, LoadNameCase{false, 7, "L8"},
                                         LoadNameCase{false, 8, ""}, LoadNameCase{false, -1, ""}));

// Gives a target the fields a paste leaves alone, so that its record can be compared.
void TakeKeptFields(CDimmerDoc& target, const CDimmerDoc& source) {
    // A field that a paste is changed to keep has to be added here too, otherwise the record
    // comparisons after a paste or a clipboard clone no longer match.
    target.m_strName = source.m_strName;
    target.m_strLocation = source.m_strLocation;
    target.m_strFloor = source.m_strFloor;
    target.m_nFirstAddress = source.m_nFirstAddress;
    target.m_nLcpIndex = source.m_nLcpIndex;
    target.m_aLoadProperties = source.m_aLoadProperties;
    target.m_anInputType = source.m_anInputType;
    target.m_astrInputComment = source.m_astrInputComment;
}

// Moves the address, one barrier flag and one part counter away from their defaults, so that a
// copy which skips them cannot pass by comparing zeros with zeros.
std::unique_ptr<CDimmerDoc> MakeSource() {
    auto source = MakeFullPanel(nullptr);
    source->m_nFirstAddress = 12;
    source->m_abBarrier[3] = true;
    source->m_anPartCounter[21] = 5;
    return source;
}

TEST(CDimmerDocTest, WholeCopyAndCloneTakeEverything) {
    const auto source = MakeSource();
    CDimmerDoc copy(nullptr);
    copy.CopyFrom(source.get(), true);
    EXPECT_EQ(RecordOf(copy), RecordOf(*source));
    EXPECT_EQ(copy.m_abBarrier, source->m_abBarrier);
    EXPECT_EQ(copy.m_anPartCounter, source->m_anPartCounter);

    const auto clone = source->Clone(true);
    EXPECT_EQ(RecordOf(*clone), RecordOf(*source));
}

TEST(CDimmerDocTest, PasteKeepsTheTargetsPlaceAndLoadSettings) {
    const auto source = MakeSource();
    CDimmerDoc target(nullptr);
    target.m_strName = QStringLiteral("TARGET");
    target.m_nFirstAddress = 40;
    target.m_nLcpIndex = 9;
    target.m_aLoadProperties[2].anWord[CLoadProperties::TimerMode] = 1;
    target.m_anInputType[1] = 3;
    target.m_astrInputComment[1] = QStringLiteral("keep");

    // With false the copy is a paste: the panel's settings go over, while the target's own name,
    // address, LCP number, load properties and inputs stay as set above.
    target.CopyFrom(source.get(), false);
    EXPECT_EQ(target.m_strName, u"TARGET");
    EXPECT_EQ(target.m_nFirstAddress, 40);
    EXPECT_EQ(target.m_nLcpIndex, 9);
    EXPECT_EQ(target.m_nAddressCount, 3);
    EXPECT_EQ(target.m_aLoadProperties[2].anWord[CLoadProperties::TimerMode], 1);
    EXPECT_EQ(target.m_aLoadProperties[0], CLoadProperties{});
    EXPECT_EQ(target.m_anInputType, (std::array<int, 4>{-1, 3, -1, -1}));
    EXPECT_EQ(target.m_astrInputComment[1], u"keep");
    EXPECT_EQ(target.m_abBarrier, source->m_abBarrier);
    EXPECT_EQ(target.m_anPartCounter, source->m_anPartCounter);
    // The kept fields are made equal after they have been checked. Done earlier, this would
    // overwrite the very values that the checks above are about.
    TakeKeptFields(target, *source);
    EXPECT_EQ(RecordOf(target), RecordOf(*source));
}

TEST(CDimmerDocTest, ClipboardCloneStartsWithDefaultLoadSettings) {
    const auto source = MakeSource();
    // A clone made with false behaves like a paste into a new panel: what a paste leaves alone has
    // the value of a new panel, such as -1 for the input types.
    const auto clone = source->Clone(false);
    auto* c = dynamic_cast<CDimmerDoc*>(clone.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_nType, 8);
    EXPECT_EQ(c->m_anInputType, (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_TRUE(c->m_astrInputComment[1].isEmpty());
    EXPECT_EQ(c->m_aLoadProperties[1], CLoadProperties{});
    TakeKeptFields(*c, *source);
    EXPECT_EQ(RecordOf(*c), RecordOf(*source));
}

} // namespace
