// A job with one device of every kind, printed and drawn, then saved, reopened and printed
// again.
#include "CPdfPages.h"
#include "CScriptedPrompt.h"
#include "DxfTestSupport.h"
#include "devices/contact/CContaktDoc.h"
#include "devices/interface/CInterfaceDoc.h"
#include "devices/photocell/CPhotoDoc.h"
#include "devices/switch/CSwitchDoc.h"
#include "devices/thermostat/CTavoDoc.h"
#include "document/CBolvarDoc.h"
#include "document/COptionLists.h"
#include "output/CDxfExport.h"
#include "output/CDxfFile.h"
#include "output/CJobPrintout.h"

#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The clock prints nothing until a schedule is in use.
void FillJob(CBolvarDoc& doc) {
    // Fills the job with eight devices at fixed addresses that the tests below rely on. It returns
    // void so that ASSERT can be used, and a failure here also stops the test body, since SetUp
    // calls it.
    doc.m_astrCover[CBolvarDoc::CoverJobName] = QStringLiteral("Harbour Hall");
    ASSERT_TRUE(doc.AddDTCClock(false));
    ASSERT_TRUE(doc.AddRelayPanel(1, 8));
    ASSERT_TRUE(doc.AddSwitch(10, 4));
    ASSERT_TRUE(doc.AddContactInput(20, 8));
    ASSERT_TRUE(doc.AddPhotocell(30));
    ASSERT_TRUE(doc.AddInterfaceCard(40));
    ASSERT_TRUE(doc.AddThermostatInterface(50, 12));
    ASSERT_TRUE(doc.AddSwitch(11, 6));
    // Runs parallel to the address list in the loop below, so the two must change together.
    // Addresses 1, 10, 30 and 50 get floor 1, while 11, 20 and 40 get floor 2.
    const char* const floors[] = {"1", "1", "2", "2", "1", "2", "1"};
    int k = 0;
    for (const int a : {1, 10, 11, 20, 30, 40, 50}) {
        CBusItemDoc* item = doc.GetItem(a);
        item->m_strName = QStringLiteral("Device %1").arg(a);
        item->m_strLocation = QStringLiteral("Room %1").arg(a);
        item->m_strFloor = QString::fromLatin1(floors[k++]);
    }
    // The casts are not checked; they depend on the photocell at 30 and the switch at 10 added
    // above.
    auto* photo = dynamic_cast<CPhotoDoc*>(doc.GetItem(30));
    photo->m_nCellType[0] = CPhotoDoc::CellInterior;
    dynamic_cast<CSwitchDoc*>(doc.GetItem(10))->m_nFunction[0] = CSwitchDoc::FirstGroupFunction;
}

// The title line of every page: its first line of text.
QStringList Titles(const CPdfPages& pdf) {
    // A page without text still yields an empty entry, so the list has one title for each page and
    // a missing title shows in the comparison.
    QStringList titles;
    for (int page = 1; page <= pdf.PageCount(); ++page)
        titles << pdf.PageText(page).trimmed().section(u'\n', 0, 0).simplified();
    return titles;
}

class ControlJobTest : public testing::Test {
protected:
    void SetUp() override {
        // The lists are global and may hold entries from another test, so they are emptied before
        // loading, and the job is filled once they are in place.
        theOptionLists.Clear();
        ASSERT_TRUE(theOptionLists.Load());
        FillJob(m_doc);
    }
    void TearDown() override { theOptionLists.Clear(); }

    CScriptedPrompt m_prompt;
    CBolvarDoc m_doc{m_prompt};
};

TEST_F(ControlJobTest, PrintsEveryPageInOrderAndAgainAfterReopening) {
    CPdfPages first;
    CJobPrintout printout(m_doc);
    // Eight devices give six pages: the clock prints none and the two switches share one. Pages go
    // by kind of device and not by address, so switches 10 and 11 come last, after the thermostat
    // at 50.
    ASSERT_EQ(first.PrintDirect(printout), 6);
    EXPECT_EQ(Titles(first), (QStringList{"Relay Panel Schedule", "Contakt Schedule",
                                          "LQC3 Schedule", "Netvane Schedule", "TSTAT", "Switch Schedule"}))
        << Titles(first).join(u'|').toStdString();
    EXPECT_EQ(first.PageText(6).count(QStringLiteral("Switch Schedule")), 2);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("job.bus2"));
    ASSERT_TRUE(m_doc.OnSaveDocument(path));
    // The copy gets its own prompt and document, so what it prints comes from the saved file and
    // not from m_doc.
    CScriptedPrompt prompt;
    CBolvarDoc reopened(prompt);
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    CPdfPages second;
    CJobPrintout again(reopened);
    ASSERT_EQ(second.PrintDirect(again), 6);
    // Compares the text of each page, not its layout. Converting to std::string makes a mismatch
    // readable in the test output.
    for (int page = 1; page <= 6; ++page)
        EXPECT_EQ(second.PageText(page).toStdString(), first.PageText(page).toStdString()) << page;
}

TEST_F(ControlJobTest, EveryBlockStandsInItsFloorsRow) {
    CDxfFile file;
    ASSERT_TRUE(CDxfExport::Build(m_doc, file, QString()));
    const SEzdxfReport report = ReadDrawingWithEzdxf(file.Data());
    ASSERT_TRUE(report.bRead) << report.strFailure.toStdString();
    EXPECT_TRUE(report.errors.isEmpty()) << report.errors.join(u'\n').toStdString();
    // Each label hangs at its own depth below the block's origin.
    const std::pair<const char*, int> labels[] = {{"$LV DEVICE 10", 95}, {"$LV DEVICE 11", 95},
                                                  {"TK5100 CONTAKT", 55}, {"TK5100 LQC3", 55},
                                                  {"NETVANE 5100 - DEVICE 40", 55}, {"TSTAT", 95}};
    // Captures x, y and the text of an MTEXT entity; the fixed layer, height and attachment leave
    // other texts out.
    static const QRegularExpression mtext(QStringLiteral("^MTEXT 0 (-?\\d+),(-?\\d+) w\\d+ h8 a1 (.*)$"));
    QMap<QString, int> origins;
    for (const QString& entity : report.entities) {
        const QRegularExpressionMatch m = mtext.match(entity);
        if (!m.hasMatch())
            continue;
        for (const auto& [start, depth] : labels) {
            if (m.captured(3).startsWith(QLatin1String(start)))
                origins[QLatin1String(start)] = m.captured(2).toInt() + depth;
        }
    }
    // All six labels must be found before the comparisons, because operator[] on a QMap inserts 0
    // for a missing key and two missing labels would then look equal.
    ASSERT_EQ(origins.size(), 6) << QStringList(origins.keys()).join(u'|').toStdString();
    // Devices 10, 30 and 50 are on floor 1 and 11, 20 and 40 on floor 2. Equal origins within a
    // floor and different ones between floors show that the floor sets the row, whatever the kind
    // of device.
    EXPECT_EQ(origins["$LV DEVICE 10"], origins["TK5100 LQC3"]);
    EXPECT_EQ(origins["$LV DEVICE 10"], origins["TSTAT"]);
    EXPECT_EQ(origins["$LV DEVICE 11"], origins["TK5100 CONTAKT"]);
    EXPECT_EQ(origins["$LV DEVICE 11"], origins["NETVANE 5100 - DEVICE 40"]);
    EXPECT_NE(origins["$LV DEVICE 10"], origins["$LV DEVICE 11"]);
    // Compares the end of each text, so anything standing before the table title does not matter.
    for (const char* table : {"SWITCH SCHEDULE - DEVICE 10", "SWITCH SCHEDULE - DEVICE 11", "CONTAKT SCHEDULE - DEVICE 20"})
        EXPECT_TRUE(std::any_of(report.texts.begin(), report.texts.end(),
                                [&](const QString& t) { return t.endsWith(QLatin1String(table)); }))
            << table;
}

} // namespace
