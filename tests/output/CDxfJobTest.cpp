/*
 * Builds one large job from real relay, breaker and dimmer panels and checks the whole drawing.
 * FillJob fills the document once in the fixture's constructor, and Build runs CDxfExport into
 * memory, without a file dialog. The tests read the bytes back with ezdxf to check structure,
 * extents, opening view and table heads, or compare two builds made under different locales.
 */
#include "CScriptedPrompt.h"
#include "DxfTestDevice.h"
#include "DxfTestSupport.h"
#include "devices/breaker/CBreakerDoc.h"
#include "devices/clock/CDTCDoc.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "document/CBolvarDoc.h"
#include "output/CDxfExport.h"
#include "output/CDxfFile.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>

namespace {

// A job with every kind of panel block and table on three floors, names and comments over
// several lines.
void FillJob(CBolvarDoc& doc) {
    doc.AddDTCClock(false);
    // Shared with the lambda by reference: it moves on by each item's address count, so no two
    // items overlap.
    int address = 1;
    const auto enter = [&](std::unique_ptr<CBusItemDoc> item, const char* floor) {
        item->m_strName = QStringLiteral("Panel %1\r\nEast").arg(address);
        item->m_strLocation = QStringLiteral("Electrical room %1").arg(address);
        item->m_strFloor = QString::fromUtf8(floor);
        // Read before the item is moved into the document, after which the pointer is empty.
        const int count = item->m_nAddressCount;
        doc.EnterItem(address, std::move(item));
        address += count;
    };
    for (int model = 0; model < CRelayDoc::kModelCount; ++model) {
        for (int clock = 0; clock < 3; ++clock) {
            auto relay = std::make_unique<CRelayDoc>(&doc);
            relay->m_nModel = model;
            relay->m_nClockOption = clock;
            relay->m_nRelayCount = CRelayDoc::GetModelRelayCount(model);
            relay->m_nPanelMode = model % 3;
            // The comment mixes CR LF, a lone CR and a lone LF, so that all three line ends pass
            // through the export.
            relay->m_strComments = QStringLiteral("Feed from\r\nLP-2\rspare\nlast");
            // The remainder runs through the voltage values 0 to 5.
            for (int p = 0; p < CRelayDoc::kMaxRelays; ++p)
                relay->m_anVoltage[std::size_t(p)] = p % 6;
            enter(std::move(relay), model < 4 ? "2" : "10");
        }
    }
    for (int clock = 0; clock < 3; ++clock) {
        auto breaker = std::make_unique<CBreakerDoc>(&doc);
        breaker->m_nClockOption = clock;
        // Floor "1" gets three breakers and 3 * 5 = 15 dimmers, 18 items in all.
        enter(std::move(breaker), "1");
        for (int board = 0; board < 5; ++board) {
            auto dimmer = std::make_unique<CDimmerDoc>(&doc);
            dimmer->m_nBoardType = board;
            dimmer->m_nClockOption = clock;
            dimmer->m_anVoltage = {0, 2, 4, 5, 1, 3, 0, 0};
            enter(std::move(dimmer), "1");
        }
    }
}

class CDxfJobTest : public testing::Test {
protected:
    CDxfJobTest() : m_doc(m_prompt) { FillJob(m_doc); }

    QByteArray Build() {
        CDxfFile file;
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(CDxfExport::Build(m_doc, file, QStringLiteral("CONTACT LINE")));
        return file.Data();
    }

    CScriptedPrompt m_prompt;
    CBolvarDoc m_doc;
};

TEST_F(CDxfJobTest, EveryPanelKindReadsBackWithoutAuditErrors) {
    const QByteArray drawing = Build();
    const SEzdxfReport report = ReadDrawingWithEzdxf(drawing);
    ASSERT_TRUE(report.bRead) << report.strFailure.toStdString();
    EXPECT_TRUE(report.errors.isEmpty()) << report.errors.join(u'\n').toStdString();
    EXPECT_GT(report.entities.size(), 1000);
    EXPECT_GT(HandleSeed(drawing), HighestHandle(drawing));
    // The seed stands in the head, before the entities, yet must equal the counter left after the
    // last of them.
    EXPECT_EQ(HandleSeed(drawing), quint32(m_doc.m_nDxfHandle));
    bool wellFormed = false;
    DxfPairs(drawing, &wellFormed);
    EXPECT_TRUE(wellFormed);
}

// $EXTMIN and $EXTMAX hold what is drawn, and the opening view shows all of it: centred,
// tall enough for its height and, at the viewport's proportions, its width.
TEST_F(CDxfJobTest, TheDrawingOpensOnAllOfIt) {
    const SEzdxfReport report = ReadDrawingWithEzdxf(Build());
    ASSERT_TRUE(report.bRead) << report.strFailure.toStdString();
    // The lists are indexed below, so their sizes are settled first.
    ASSERT_EQ(report.extent.size(), 4);
    ASSERT_EQ(report.drawn.size(), 4);
    ASSERT_EQ(report.view.size(), 4);
    const QList<double>& e = report.extent;
    const QList<double>& d = report.drawn;
    // One unit in the fourth decimal, the last one the file carries.
    constexpr double kRounding = 0.0001;
    EXPECT_NEAR(e[0], d[0], kRounding);
    EXPECT_NEAR(e[1], d[1], kRounding);
    EXPECT_NEAR(e[3], d[3], kRounding);
    // The notes wrap inside their width, right of every point they are drawn through.
    EXPECT_GE(e[2], d[2] - kRounding);
    const double width = e[2] - e[0];
    const double height = e[3] - e[1];
    const double centreX = report.view[0];
    const double centreY = report.view[1];
    const double viewHeight = report.view[2];
    const double aspect = report.view[3];
    EXPECT_NEAR(centreX, (e[0] + e[2]) / 2, kRounding);
    EXPECT_NEAR(centreY, (e[1] + e[3]) / 2, kRounding);
    EXPECT_GE(viewHeight, height);
    EXPECT_GE(viewHeight * aspect, width);
    // The view may exceed the needed height by a tenth at most. For a drawing 40 wide and 10 high
    // at proportions of 2, that height is max(10, 40 / 2) = 20 and the limit 22.
    EXPECT_LE(viewHeight, 1.1 * std::max(height, width / aspect));
}

// A head wider than the room between its column's lines is drawn smaller, as the reader's
// font gives every letter a cell as wide as the text is high.
TEST_F(CDxfJobTest, TableHeadsStayInsideTheirColumns) {
    const SEzdxfReport report = ReadDrawingWithEzdxf(Build());
    ASSERT_TRUE(report.bRead) << report.strFailure.toStdString();
    const struct {
        const char* head;
        const char* height;
    } kHeads[] = {{"Dimmer", " h6 "}, {"Relay", " h8 "}, {"Line Feed", " h8 "},
                  {"Breaker", " h8 "}, {"AutoSwitch", " h8 "}, {"Description", " h8 "}};
    // The spaces around the height keep " h6 " from matching " h16 ". "Dimmer" has six letters: 48
    // wide at height 8, but 36 at height 6.
    for (const auto& [head, height] : kHeads) {
        int found = 0;
        for (const QString& entity : report.entities) {
            if (entity.startsWith(QStringLiteral("TEXT")) && entity.endsWith(u' ' + QString::fromLatin1(head))) {
                ++found;
                EXPECT_TRUE(entity.contains(QString::fromLatin1(height))) << entity.toStdString();
            }
        }
        // Without a match the height check above would pass unnoticed.
        EXPECT_GT(found, 0) << head;
    }
}

// Compiles the German locale into a folder of its own when the system has none.
bool UseGermanLocale(const QTemporaryDir& folder) {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8"))
        return true;
    const QString path = folder.filePath(QStringLiteral("de_DE.UTF-8"));
    if (QProcess::execute(QStringLiteral("localedef"),
                          {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                           QStringLiteral("UTF-8"), path}) != 0)
        return false;
    // LOCPATH names the parent folder, in which the C library looks for a folder called like the
    // locale. It stays set until the caller removes it.
    qputenv("LOCPATH", folder.path().toLocal8Bit());
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

TEST_F(CDxfJobTest, ADecimalCommaLocaleGivesTheSameBytes) {
    // Both builds use the same document, so the bytes agree only if the handles start afresh in
    // each build.
    const QByteArray plain = Build();
    QTemporaryDir folder;
    ASSERT_TRUE(UseGermanLocale(folder));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QByteArray german = Build();
    // Copied into a string because the next setlocale may change what localeconv points to.
    const std::string point = std::localeconv()->decimal_point;
    // The locale is put back before the assertions, as a failing ASSERT leaves the test at once
    // and later tests would inherit the comma.
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
    qunsetenv("LOCPATH");
    // Proves that the comma was really in force during the second build.
    ASSERT_EQ(point, ",");
    EXPECT_TRUE(plain == german);
}

} // namespace
