/*
 * Exports the button engravings of switches as numbered DXF sheets and checks them, mostly by
 * reading each sheet back as an ordered list of entity strings. The fixture loads an ENGRAVE
 * section into the global theOptionLists and gives the document a host that answers the file
 * question with plates.dxf in a temporary folder. A test then adds switches and calls
 * ExportEngravingDxf, which leaves plates_1.dxf, plates_2.dxf and so on. Outline and Text build
 * the expected strings, so a change in entity order or rounding shows up as a failure.
 */
#include "output/CEngravingSheets.h"
#include "CScriptedPrompt.h"
#include "DxfTestDevice.h"
#include "DxfTestSupport.h"
#include "devices/switch/CSwitchDoc.h"
#include "document/CBolvarDoc.h"
#include "document/COptionLists.h"
#include "output/CDxfFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QByteArray kEngraveSection = "PLATES=ENGRAVE\n"
                                   "BUTTONW=1000\nBUTTONH=800\nTEXTH=120\nLINEGAPY=60\nSCALEX=850\n"
                                   "FONT=ROMANS\nLINESEP=;\nCOL=500\nCOL=1700\nCOL=2900\nROW=600\nROW=1600\n";

class CEngravingSheetsTest : public testing::Test {
protected:
    CEngravingSheetsTest() : m_doc(m_prompt) {
        m_doc.SetHost(&m_host);
        m_host.strAnswer = m_dir.filePath(QStringLiteral("plates.dxf"));
        SetEngraving(kEngraveSection);
    }
    // The option lists are global, so the section must not stay behind for the next test.
    ~CEngravingSheetsTest() override { theOptionLists.Clear(); }

    // Clearing first lets a test replace the section set by the constructor; an empty section
    // leaves no engraving places at all.
    static void SetEngraving(const QByteArray& section) {
        theOptionLists.Clear();
        theOptionLists.Parse(section);
    }

    CSwitchDoc* AddSwitch(int address, QList<QPair<QString, QString>> engravings) {
        auto device = std::make_unique<CSwitchDoc>(&m_doc);
        device->m_nType = 3;
        device->m_nButtonCount = int(engravings.size());
        for (int b = 0; b < int(engravings.size()); ++b) {
            device->m_strEngraving1[std::size_t(b)] = engravings[b].first;
            device->m_strEngraving2[std::size_t(b)] = engravings[b].second;
        }
        CSwitchDoc* raw = device.get();
        m_doc.EnterItem(address, std::move(device));
        return raw;
    }

    QString Sheet(int n) const { return m_dir.filePath(QStringLiteral("plates_%1.dxf").arg(n)); }

    QStringList Entities(int n) {
        const SEzdxfReport report = ReadWithEzdxf(Sheet(n));
        // EXPECT is used because the ASSERT macros need a function returning void.
        EXPECT_TRUE(report.bRead) << report.strFailure.toStdString();
        EXPECT_TRUE(report.errors.isEmpty()) << report.errors.join(u'\n').toStdString();
        return report.entities;
    }

    QTemporaryDir m_dir;
    // Stands before m_doc because the document takes it in its constructor. Members are destroyed
    // in reverse, so the prompt and the host both outlive the document.
    CScriptedPrompt m_prompt;
    CDxfTestHost m_host;
    CBolvarDoc m_doc;
};

// Takes corners in hundredths and goes round from (x1, y1) back to it. The direction and the
// starting corner count, since the lists are compared in order.
QStringList Outline(int x1, int y1, int x2, int y2) {
    const auto p = [](int x, int y) { return QStringLiteral("%1,%2").arg(x).arg(y); };
    return {QStringLiteral("LINE 0 %1 %2").arg(p(x1, y1), p(x2, y1)),
            QStringLiteral("LINE 0 %1 %2").arg(p(x2, y1), p(x2, y2)),
            QStringLiteral("LINE 0 %1 %2").arg(p(x2, y2), p(x1, y2)),
            QStringLiteral("LINE 0 %1 %2").arg(p(x1, y2), p(x1, y1))};
}

// A text line centred at (x, centre) in thousandths, as the reader reports it in hundredths.
QString Text(int x, int centre, const char* text) {
    // The first point is 500 left of the centre and 120 above it. For x 1700 and centre 510 this
    // gives "120,63" and then "170,51".
    return QStringLiteral("TEXT 1 %1,%2 h12 j1/2 at %3,%4 s=ROMANS f=0.8500 %5")
        .arg((x - 500) / 10)
        .arg((centre + 120) / 10)
        .arg(x / 10)
        .arg(centre / 10)
        .arg(QString::fromUtf8(text));
}

TEST_F(CEngravingSheetsTest, SheetsFillTheGridAndRunOnAcrossSwitches) {
    // Seven buttons meet six places, so the last one goes to a second sheet. LINESEP splits
    // "ABC;DEF" into two lines, which with "ALL" makes three at 1420, 1600 and 1780, the lowest
    // written first. A trailing separator, as in "ABC;", adds no line and stays in the text.
    AddSwitch(3, {{"ON", ""}, {"OFF", "ABC"}, {"", "unseen"}, {"ALL", "ABC;DEF"}});
    AddSwitch(7, {{"A", "ABC;"}, {"B", ""}, {"C", ""}});
    m_doc.ExportEngravingDxf();
    EXPECT_EQ(m_host.proposed, QStringList{QString()});
    const QStringList marker = Outline(0, 0, 1, 1);
    const QStringList first = Entities(1);
    const QStringList expected =
        marker + Outline(0, 20, 100, 100) + QStringList{Text(500, 600, "ON")} + Outline(120, 20, 220, 100) +
        QStringList{Text(1700, 510, "ABC"), Text(1700, 690, "OFF")} +
        // The third button has no line 1: its place stays empty.
        Outline(0, 120, 100, 200) +
        QStringList{Text(500, 1420, "DEF"), Text(500, 1600, "ABC"), Text(500, 1780, "ALL")} +
        Outline(120, 120, 220, 200) + QStringList{Text(1700, 1510, "ABC;"), Text(1700, 1690, "A")} +
        Outline(240, 120, 340, 200) + QStringList{Text(2900, 1600, "B")};
    EXPECT_EQ(first, expected);
    EXPECT_EQ(Entities(2), marker + Outline(0, 20, 100, 100) + QStringList{Text(500, 600, "C")});
    EXPECT_FALSE(QFile::exists(Sheet(3)));
}

TEST_F(CEngravingSheetsTest, EverySheetNumbersFromC2AndHasTheFixedHeadAndTail) {
    // Seven buttons leave one for the second sheet: four marker lines, four outline lines and one
    // text. Nine handles from C2 end at C2 + 8, which shows that numbering restarts on each sheet.
    AddSwitch(3, QList<QPair<QString, QString>>(7, {QStringLiteral("ON"), QString()}));
    m_doc.ExportEngravingDxf();
    QFile sheet(Sheet(2));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    const QByteArray data = sheet.readAll();
    EXPECT_TRUE(data.startsWith(
        "0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$EXTMIN\r\n10\r\n-0.000000\r\n20\r\n0.772333\r\n"
        "9\r\n$EXTMAX\r\n10\r\n7.314916\r\n20\r\n5.000000\r\n9\r\n$TEXTSIZE\r\n40\r\n0.075\r\n"
        "9\r\n$TEXTSTYLE\r\n7\r\nGOTHIC\r\n0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nTABLES\r\n"
        "0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n5\r\nC2\r\n"));
    EXPECT_TRUE(data.endsWith("\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n"));
    EXPECT_EQ(HighestHandle(data), 0xC2u + 4 + 4);
}

TEST_F(CEngravingSheetsTest, WithoutAnEngraveSectionEachButtonHasASheetAtTheOrigin) {
    // With no places configured, each button takes a sheet of its own and all sizes and positions
    // fall to zero.
    SetEngraving({});
    AddSwitch(3, {{"ON", ""}, {"OFF", ""}});
    m_doc.ExportEngravingDxf();
    const QStringList zero = Outline(0, 0, 0, 0);
    EXPECT_EQ(Entities(1),
              Outline(0, 0, 1, 1) + zero + QStringList{"TEXT 1 0,0 h0 j1/2 at 0,0 s= f=0.0000 ON"});
    EXPECT_EQ(Entities(2).size(), 9);
}

TEST_F(CEngravingSheetsTest, OnlyTheButtonsOfTheCountAreEngraved) {
    CSwitchDoc* device = AddSwitch(3, QList<QPair<QString, QString>>(12, {QStringLiteral("ON"), QString()}));
    device->m_nButtonCount = 2;
    // A rocker plate of the second family shows two positions a button; the engraving is
    // per button.
    device->m_nSwitchType = 1;
    device->m_bRocker = 1;
    ASSERT_EQ(device->GetButtonsInUse(), 4);
    m_doc.ExportEngravingDxf();
    // Four marker lines, then four outline lines and one text for each of the two buttons,
    // although twelve engravings are stored and GetButtonsInUse gives 4.
    EXPECT_EQ(Entities(1).size(), 4 + 2 * 5);
    EXPECT_FALSE(QFile::exists(Sheet(2)));
}

TEST_F(CEngravingSheetsTest, NoButtonsWriteNoSheet) {
    AddSwitch(3, {});
    m_doc.ExportEngravingDxf();
    // The file name is still asked for once, even though nothing is written afterwards.
    EXPECT_EQ(m_host.proposed.size(), 1);
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
}

TEST_F(CEngravingSheetsTest, ASheetThatCannotBeWrittenEndsTheCommand) {
    AddSwitch(3, QList<QPair<QString, QString>>(12, {QStringLiteral("ON"), QString()}));
    // A directory holding the name of the second sheet makes opening that file fail, while the
    // first sheet of six buttons is already complete and stays on disk.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("plates_2.dxf")));
    m_prompt.Expect(QStringLiteral("Error writing file."));
    m_doc.ExportEngravingDxf();
    EXPECT_EQ(Entities(1).size(), 4 + 6 * 5);
    EXPECT_FALSE(QFile::exists(Sheet(3)));
}

// A dot in a folder name does not count, and a name without an extension gets "dxf". The case of a
// given extension is kept.
TEST(CEngravingSheetNames, BaseEndsAtTheLastDotOfTheFileName) {
    const struct {
        const char* chosen;
        const char* base;
        const char* extension;
    } cases[] = {{"/jobs/plates.dxf", "/jobs/plates", "dxf"},
                 {"/jobs/plates.v2.DXF", "/jobs/plates.v2", "DXF"},
                 {"/jobs/rev.2/plates", "/jobs/rev.2/plates", "dxf"}};
    for (const auto& c : cases) {
        QString base;
        QString extension;
        CEngravingSheets::SplitSheetName(QString::fromUtf8(c.chosen), base, extension);
        EXPECT_EQ(base, QString::fromUtf8(c.base));
        EXPECT_EQ(extension, QString::fromUtf8(c.extension));
    }
}

} // namespace
