// The rules of the control devices: part numbers, switch positions, model defaults, the
// contact input's modes and the interface card's address rules.
#include "ControlTestJob.h"
#include "devices/contact/CContaktDoc.h"
#include "devices/interface/CInterfaceDoc.h"
#include "devices/photocell/CPhotoDoc.h"
#include "devices/switch/CSwitchDoc.h"
#include "document/COptionLists.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One row of the part number table. The name becomes the suffix of the generated test, so it must
// be unique in the table and hold only letters, digits and underscores, as GoogleTest demands.
struct PartCase {
    const char* name;
    // Hides the device class behind a plain function, which lets switches, contact inputs,
    // photocell cards and interface cards share one table and one test body.
    std::function<QString()> build;
    const char* expected;
};

class PartNumber : public testing::TestWithParam<PartCase> {};

// The device is made here, when the case runs, and not while the table is set up. Both sides are
// compared as standard strings, so a mismatch prints as readable text.
TEST_P(PartNumber, IsBuiltFromTheFields) {
    EXPECT_EQ(GetParam().build().toStdString(), GetParam().expected);
}

// Turns a function that sets fields into one that makes a new device, applies the fields and
// returns the part number. Doc has to be named at each use, because a lambda does not let the
// compiler deduce it through std::function. The setter is captured by value, as the result
// outlives this call.
template <typename Doc> std::function<QString()> Part(std::function<void(Doc&)> set) {
    return [set] {
        // The device gets no job document. These part number rules therefore have to work from the
        // device's own fields; one that reaches for the job would fail in this table.
        Doc d(nullptr);
        set(d);
        return d.GetPartNumber();
    };
}

// Sets the count and the leading button colors together, so the two agree. Colors past the list
// keep their constructor values. The copy does not check the array's size, so a list must not be
// longer than the button array.
void Colors(CSwitchDoc& s, std::initializer_list<int> colors) {
    s.m_nButtonCount = static_cast<int>(colors.size());
    std::copy(colors.begin(), colors.end(), s.m_nButtonColor.begin());
}

// Each row sets only the fields it is about; the rest of the expected text comes from the
// constructor's defaults. A changed default, such as six buttons or the white plate, therefore
// shows up in many rows at once.
INSTANTIATE_TEST_SUITE_P(
    CControlModelTest, PartNumber,
    testing::Values(
        PartCase{"vqWhite", Part<CSwitchDoc>([](CSwitchDoc& s) {
                     // One color on all four buttons gives its bare code, BWH, with neither the MC
                     // mark nor a count.
                     Colors(s, {0, 0, 0, 0});
                 }),
                 "VQ4 BWH PWH"},
        PartCase{"vqMixed", Part<CSwitchDoc>([](CSwitchDoc& s) {
                     // Two colors bring in MC and a count before each code. Buttons are grouped by
                     // color and not by neighbours: 0, 2, 0, 2 gives 2BWH 2BRD.
                     Colors(s, {0, 2, 0, 2});
                     s.m_bWaterproof = 1;
                     s.m_nPlateColor = 1;
                 }),
                 "VQ4 WP MC 2BWH 2BRD PIV"},
        PartCase{"vqBrown", Part<CSwitchDoc>([](CSwitchDoc& s) {
                     // Color 7 has no code here and prints dashes without a count, yet it still
                     // makes the switch a mixed one, hence MC before 2BWH.
                     Colors(s, {0, 0, 7});
                 }),
                 "VQ3 MC 2BWH --- PWH"},
        PartCase{"vqColorOrder", Part<CSwitchDoc>([](CSwitchDoc& s) {
                     // The codes follow a fixed order and not the order of the buttons: white
                     // comes first in the text although color 0 sits on the third button.
                     Colors(s, {9, 1, 0, 3, 5});
                     s.m_nPlateColor = 4;
                 }),
                 "VQ5 MC 1BWH 1BIV 1BGY 1BBK 1BOR PBK"},
        // Buttons beyond the count do not count; a waterproof flag of 2 is not set.
        PartCase{"vqYellowOnly", Part<CSwitchDoc>([](CSwitchDoc& s) {
                     Colors(s, {8, 8});
                     s.m_nButtonColor[2] = 1;
                     s.m_bWaterproof = 2;
                 }),
                 "VQ2 BYL PWH"},
        PartCase{"xjRocker", Part<CSwitchDoc>([](CSwitchDoc& s) {
                     // With the rocker flag the count appears twice, in XJ3 and in 3RKR, and the
                     // shared color 5 gives RKRGY. The 3 stays the number of positions, not the
                     // six buttons they carry.
                     s.m_nSwitchType = 1;
                     Colors(s, {5, 5, 5});
                     s.m_bRocker = 1;
                     s.m_nPlateColor = 3;
                 }),
                 "XJ3 RKRGY 3RKR PST"},
        PartCase{"xjPlain", Part<CSwitchDoc>([](CSwitchDoc& s) {
                     // Plate color 4 is PBK for type 0 but has no code in this family, so the
                     // plate field prints dashes. Plate codes must be looked up per family.
                     s.m_nSwitchType = 1;
                     Colors(s, {0, 1});
                     s.m_nPlateColor = 4;
                 }),
                 "XJ2 --- ---"},
        PartCase{"gpKeyWhite", Part<CSwitchDoc>([](CSwitchDoc& s) { s.m_nSwitchType = 2; }), "GP  PWH CK"},
        PartCase{"gpBlack", Part<CSwitchDoc>([](CSwitchDoc& s) {
                     // The expected text ends in a space: plate color 4 adds nothing after the
                     // family code. Trimming the result would break this row.
                     s.m_nSwitchType = 3;
                     s.m_nPlateColor = 4;
                 }),
                 "GP "},
        PartCase{"marvoHoseDown", Part<CSwitchDoc>([](CSwitchDoc& s) {
                     // Here the button count stands before ZRN, and plate color 3 reads PSS, where
                     // type 1 writes PST for the same number.
                     s.m_nSwitchType = 4;
                     s.m_nButtonCount = 2;
                     s.m_bHoseDown = 1;
                     s.m_nPlateColor = 3;
                 }),
                 "MARVO HD 2ZRN PSS"},
        PartCase{"marvoByOthers", Part<CSwitchDoc>([](CSwitchDoc& s) {
                     // The plate flag replaces the plate color code with PBO. The count was not
                     // set, so 6ZRN shows the default of six.
                     s.m_nSwitchType = 4;
                     s.m_bPlateByOthers = 1;
                 }),
                 "MARVO 6ZRN PBO"},
        PartCase{"wxIvory", Part<CSwitchDoc>([](CSwitchDoc& s) {
                     // This family prints ZRN without a count, and its ivory plate is BIV, not the
                     // PIV that type 0 gives for plate color 1.
                     s.m_nSwitchType = 5;
                     s.m_nPlateColor = 1;
                 }),
                 "WX ZRN BIV"},
        PartCase{"switchTypeUnknown", Part<CSwitchDoc>([](CSwitchDoc& s) { s.m_nSwitchType = 6; }), ""},
        PartCase{"contaktNew", Part<CContaktDoc>([](CContaktDoc&) {}), "TK5100 CONTAKT DV D14 SM NE1"},
        PartCase{"contaktKt512", Part<CContaktDoc>([](CContaktDoc& c) {
                     // Model 2 prints 512A in the place where the default model prints its input
                     // count. Voltage 2, mounting 0 and enclosure 1 read 347V, FM and NE4.
                     c.m_nModel = 2;
                     c.m_nVoltage = 2;
                     c.m_nMounting = 0;
                     c.m_nNema = 1;
                 }),
                 "TK5100 KT 512A 347V FM NE4"},
        PartCase{"contaktOddValues", Part<CContaktDoc>([](CContaktDoc& c) {
                     // Four fields get values without a code, but only three groups of dashes are
                     // expected. A value without a code does not always leave a placeholder, so
                     // the number of fields in the text can vary.
                     c.m_nVoltage = 3;
                     c.m_nInputCount = 8;
                     c.m_nMounting = 2;
                     c.m_nNema = 2;
                 }),
                 "TK5100 CONTAKT --- -- ---"},
        PartCase{"contaktPanel6", Part<CContaktDoc>([](CContaktDoc& c) {
                     // Setting the model alone leaves the count at the constructor's 14.
                     // UpdateInputCount brings it to the six inputs of this model, which gives D6.
                     c.m_nModel = 6;
                     c.UpdateInputCount();
                 }),
                 "TK3100 CONTAKT D6"},
        PartCase{"contaktPanel8", Part<CContaktDoc>([](CContaktDoc& c) {
                     // The count is set by hand to one that does not belong to model 5.
                     // UpdateInputCount would make it 14, and the dashes would not be reached.
                     c.m_nModel = 5;
                     c.m_nInputCount = 8;
                 }),
                 "TK3100 CONTAKT ---"},
        PartCase{"contaktWrec", Part<CContaktDoc>([](CContaktDoc& c) { c.m_nModel = 3; }), "TK5100 WREC"},
        PartCase{"photoNew", Part<CPhotoDoc>([](CPhotoDoc&) {}), "TK5100 LQC3 SM NE1"},
        PartCase{"photoExterior", Part<CPhotoDoc>([](CPhotoDoc& p) {
                     // One exterior cell is enough for 2WO. The mounting and enclosure codes come
                     // from the board location text, not from number fields as on the other cards.
                     p.m_nCellType[0] = CPhotoDoc::CellExterior;
                     p.m_strBoardLocation = QStringLiteral("SM NE4");
                 }),
                 "TK5100 LQC3 2WO SM NE4"},
        PartCase{"photoInPanel", Part<CPhotoDoc>([](CPhotoDoc& p) {
                     p.m_nCardType = CPhotoDoc::CardLqc1;
                     // The match on the location text respects case: in lower case it adds no
                     // mounting codes, so the part number ends after the card's name.
                     p.m_strBoardLocation = QStringLiteral("sm ne1");
                 }),
                 "TK5100 LQC1"},
        PartCase{"photoObsolete", Part<CPhotoDoc>([](CPhotoDoc& p) { p.m_nCardType = CPhotoDoc::CardKtad; }),
                 "Discontinued"},
        PartCase{"slider", Part<CPhotoDoc>([](CPhotoDoc& p) {
                     // Setting the type directly runs no defaults, so the row also sets the two
                     // triggers that ResetToModelDefaults would give this type.
                     p.m_nCardType = CPhotoDoc::CardSlider2;
                     p.m_nTriggersUsed = 2;
                     p.m_nPlateColor = 1;
                 }),
                 "SLIDER 2ZRN PIV"},
        PartCase{"sliderPlate3", Part<CPhotoDoc>([](CPhotoDoc& p) {
                     // Plate color 3 has a code on some switches but none on a slider card, so it
                     // prints dashes.
                     p.m_nCardType = CPhotoDoc::CardSlider1;
                     p.m_nPlateColor = 3;
                 }),
                 "SLIDER 1ZRN ---"},
        PartCase{"photoOutdoor",
                 Part<CPhotoDoc>([](CPhotoDoc& p) { p.m_nCardType = CPhotoDoc::CardOutdoor; }), "PCO 2WO BB"},
        PartCase{"cardEthernet", Part<CInterfaceDoc>([](CInterfaceDoc& c) { c.m_nCardType = 7; }),
                 "TK5100 KT PCETH DV SM NE1"},
        // The Ethernet link always has its enclosure codes, the serial link not in a panel.
        PartCase{"cardEthernetInPanel", Part<CInterfaceDoc>([](CInterfaceDoc& c) {
                     c.m_nCardType = 7;
                     c.m_strBoardLocation = QStringLiteral("MAIN");
                 }),
                 "TK5100 KT PCETH DV SM NE1"},
        PartCase{"cardSerialInPanel", Part<CInterfaceDoc>([](CInterfaceDoc& c) {
                     // Baud rate 1 reads 9600 and supply voltage 2 reads 347V. The board sits in a
                     // panel, so the mounting and enclosure codes that would follow are left out.
                     c.m_nCardType = 12;
                     c.m_strBoardLocation = QStringLiteral("MAIN");
                     c.m_nBaudRate = 1;
                     c.m_nSupplyVoltage = 2;
                 }),
                 "TK5100 KT PC232 9600 347V"},
        PartCase{"cardExternalMounting", Part<CInterfaceDoc>([](CInterfaceDoc& c) {
                     // This location text counts as a separate enclosure and not as a panel name,
                     // so the codes stay: mounting 0 gives FM, and enclosure 3 has no code and
                     // gives dashes.
                     c.m_strBoardLocation = QStringLiteral("External Mounting");
                     c.m_nMounting = 0;
                     c.m_nNema = 3;
                 }),
                 "TK5100 KT BAS DV FM ---"},
        PartCase{"cardByName", Part<CInterfaceDoc>([](CInterfaceDoc& c) { c.m_nCardType = 5; }), "Kato-DMX"},
        PartCase{"cardTarvil", Part<CInterfaceDoc>([](CInterfaceDoc& c) {
                     // Supply voltage and mounting are both out of range, yet only one placeholder
                     // appears before NE1.
                     c.m_nCardType = 6;
                     c.m_nSupplyVoltage = 3;
                     c.m_nMounting = 4;
                 }),
                 "TK5100 TV4 -- NE1"},
        PartCase{"cardTarvilInPanel", Part<CInterfaceDoc>([](CInterfaceDoc& c) {
                     c.m_nCardType = 6;
                     c.m_strBoardLocation = QStringLiteral("MAIN");
                 }),
                 "TK5100 TV4 DV"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PositionCase {
    int type;
    int buttons;
    int positions;
};

class SwitchPositions : public testing::TestWithParam<PositionCase> {};

// The count is both returned and stored, and the two must agree, since other code may use either.
TEST_P(SwitchPositions, FollowTheFamily) {
    CSwitchDoc s(nullptr);
    s.m_nSwitchType = GetParam().type;
    s.m_nButtonCount = GetParam().buttons;
    s.m_bRocker = 1; // never doubles the positions
    EXPECT_EQ(s.UpdatePositionCount(), GetParam().positions);
    EXPECT_EQ(s.m_nPositionCount, GetParam().positions);
}

// Type 0 follows the buttons except that five need six positions. Types 2, 3 and 5 have two
// whatever the count says, and the unknown types 6 and -1 fall back to six.
INSTANTIATE_TEST_SUITE_P(CControlModelTest, SwitchPositions,
                         testing::Values(PositionCase{0, 4, 4}, PositionCase{0, 5, 6}, PositionCase{1, 3, 3},
                                         PositionCase{2, 6, 2}, PositionCase{3, 1, 2}, PositionCase{4, 5, 5},
                                         PositionCase{5, 6, 2}, PositionCase{6, 4, 6},
                                         PositionCase{-1, 1, 6}));

// Expected state after the reset. The functions are those of buttons 1, 2 and 12, which tells a
// rule for the first two buttons from one for all of them; the color is that of button 12.
struct SwitchDefaultsCase {
    int type;
    int function1;
    int function2;
    int function12;
    int color;
    int plate;
    int buttons;
};

class SwitchDefaults : public testing::TestWithParam<SwitchDefaultsCase> {};

// Every field first gets a value that can be recognised later: MixMode, color 2, plate 1 and four
// buttons. Where a row expects one of these again, the family leaves that field alone.
TEST_P(SwitchDefaults, ComeFromTheFamily) {
    CSwitchDoc s(nullptr);
    s.m_nFunction.fill(CSwitchDoc::MixMode);
    s.m_nButtonColor.fill(2);
    s.m_nPlateColor = 1;
    s.m_nButtonCount = 4;
    s.m_nSwitchType = GetParam().type;
    s.ResetToModelDefaults(7);
    EXPECT_EQ(s.m_nFunction[0], GetParam().function1);
    EXPECT_EQ(s.m_nFunction[1], GetParam().function2);
    EXPECT_EQ(s.m_nFunction[11], GetParam().function12);
    EXPECT_EQ(s.m_nButtonColor[11], GetParam().color);
    EXPECT_EQ(s.m_nPlateColor, GetParam().plate);
    EXPECT_EQ(s.m_nButtonCount, GetParam().buttons);
}

constexpr int kOn = CSwitchDoc::OnMode;
constexpr int kOff = CSwitchDoc::OffMode;
constexpr int kMix = CSwitchDoc::MixMode;
constexpr int kToggle = CSwitchDoc::Toggle;

// Types 2, 3 and 5 set only the first two buttons, to on and off, and leave button 12 on MixMode.
// Type 5 also sets plate 0 and two buttons. Type 4 turns all the checked buttons to OnMode and
// sets plate 3. Type 6 is unknown and changes nothing.
INSTANTIATE_TEST_SUITE_P(CControlModelTest, SwitchDefaults,
                         testing::Values(SwitchDefaultsCase{0, kToggle, kToggle, kToggle, 0, 1, 4},
                                         SwitchDefaultsCase{1, kToggle, kToggle, kToggle, 5, 1, 4},
                                         SwitchDefaultsCase{2, kOn, kOff, kMix, 2, 1, 4},
                                         SwitchDefaultsCase{3, kOn, kOff, kMix, 2, 1, 4},
                                         SwitchDefaultsCase{4, kOn, kOn, kOn, 2, 3, 4},
                                         SwitchDefaultsCase{5, kOn, kOff, kMix, 2, 0, 2},
                                         SwitchDefaultsCase{6, kMix, kMix, kMix, 2, 1, 4}));

TEST(CControlModelTest, RockerButtonsAreCountedOnlyForTheXjFamily) {
    CSwitchDoc s(nullptr);
    s.m_nButtonCount = 6;
    s.m_bRocker = 1;
    EXPECT_EQ(s.GetButtonsInUse(), 6);
    s.m_nSwitchType = 1;
    // Six positions with two buttons each make twelve. The same flag had no effect before the type
    // became 1.
    EXPECT_EQ(s.GetButtonsInUse(), 12);
    s.m_nButtonCount = 12; // a file may say so: twelve is all the switch has
    EXPECT_EQ(s.GetButtonsInUse(), 12);
    // Only a flag of exactly 1 doubles. Twelve looks the same with and without doubling, so the
    // step to three buttons is what shows that a flag of 2 is ignored.
    s.m_bRocker = 2;
    EXPECT_EQ(s.GetButtonsInUse(), 12);
    s.m_nButtonCount = 3;
    EXPECT_EQ(s.GetButtonsInUse(), 3);
}

struct ListedRowsCase {
    int type;
    int buttons;
    int rocker;
    int rows;
};

class SwitchListedRows : public testing::TestWithParam<ListedRowsCase> {};

TEST_P(SwitchListedRows, ArePositionsDoubledOnlyForATypeOneRocker) {
    CSwitchDoc s(nullptr);
    s.m_nSwitchType = GetParam().type;
    s.m_nButtonCount = GetParam().buttons;
    s.m_bRocker = GetParam().rocker;
    // The rows are right without a call to UpdatePositionCount first, so the method must not lean
    // on a stored position count that may be out of date.
    EXPECT_EQ(s.GetListedRows(), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(CControlModelTest, SwitchListedRows,
                         testing::Values(ListedRowsCase{0, 5, 0, 6},   // five buttons sit on six positions
                                         ListedRowsCase{0, 3, 1, 3},   // a stale rocker flag on type 0
                                         ListedRowsCase{1, 3, 1, 6},   // a rocker of three positions
                                         ListedRowsCase{1, 3, 2, 3},   // only a flag of 1 is a rocker
                                         ListedRowsCase{1, 8, 1, 12},  // a file's count past six still ends at 12
                                         ListedRowsCase{1, 14, 0, 12}, // so does a count past the 12 buttons
                                         ListedRowsCase{2, 1, 1, 2},   // key switches always have two
                                         ListedRowsCase{5, 6, 0, 2}));

TEST(CControlModelTest, NewPhotocellCardHasTheDefaultsOfItsType) {
    CPhotoDoc p(nullptr);
    EXPECT_EQ(p.GetDefaultName(), u"LQC3");
    EXPECT_EQ(p.m_nTriggersUsed, 1);
    EXPECT_EQ(p.m_nCellType, (std::array<int, 3>{2, 2, 2}));
    // The first ten triggers start on input 0 with function 2; the last four are wired to inputs
    // of their own with function 1. Trigger 11 gets 3 + 10 - 10 = 3 and trigger 14 gets 3 + 13 -
    // 10 = 6.
    for (int t = 0; t < CPhotoDoc::kTriggers; ++t) {
        const auto k = static_cast<std::size_t>(t);
        EXPECT_EQ(p.m_nInput[k], t < 10 ? 0 : 3 + t - 10) << t;
        EXPECT_EQ(p.m_nFunction[k], t < 10 ? 2 : 1) << t;
        EXPECT_EQ(p.m_strTriggerName[k], QStringLiteral("TRIGGER %1").arg(t + 1));
    }
}

struct PhotoDefaultsCase {
    int cardType;
    int function1;  // trigger 1, which held the slider function
    int function12; // trigger 12, which held function 0
    int input2;
    int input12;
    int cell1;
    int used;
    bool locationKept;
};

class PhotoDefaults : public testing::TestWithParam<PhotoDefaultsCase> {};

// As with the switches, the fields first hold values that no default would give by chance, so each
// row shows what a card type replaces and what it keeps. The nine triggers in use are replaced for
// every type in the table.
TEST_P(PhotoDefaults, FollowTheCardType) {
    CPhotoDoc p(nullptr);
    p.m_nFunction[0] = CPhotoDoc::kSliderFunction;
    p.m_nFunction[11] = 0;
    p.m_nInput.fill(2);
    p.m_nCellType.fill(0);
    p.m_nTriggersUsed = 9;
    p.m_strLocation = QStringLiteral("Roof");
    p.m_nDelay.fill(9);
    p.m_nCardType = GetParam().cardType;
    p.ResetToModelDefaults(1);
    EXPECT_EQ(p.m_nFunction[0], GetParam().function1);
    EXPECT_EQ(p.m_nFunction[11], GetParam().function12);
    EXPECT_EQ(p.m_nInput[1], GetParam().input2);
    EXPECT_EQ(p.m_nInput[11], GetParam().input12);
    EXPECT_EQ(p.m_nCellType[0], GetParam().cell1);
    EXPECT_EQ(p.m_nCellType[2], CPhotoDoc::CellNone);
    EXPECT_EQ(p.m_nTriggersUsed, GetParam().used);
    EXPECT_EQ(p.m_strLocation.isEmpty(), !GetParam().locationKept);
    // The delays are settings of the job and not of the card type, so the 9 survives every reset.
    EXPECT_EQ(p.m_nDelay[5], 9);
}

// Types 4 and 5 put function 2 on the checked triggers, input 5 on trigger 2, and clear the
// location. Types 0 to 3 and 6 turn the slider function into 0. Type 7 is unknown: it keeps
// function 100 but still goes back to one trigger in use.
INSTANTIATE_TEST_SUITE_P(CControlModelTest, PhotoDefaults,
                         testing::Values(PhotoDefaultsCase{0, 0, 0, 2, 2, 2, 1, true},
                                         PhotoDefaultsCase{1, 0, 1, 2, 4, 3, 1, true},
                                         PhotoDefaultsCase{2, 0, 0, 2, 4, 2, 1, true},
                                         PhotoDefaultsCase{3, 0, 1, 2, 4, 2, 1, true},
                                         PhotoDefaultsCase{4, 2, 2, 5, 0, 2, 1, false},
                                         PhotoDefaultsCase{5, 2, 2, 5, 0, 2, 2, false},
                                         PhotoDefaultsCase{6, 0, 0, 2, 2, 1, 1, true},
                                         PhotoDefaultsCase{7, 100, 0, 2, 2, 2, 1, true}));

TEST(CControlModelTest, PhotocellDefaultsOnlyForATypeChange) {
    CPhotoDoc p(nullptr);
    p.m_nCardType = CPhotoDoc::CardSlider2;
    // An argument of 0 means that the type did not change, so the new slider type alone leaves the
    // constructor's single trigger in place.
    p.ResetToModelDefaults(0);
    EXPECT_EQ(p.m_nTriggersUsed, 1);
    p.ResetToModelDefaults(1);
    EXPECT_EQ(p.m_nTriggersUsed, 2);
    EXPECT_EQ(p.GetPartNumber(), u"SLIDER 2ZRN PWH");
    // Back to the three-photocell card: triggers 1 and 2 keep the slider inputs.
    p.m_nCardType = CPhotoDoc::CardLqc3;
    p.ResetToModelDefaults(1);
    EXPECT_EQ(p.m_nInput[0], 3);
    EXPECT_EQ(p.m_nInput[1], 5);
    EXPECT_EQ(p.m_nFunction[0], 2);
    EXPECT_EQ(p.m_nFunction[10], 1);
    // Triggers from the eleventh on do get their inputs back, unlike the first two. A card that
    // has been a slider is therefore not equal to a new one.
    EXPECT_EQ(p.m_nInput[10], 3);
}

TEST(CControlModelTest, TriggerTargetsAndMounting) {
    CPhotoDoc p(nullptr);
    p.m_strOnLoads[0] = QStringLiteral("LCP 1:1");
    QString text;
    // The list's type is written out because nested braces alone give the loop nothing to deduce a
    // pair from. Functions 3 to 34 name groups, with the group number being the function less 2:
    // 34 gives GROUP32. Functions 2 and 100 show the trigger's own loads.
    for (auto [function, expected] : std::initializer_list<std::pair<int, const char*>>{
             {3, "GROUP1"}, {34, "GROUP32"}, {2, "LCP 1:1"}, {100, "LCP 1:1"}}) {
        p.m_nFunction[0] = function;
        p.GetTriggerTargetText(0, text);
        EXPECT_EQ(text, QLatin1String(expected)) << function;
    }
    EXPECT_FALSE(p.IsNonStandardMount());
    p.m_strBoardLocation.clear();
    EXPECT_FALSE(p.IsNonStandardMount());
    p.m_strBoardLocation = QStringLiteral("LP-1");
    EXPECT_TRUE(p.IsNonStandardMount());
}

// This test needs a real job, because a mode that points to a group takes its name from that
// group's type.
TEST(CControlModelTest, ContactInputModesAndTargets) {
    ControlTestJob job;
    ASSERT_TRUE(job.doc.AddContactInput(5, 14));
    auto* c = job.At<CContaktDoc>(5);
    ASSERT_NE(c, nullptr);
    // Groups are counted from 0 here, so this is GROUP3. Mode 7 leads to it: the group number is
    // the mode less 4.
    job.doc.GetGroup(2)->m_nType = 4;
    c->m_strOnLoads[0] = QStringLiteral("LCP 1:1");
    c->m_strOffLoads[0] = QStringLiteral("LCP 1:2");
    struct Case {
        int mode;
        const char* name;
        const char* targets;
    };
    // Mix mode is the one that shows both load lists. Modes 5 and 36 lead to the first and last
    // group, whose untouched type reads Maintain.
    for (const Case& k : {Case{0, "On Mode", "LCP 1:1"}, Case{2, "Mix Mode", "On:LCP 1:1   Off:LCP 1:2"},
                          Case{4, "Maintain", "LCP 1:1"}, Case{5, "Maintain", "GROUP1"},
                          Case{7, "Mntry Off", "GROUP3"}, Case{36, "Maintain", "GROUP32"}}) {
        c->m_nInputMode[0] = k.mode;
        QString name;
        QString targets;
        c->GetModeName(0, name);
        c->FormatTargets(0, targets);
        EXPECT_EQ(name, QLatin1String(k.name)) << k.mode;
        EXPECT_EQ(targets, QLatin1String(k.targets)) << k.mode;
    }
    // Model 5 comes after model 6 on purpose of the check: the count stands at 6 by then, so 14
    // has to be set anew.
    for (auto [model, count] : std::initializer_list<std::pair<int, int>>{{0, 8}, {6, 6}, {5, 14}, {9, 14}}) {
        c->m_nModel = model;
        c->UpdateInputCount();
        EXPECT_EQ(c->m_nInputCount, count) << model;
    }
    EXPECT_EQ(CContaktDoc::DimensionFor(2), u"8.4\"H x 8.4\"W x 3.125\"D");
    EXPECT_EQ(CContaktDoc::DimensionFor(1), u"8\"H x 9\"W x 4\"D");
}

// The interface card's address rules: the moves it makes and the ones it refuses.
struct CardTypeCase {
    const char* name;
    int type;
    int from;
    std::vector<int> taken; // addresses that hold a switch
    // Whether SetCardType may tell the user about a refusal. It changes only the message: the
    // type, address and return value come out the same.
    bool report;
    // Doubles as the return value, the expected modified flag and whether the old address becomes
    // free.
    bool moved;
    int at;
    const char* message;
    int lowest;
    int highest;
    // Kept apart from the range: type 0 allows 1 to 127 and still has this flag set, while type 4
    // has the same range without it.
    bool limited;
};

class CardTypeMove : public testing::TestWithParam<CardTypeCase> {};

TEST_P(CardTypeMove, FollowsTheAddressRule) {
    const CardTypeCase& k = GetParam();
    ControlTestJob job;
    for (int a : k.taken)
        ASSERT_TRUE(job.doc.AddSwitch(a, 2));
    ASSERT_TRUE(job.doc.AddInterfaceCard(k.from));
    // Adding the devices is itself an edit. Clearing the flag here makes the later check speak of
    // the move alone.
    job.doc.SetModifiedFlag(false);
    auto* card = job.At<CInterfaceDoc>(k.from);
    ASSERT_NE(card, nullptr);
    // The message has to be announced before the call that raises it.
    if (k.message)
        job.prompt.Expect(QLatin1String(k.message));
    EXPECT_EQ(card->SetCardType(k.type, k.report, false), k.moved);
    // The new type is kept even when the move is refused, so a card can end up outside the range
    // its type demands.
    EXPECT_EQ(card->m_nCardType, k.type);
    // The very same object must sit at the new address; other code may hold a pointer to it.
    EXPECT_EQ(job.doc.GetItem(k.at), card);
    EXPECT_EQ(card->m_nFirstAddress, k.at);
    EXPECT_EQ(job.doc.IsModified(), k.moved);
    EXPECT_EQ(job.doc.IsAddressFree(k.at), false);
    EXPECT_EQ(job.doc.IsAddressFree(k.from), k.moved);
    EXPECT_EQ(card->m_nLowestAddress, k.lowest);
    EXPECT_EQ(card->m_nHighestAddress, k.highest);
    EXPECT_EQ(card->m_bAddressLimited, k.limited);
}

const char* const kTopMessage = "Kato-PC cards must use address 120 to 126";
// Fills the range 120 to 126 completely, so no address is left for the card.
const std::vector<int> kTopTaken = {120, 121, 122, 123, 124, 125, 126};

// Types 7 and 13 take the first free address from 120 up: with 120 and 121 taken, 122. Types with
// one fixed address can displace a switch: one at 126 does not stop the card while 127 is free,
// but switches at both do. A card already inside its range stays, and staying counts as not moved.
// Type 4 leaves the top addresses, going from 123 to 1, but stays at 60.
INSTANTIATE_TEST_SUITE_P(
    CControlModelTest, CardTypeMove,
    testing::Values(
        CardTypeCase{"ethernetToFirstTop", 7, 5, {}, true, true, 120, nullptr, 120, 126, true},
        CardTypeCase{"ethernetPastTaken", 7, 5, {120, 121}, true, true, 122, nullptr, 120, 126, true},
        CardTypeCase{"ethernetTopFull", 7, 5, kTopTaken, true, false, 5, kTopMessage, 120, 126, true},
        CardTypeCase{"ethernetTopFullQuiet", 7, 5, kTopTaken, false, false, 5, nullptr, 120, 126, true},
        CardTypeCase{"ethernetAlreadyTop", 13, 124, {}, true, false, 124, nullptr, 120, 126, true},
        CardTypeCase{"bacnetTo126", 2, 5, {}, true, true, 126, nullptr, 126, 126, true},
        CardTypeCase{"bacnetAlready126", 2, 126, {}, true, false, 126, nullptr, 126, 126, true},
        CardTypeCase{"modbusTo124", 10, 5, {}, true, true, 124, nullptr, 124, 124, true},
        CardTypeCase{"n2PushesTheSwitchUp", 1, 5, {126}, true, true, 126, nullptr, 126, 126, true},
        CardTypeCase{"n2NoRoom",
                     1,
                     5,
                     {126, 127},
                     true,
                     false,
                     5,
                     "INTERFACE_KATO_BA_N2 card must use address 126",
                     126,
                     126,
                     true},
        CardTypeCase{"bacnetNoRoom",
                     2,
                     5,
                     {126, 127},
                     true,
                     false,
                     5,
                     "Metasys or BacNet card must use address 126",
                     126,
                     126,
                     true},
        CardTypeCase{"modbusNoRoom",
                     11,
                     5,
                     {124, 125, 126, 127},
                     true,
                     false,
                     5,
                     "ModBus card must use address 124",
                     124,
                     124,
                     true},
        // Without a report a refused move still answers that the card did not move.
        CardTypeCase{
            "modbusNoRoomQuiet", 3, 5, {124, 125, 126, 127}, false, false, 5, nullptr, 124, 124, true},
        CardTypeCase{"grafikOffTheTop", 4, 123, {}, true, true, 1, nullptr, 1, 127, false},
        CardTypeCase{"grafikStays", 4, 60, {}, true, false, 60, nullptr, 1, 127, false},
        CardTypeCase{"undecidedKeepsTheRule", 0, 5, {}, true, false, 5, nullptr, 1, 127, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CControlModelTest, CardTypeWithRangeOnlySetsTheRuleAndStays) {
    ControlTestJob job;
    ASSERT_TRUE(job.doc.AddInterfaceCard(5));
    auto* card = job.At<CInterfaceDoc>(5);
    job.doc.SetModifiedFlag(false);
    // The last argument asks for the rule only. The card then stays at 5 although its type allows
    // just 124, and the job is not marked as changed. Loading a file leaves a card in the same
    // state.
    EXPECT_FALSE(card->SetCardType(11, true, true));
    EXPECT_EQ(card->m_nFirstAddress, 5);
    EXPECT_EQ(card->m_nLowestAddress, 124);
    EXPECT_FALSE(job.doc.IsModified());
}

// Models without a rule of their own take their part number from the option file.
TEST(CControlModelTest, ContactInputPartNumberFromTheOptionFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("options.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The number after the equals sign is the model; the text between the comma and that sign is
    // the part number. The code in front, such as C8, does not appear in the result.
    file.write("CONTAKT_TYPE=COMBO\r\nC8,TK5100 CONTAKT 8 (old)=0\r\nSS,TK5100 SCENE STATION=4\r\n");
    file.close();
    ASSERT_TRUE(theOptionLists.ReadFile(file.fileName()));
    CContaktDoc c(nullptr);
    for (auto [model, expected] : std::initializer_list<std::pair<int, const char*>>{
             {0, "TK5100 CONTAKT 8 (old)"}, {4, "TK5100 SCENE STATION"}, {9, ""}}) {
        c.m_nModel = model;
        EXPECT_EQ(c.GetPartNumber(), QLatin1String(expected)) << model;
    }
    // The lists are global, so they are emptied again to keep these options out of the tests that
    // run later in the same process.
    theOptionLists.Clear();
}

} // namespace
