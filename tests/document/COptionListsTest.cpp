/*
 * Checks the reader of the option file, which fills named lists, help texts and engraving
 * parameters. Some tests parse lines given in memory, others read the shared data file or one
 * written to a temporary folder, and then they look values up by name and id. A file read to its
 * end is taken as it is; one that is missing, unreadable or broken makes Load bring in the
 * built-in relay lists. ReadFile reports such a failure, while Load still succeeds.
 */
#include "document/COptionLists.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A comparable copy of a list entry. The defaulted operator lets whole vectors be compared at
// once, which checks order, ids and both texts together.
struct Item {
    int id;
    QString text;
    QString text2;
    bool operator==(const Item&) const = default;
};

// A missing list and an empty one both give an empty vector. Tests that depend on the difference
// ask GetList for a null pointer instead.
std::vector<Item> ItemsOf(const COptionLists& lists, const QString& name) {
    std::vector<Item> items;
    if (const QList<COptionItem>* list = lists.GetList(name)) {
        for (const COptionItem& item : *list)
            items.push_back({item.id, item.text, item.text2});
    }
    return items;
}

// GoogleTest finds this function through the argument's namespace, so it must stay in the same one
// as Item. Without it a failed comparison would show raw bytes.
void PrintTo(const Item& item, std::ostream* os) {
    *os << item.id << " \"" << item.text.toStdString() << "\" \"" << item.text2.toStdString() << '"';
}

// The option file of tests/data: several COMBO lists, a TEXT section and two ENGRAVE sections.
class COptionListsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests below can rely
        // on a file that was read to its end.
        ASSERT_TRUE(lists.ReadFile(QStringLiteral(BOLVAR_TEST_DATA "/option-lists.txt")));
    }
    COptionLists lists;
};

TEST_F(COptionListsFileTest, ListsKeepTheFileOrder) {
    EXPECT_EQ(ItemsOf(lists, u"SWITCH_TYPE"_s),
              (std::vector<Item>{{1, u"1 Button"_s, u"Single \u2013 gang"_s},
                                 {2, u"Keypad, 4 rows"_s, u"Keypad"_s},
                                 {5, u"Old"_s, u"Retired"_s}}));
    // A later section of the same name replaces the earlier one.
    EXPECT_EQ(ItemsOf(lists, u"DIMMER_INPUT"_s),
              (std::vector<Item>{{1, u"0-10V"_s, u"Low voltage"_s}, {2, u"Forward"_s, u"Phase control"_s}}));
    // The head of an unknown kind is passed over and the next line is a head again.
    EXPECT_EQ(lists.GetList(u"NOTES"_s), nullptr);
    EXPECT_EQ(lists.GetListText(u"SWITCH_PLATE_COLOR"_s, 1), u"IV");
    // The last list needs no empty line behind it.
    EXPECT_EQ(lists.GetListText2(u"SWITCH_BTN_COLOR"_s, 3), u"Black");
    // A file read to its end brings no built-in lists.
    EXPECT_EQ(lists.GetList(u"RELAY_TYPE_NO"_s), nullptr);
}

TEST_F(COptionListsFileTest, LookupsOfMissingNamesAndIds) {
    // The list holds the ids 1, 2 and 5, so 3 falls into a gap and yields an empty text. List
    // names are matched with their case.
    EXPECT_EQ(lists.GetListText(u"SWITCH_TYPE"_s, 3), QString());
    EXPECT_EQ(lists.GetListText2(u"SWITCH_TYPE"_s, 3), QString());
    EXPECT_EQ(lists.GetListText(u"switch_type"_s, 1), QString());
    QString text = u"kept"_s;
    // For an unknown name GetText leaves the caller's string alone, so a default can be placed in
    // it beforehand.
    lists.GetText(u"SLIDER_HELP_1"_s, text);
    EXPECT_EQ(text, u"kept");
}

TEST_F(COptionListsFileTest, TextSectionKeepsItsLastLine) {
    QString text;
    lists.GetText(u"LQC3_HELP"_s, text);
    EXPECT_EQ(text, u"Press the button once.");
}

TEST_F(COptionListsFileTest, EngraveParameters) {
    const CEngraveParams& e = lists.Engrave();
    EXPECT_EQ(e.nScaleX, 1250);
    EXPECT_EQ(e.nTextH, 180);
    EXPECT_EQ(e.nLineGapY, 40);
    EXPECT_EQ(e.nLineGapX, -30);
    EXPECT_EQ(e.nButtonW, 1000);
    EXPECT_EQ(e.nButtonH, 0); // the key without '=' came last
    // Ten letters seven times make 70 characters, of which the first 63 are kept.
    EXPECT_EQ(e.strFont, QString(u"ABCDEFGHIJ"_s.repeated(7)).left(63));
    // "LINESEP = |" is another key: the blanks belong to it.
    EXPECT_EQ(e.strLineSep, u"<->|<->|");
    // The repeated section starts the columns and rows afresh; values it does not reach stay.
    EXPECT_EQ(e.nColCount, 1);
    EXPECT_EQ(e.nRowCount, 1);
    EXPECT_EQ(e.anCol[0], 101);
    EXPECT_EQ(e.anCol[1], 20);
    EXPECT_EQ(e.anCol[15], 160);
    EXPECT_EQ(e.anRow[0], 201);
    EXPECT_EQ(e.anRow[2], 7);
}

TEST(COptionListsTest, SixteenColumnsAtMost) {
    QByteArray file = "B=ENGRAVE\n";
    // The 17th value must be dropped without failing the parse and without replacing the 16th,
    // which is why the last entry is checked as well.
    for (int k = 1; k <= 17; ++k)
        file += "COL=" + QByteArray::number(k) + '\n';
    COptionLists lists;
    ASSERT_TRUE(lists.Parse(file));
    EXPECT_EQ(lists.Engrave().nColCount, 16);
    EXPECT_EQ(lists.Engrave().anCol[15], 16);
}

// One item line under the head DEMO=COMBO.
struct ItemLineCase {
    const char* line;
    bool stored;
    Item item;
};

void PrintTo(const ItemLineCase& c, std::ostream* os) {
    for (const char* p = c.line; *p; ++p) {
        // The cast comes first because char may be signed, and then a byte such as 0xA0 would be
        // negative and pass for ASCII. Such bytes are printed in hexadecimal to keep the test
        // output readable.
        const auto b = static_cast<unsigned char>(*p);
        if (b < 0x80)
            *os << *p;
        else
            *os << "\\x" << std::hex << int(b) << std::dec;
    }
}

class COptionListsItemLineTest : public ::testing::TestWithParam<ItemLineCase> {};

TEST_P(COptionListsItemLineTest, Splits) {
    const ItemLineCase& c = GetParam();
    COptionLists lists;
    ASSERT_TRUE(lists.Parse(QByteArray("DEMO=COMBO\r\n") + c.line + "\r\n\r\n"));
    const std::vector<Item> expected = c.stored ? std::vector<Item>{c.item} : std::vector<Item>{};
    EXPECT_EQ(ItemsOf(lists, u"DEMO"_s), expected);
}

// The first comma divides the line: the part before it is the second text and the part behind it
// the first, so "A,B,C=5" gives "B,C" and "A". The id follows the first equals sign and ends where
// the digits do, so "7=8" gives 7; a missing or non-numeric id gives 0. Commas and blanks at the
// start are dropped, and a line of nothing but commas is skipped without stopping the parse.
INSTANTIATE_TEST_SUITE_P(
    Lines, COptionListsItemLineTest,
    ::testing::Values(
        ItemLineCase{"Solid state,SS/NC=1", true, {1, u"SS/NC"_s, u"Solid state"_s}},
        ItemLineCase{"A,B,C=5", true, {5, u"B,C"_s, u"A"_s}}, ItemLineCase{"A,B", true, {0, u"B"_s, u"A"_s}},
        ItemLineCase{"A,B=x", true, {0, u"B"_s, u"A"_s}}, ItemLineCase{"A,B=7=8", true, {7, u"B"_s, u"A"_s}},
        ItemLineCase{",,, A , B = -7", true, {-7, u"B"_s, u"A"_s}},
        // A no-break space is text, not white space.
        ItemLineCase{"A,B\xA0=3", true, {3, u"B\u00A0"_s, u"A"_s}}, ItemLineCase{",,,", false, {}}));

TEST(COptionListsTest, KindIgnoresCaseButNamesDoNot) {
    COptionLists lists;
    // The two spellings of the name must remain separate lists, although "combo" and "COMBO" are
    // the same kind. The head without a name must not create a list.
    ASSERT_TRUE(lists.Parse("RELAY_TYPE_NC=combo\nA,Upper=1\n\nrelay_type_nc=COMBO\nB,Lower=1\n\n"
                            "=COMBO\nC,Unnamed=1\n"));
    EXPECT_EQ(lists.GetListText(u"RELAY_TYPE_NC"_s, 1), u"Upper");
    EXPECT_EQ(lists.GetListText(u"relay_type_nc"_s, 1), u"Lower");
    EXPECT_EQ(lists.GetList(QString()), nullptr);
}

class COptionListsLoadTest : public ::testing::Test {
protected:
    // The file object closes when the function returns, which flushes the content before a test
    // opens the path for reading.
    QString Write(const QByteArray& content) {
        const QString path = dir.filePath(QString::fromLatin1(COptionLists::kFileName));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    // Compares both relay lists in full, order included. The ids run on from 0 and then jump to
    // 128, so an id cannot serve as a position in the list. Built-in entries have no second text.
    static void ExpectBuiltInLists(const COptionLists& lists) {
        auto texts = [&](const QString& name) {
            std::vector<std::pair<int, QString>> pairs;
            for (const Item& item : ItemsOf(lists, name)) {
                EXPECT_TRUE(item.text2.isEmpty());
                pairs.emplace_back(item.id, item.text);
            }
            return pairs;
        };
        EXPECT_EQ(texts(u"RELAY_TYPE_NC"_s), (std::vector<std::pair<int, QString>>{
                                                 {0, u"NC"_s},
                                                 {1, u"SS/NC"_s},
                                                 {2, u"@Z/NC"_s},
                                                 {3, u"SCR/NC"_s},
                                                 {4, u"SPDT"_s},
                                                 {5, u"Space"_s},
                                                 {6, u"DPNC"_s},
                                                 {7, u"DPNO"_s},
                                                 {8, u"NOL"_s},
                                                 {9, u"SPDTC"_s},
                                                 {128, u"Reed"_s},
                                             }));
        EXPECT_EQ(texts(u"RELAY_TYPE_NO"_s), (std::vector<std::pair<int, QString>>{
                                                 {0, u"NO"_s},
                                                 {1, u"SS/NO"_s},
                                                 {2, u"@Z/NO"_s},
                                                 {3, u"SCR/NO"_s},
                                                 {4, u"DT"_s},
                                                 {5, u"Space"_s},
                                                 {6, u"DP"_s},
                                                 {128, u"Reed"_s},
                                             }));
    }
    QTemporaryDir dir;
    COptionLists lists;
};

TEST_F(COptionListsLoadTest, MissingFileBringsTheBuiltInLists) {
    ASSERT_TRUE(lists.ReadFile(QStringLiteral(BOLVAR_TEST_DATA "/option-lists.txt")));
    const QString missing = dir.filePath(u"none.txt"_s);
    // The object was filled just before, so the zero scale and the empty font show that a failed
    // read clears the old values instead of leaving them.
    EXPECT_FALSE(lists.ReadFile(missing));
    EXPECT_EQ(lists.Engrave().nScaleX, 0);
    EXPECT_TRUE(lists.Engrave().strFont.isEmpty());

    COptionLists fresh;
    // Load returns true although the file does not exist, because the built-in lists stand in for
    // it. Other lists, such as SWITCH_TYPE, have no built-in version.
    EXPECT_TRUE(fresh.Load(missing));
    EXPECT_EQ(fresh.GetListText(u"RELAY_TYPE_NO"_s, 128), u"Reed");
    EXPECT_EQ(fresh.GetList(u"SWITCH_TYPE"_s), nullptr);
    ExpectBuiltInLists(fresh);
}

// A path that names a folder cannot be read as a file: the program still has its relay types.
TEST_F(COptionListsLoadTest, UnreadableFileBringsTheBuiltInLists) {
    EXPECT_FALSE(lists.ReadFile(dir.path()));
    EXPECT_TRUE(lists.Load(dir.path()));
    ExpectBuiltInLists(lists);
    EXPECT_EQ(lists.GetList(u"DIMMER_INPUT"_s), nullptr);
}

TEST_F(COptionListsLoadTest, ItemWithoutCommaStopsTheReading) {
    // The line "NC=0" has no comma and ends the reading inside LOST. The sections finished before
    // it, KEEP and HELP, remain; LOST is dropped together with its good first item, and AFTER is
    // not reached.
    const QString path = Write("KEEP=COMBO\nA,Kept=1\n\nRELAY_TYPE_NO=COMBO\nX,Mine=128\n\n"
                               "HELP=TEXT\nhello\n\nLOST=COMBO\nA,Lost=2\nNC=0\nAFTER=COMBO\nC,After=3\n");
    EXPECT_FALSE(lists.ReadFile(path));

    COptionLists loaded;
    EXPECT_TRUE(loaded.Load(path));
    EXPECT_EQ(loaded.GetListText(u"KEEP"_s, 1), u"Kept");
    EXPECT_EQ(loaded.GetList(u"LOST"_s), nullptr);
    EXPECT_EQ(loaded.GetList(u"AFTER"_s), nullptr);
    QString text;
    loaded.GetText(u"HELP"_s, text);
    EXPECT_EQ(text, u"hello");
    // The built-in lists replace a list of the same name read before the stop.
    ExpectBuiltInLists(loaded);
}

TEST_F(COptionListsLoadTest, FileReadToItsEndIsKeptWhole) {
    // The file names one relay list with a single item. As it was read to its end, that list is
    // not topped up from the built-in one, and the other relay list stays absent.
    const QString path = Write("RELAY_TYPE_NO=COMBO\nNormally open,NO=0\n");
    EXPECT_TRUE(lists.Load(path));
    EXPECT_EQ(ItemsOf(lists, u"RELAY_TYPE_NO"_s), (std::vector<Item>{{0, u"NO"_s, u"Normally open"_s}}));
    EXPECT_EQ(lists.GetList(u"RELAY_TYPE_NC"_s), nullptr);
}

} // namespace
