#include "devices/interface/CInterfaceDoc.h"
#include "document/COptionLists.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using IdTexts = std::vector<std::pair<int, QString>>;

// The option file the build puts beside this test, as beside the program.
const COptionLists& Shipped() {
    static const COptionLists lists = [] {
        COptionLists read;
        EXPECT_TRUE(read.ReadFile(COptionLists::ProgramFilePath()));
        return read;
    }();
    return lists;
}

IdTexts TextsOf(const COptionLists& lists, const QString& name) {
    IdTexts items;
    if (const QList<COptionItem>* list = lists.GetList(name)) {
        for (const COptionItem& item : *list)
            items.emplace_back(item.id, item.text);
    }
    return items;
}

std::vector<int> IdsOf(const QString& name) {
    std::vector<int> ids;
    for (const auto& [id, text] : TextsOf(Shipped(), name))
        ids.push_back(id);
    return ids;
}

// Every list a form, schedule or drawing asks for is there, with distinct ids and texts.
class ShippedListTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedListTest, IsFilled) {
    const QString name = QString::fromLatin1(GetParam());
    const QList<COptionItem>* list = Shipped().GetList(name);
    ASSERT_NE(list, nullptr) << GetParam();
    ASSERT_FALSE(list->isEmpty());
    std::set<int> ids;
    for (const COptionItem& item : *list) {
        EXPECT_TRUE(ids.insert(item.id).second) << GetParam() << " repeats id " << item.id;
        EXPECT_FALSE(item.text.isEmpty()) << GetParam() << " id " << item.id;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryListAskedFor, ShippedListTest,
    ::testing::Values("RELAY_TYPE_NC", "RELAY_TYPE_NO", "RELAY_TYPE_NC_NODPOLES", "RELAY_TYPE_NO_NODPOLES",
                      "RELAY_PANELMOUNTING_NEMA1", "RELAY_PANELMOUNTING_NEMAX", "1P_REMOTE_BREAKER_AMPS",
                      "2P_REMOTE_BREAKER_AMPS", "3P_REMOTE_BREAKER_AMPS", "1P_BRANCH_BREAKER_AMPS",
                      "2P_BRANCH_BREAKER_AMPS", "3P_BRANCH_BREAKER_AMPS", "REMOTE_BREAKERS_POLES",
                      "BRANCH_BREAKERS_POLES", "DIMMER_INPUT", "CONTAKT_TYPE", "CONTAKT_POWERSUPPLY",
                      "INTERFACE_TYPE", "LQC_TYPE", "UQLI_TYPE", "PHOTOCELL_TYPE", "PHOTOCELL_SWITCH_TYPE",
                      "SLIDER_SWITCH_TYPE", "SWITCH_PLATE_COLOR_SLIDER", "SWITCH_TYPE", "SWITCH_PLATE_COLOR",
                      "SWITCH_PLATE_COLOR_GP", "SWITCH_PLATE_COLOR_MR", "SWITCH_PLATE_COLOR_RK",
                      "SWITCH_BTN_COLOR", "SWITCH_BTN_COLOR_XJ"));

TEST(ShippedOptionFileTest, HoldsEveryHelpText) {
    for (const char* name : {"LQC3_HELP", "SLIDER_HELP_1", "SLIDER_HELP_2", "IMEX_UP_HELP", "IMEX_DN_HELP"}) {
        QString text;
        Shipped().GetText(QString::fromLatin1(name), text);
        EXPECT_FALSE(text.isEmpty()) << name;
    }
}

// A file read to its end brings no built-in list, so the file holds the built-in relay
// types itself; panels without two-pole relays lose exactly their two-pole types.
TEST(ShippedOptionFileTest, RelayTypesAreTheBuiltInOnes) {
    COptionLists builtIn;
    builtIn.AddBuiltInLists();
    for (const QString& name : {u"RELAY_TYPE_NC"_s, u"RELAY_TYPE_NO"_s}) {
        const IdTexts types = TextsOf(builtIn, name);
        EXPECT_EQ(TextsOf(Shipped(), name), types) << name.toStdString();
        IdTexts singlePole;
        for (const auto& type : types) {
            if (type.first != 6 && type.first != 7)
                singlePole.push_back(type);
        }
        EXPECT_EQ(TextsOf(Shipped(), name + u"_NODPOLES"_s), singlePole) << name.toStdString();
    }
}

// A panel stores its mounting as a position in the list: 0 flush, 1 surface.
TEST(ShippedOptionFileTest, MountingsStandByPosition) {
    const IdTexts mountings{{0, u"Flush"_s}, {1, u"Surface"_s}};
    EXPECT_EQ(TextsOf(Shipped(), u"RELAY_PANELMOUNTING_NEMA1"_s), mountings);
    EXPECT_EQ(TextsOf(Shipped(), u"RELAY_PANELMOUNTING_NEMAX"_s), mountings);
}

// Every rating a stored breaker may hold is offered for every pole count, remote or not.
TEST(ShippedOptionFileTest, BreakerListsOfferEveryRating) {
    const std::vector<int> amps{0, 15, 20, 25, 30, 40, 45, 50, 55, 60, 70, 80, 90, 95, 100};
    for (const QString& kind : {u"REMOTE"_s, u"BRANCH"_s}) {
        for (int poles = 1; poles <= 3; ++poles) {
            const QString name = u"%1P_%2_BREAKER_AMPS"_s.arg(poles).arg(kind);
            EXPECT_EQ(IdsOf(name), amps) << name.toStdString();
            EXPECT_EQ(Shipped().GetListText(name, 0), u"Spc");
            EXPECT_EQ(Shipped().GetListText(name, 30), u"30");
        }
        EXPECT_EQ(IdsOf(kind + u"_BREAKERS_POLES"_s), (std::vector<int>{1, 2, 3}));
    }
}

TEST(ShippedOptionFileTest, CardTypesCarryTheirNames) {
    EXPECT_EQ(IdsOf(u"INTERFACE_TYPE"_s).size(), static_cast<std::size_t>(CInterfaceDoc::kCardTypes));
    for (int type = 0; type < CInterfaceDoc::kCardTypes; ++type)
        EXPECT_EQ(Shipped().GetListText(u"INTERFACE_TYPE"_s, type), CInterfaceDoc::GetTypeName(type));
    EXPECT_EQ(IdsOf(u"PHOTOCELL_TYPE"_s), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // Dimmer inputs: none, and the three kinds the schedule counts.
    EXPECT_EQ(IdsOf(u"DIMMER_INPUT"_s), (std::vector<int>{-1, 0, 4, 5}));
}

// The slider plate colour is stored as a position and shown by id: the two agree.
TEST(ShippedOptionFileTest, SliderPlateIdsRunByPosition) {
    const std::vector<int> ids = IdsOf(u"SWITCH_PLATE_COLOR_SLIDER"_s);
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(ids[i], static_cast<int>(i));
}

// Five columns by twelve rows of buttons, each text of three lines inside its outline, on
// a letter page (8.5 by 11 inches).
TEST(ShippedOptionFileTest, EngravingSheetFitsALetterPage) {
    const CEngraveParams& e = Shipped().Engrave();
    ASSERT_GT(e.nColCount, 0);
    ASSERT_GT(e.nRowCount, 0);
    ASSERT_GT(e.nTextH, 0);
    EXPECT_GT(e.nScaleX, 0);
    EXPECT_FALSE(e.strFont.isEmpty());
    EXPECT_FALSE(e.strLineSep.isEmpty());
    EXPECT_LE(3 * e.nTextH + 2 * e.nLineGapY, e.nButtonH);
    for (int c = 0; c < e.nColCount; ++c) {
        EXPECT_GE(e.anCol[static_cast<std::size_t>(c)] - e.nButtonW / 2, 0);
        EXPECT_LE(e.anCol[static_cast<std::size_t>(c)] + e.nButtonW / 2, 8500);
        if (c > 0) {
            EXPECT_GE(e.anCol[static_cast<std::size_t>(c)] - e.anCol[static_cast<std::size_t>(c - 1)], e.nButtonW);
        }
    }
    for (int r = 0; r < e.nRowCount; ++r) {
        EXPECT_GE(e.anRow[static_cast<std::size_t>(r)] - e.nButtonH / 2, 0);
        EXPECT_LE(e.anRow[static_cast<std::size_t>(r)] + e.nButtonH / 2, 11000);
        if (r > 0) {
            EXPECT_GE(e.anRow[static_cast<std::size_t>(r - 1)] - e.anRow[static_cast<std::size_t>(r)], e.nButtonH);
        }
    }
}

} // namespace
