#include "CPdfPages.h"
#include "CScriptedPrompt.h"
#include "devices/clock/CDTCDoc.h"
#include "devices/groups/CGroup.h"
#include "devices/relay/CRelayDoc.h"
#include "document/CBolvarDoc.h"
#include "output/CJobPrintout.h"
#include "output/CPrintDC.h"
#include "output/CPrintInfo.h"
#include "output/TextLayout.h"

#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

namespace {

// A job on a bus, printed to PDF.
struct Job {
    CScriptedPrompt prompt;
    CBolvarDoc doc{prompt};

    CDTCDoc* AddClock(int schedulesWithGroup) {
        EXPECT_TRUE(doc.AddDTCClock(false));
        auto* clock = dynamic_cast<CDTCDoc*>(doc.GetItem(0));
        for (int s = 0; s < schedulesWithGroup; ++s)
            clock->m_aSchedules[static_cast<std::size_t>(s)].m_nGroup = 1;
        return clock;
    }
    CGroup& UseGroup(int number, int type, const QString& on, const QString& off = QString()) {
        CGroup& g = *doc.GetGroup(number - 1);
        g.m_nType = type;
        g.m_strOnLoads = on;
        g.m_strOffLoads = off;
        return g;
    }
    // The page count the printout reaches on the PDF writer, and the PDF read back.
    int Print(CPdfPages& pdf) {
        CJobPrintout printout(doc);
        return pdf.PrintDirect(printout);
    }
};

// The lines of a page's text, blanks squeezed.
QStringList Lines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        const QString simple = line.simplified();
        if (!simple.isEmpty())
            lines.append(simple);
    }
    return lines;
}

TEST(JobPrintTest, NumbersDevicesThenSwitchesTwoToAPageThenGroups) {
    Job job;
    CDTCDoc* clock = job.AddClock(4);
    ASSERT_TRUE(job.doc.AddRelayPanel(1, 8));
    ASSERT_TRUE(job.doc.AddSwitch(10, 2));
    ASSERT_TRUE(job.doc.AddSwitch(11, 2));
    ASSERT_TRUE(job.doc.AddSwitch(12, 2));
    EXPECT_EQ(job.doc.ComputePageNumbers(), 5);
    EXPECT_EQ(clock->m_nFirstPage, 1);
    EXPECT_EQ(clock->m_nLastPage, 2);
    EXPECT_EQ(job.doc.GetItem(1)->m_nFirstPage, 3);
    for (const auto& [address, page] : {std::pair{10, 4}, {11, 4}, {12, 5}}) {
        EXPECT_EQ(job.doc.GetItem(address)->m_nFirstPage, page) << address;
        EXPECT_EQ(job.doc.GetItem(address)->m_nLastPage, page) << address;
    }

    CPdfPages pdf;
    EXPECT_EQ(job.Print(pdf), 5);
    EXPECT_EQ(pdf.PageCount(), 5);
    EXPECT_TRUE(pdf.PageText(1).contains(QStringLiteral("Time Clock Schedule")));
    EXPECT_TRUE(pdf.PageText(3).contains(QStringLiteral("Relay Panel Schedule")));
    EXPECT_FALSE(pdf.Text().contains(QStringLiteral("Group Schedule")));

    // One group in use adds the group schedule, which counts its pages on the device.
    job.UseGroup(2, 0, QStringLiteral("LCP 1:1-4"));
    EXPECT_EQ(job.doc.ComputePageNumbers(), 6);
    for (int g = 3; g <= 32; ++g) {
        QString many;
        for (int k = 0; k < 6; ++k)
            many += QStringLiteral("LCP 1:%1;").arg(k + 1);
        job.UseGroup(g, 0, many);
    }
    CPdfPages longer;
    const int printed = job.Print(longer);
    EXPECT_GT(printed, 6);
    EXPECT_EQ(longer.PageCount(), printed);
    EXPECT_TRUE(longer.PageText(6).contains(QStringLiteral("Group Schedule")));
    EXPECT_TRUE(longer.PageText(printed).contains(QStringLiteral("Group Schedule")));
    EXPECT_TRUE(longer.PageText(printed).contains(QStringLiteral("32")));
}

TEST(JobPrintTest, NothingToPrintOpensNoPage) {
    Job job;
    job.AddClock(0);
    EXPECT_EQ(job.doc.ComputePageNumbers(), 0);
    CPdfPages pdf;
    EXPECT_EQ(job.Print(pdf), 0);
    EXPECT_FALSE(pdf.Exists());
}

TEST(JobPrintTest, GroupScheduleRowsRunsAndMixedLoads) {
    Job job;
    CGroup& maintain = job.UseGroup(2, 0, QStringLiteral("LCP 1:1-4; LCP 2:5"));
    maintain.m_strName = QStringLiteral("Lobby");
    job.UseGroup(8, 2, QStringLiteral("LCP 3:2"));
    job.doc.GetGroup(7)->m_nBlinkUnit = 20;
    job.UseGroup(10, 5, QStringLiteral("LCP 4:1"), QString());
    job.doc.m_astrCover[CBolvarDoc::CoverJobName] = QStringLiteral("Harbour Hall");
    job.doc.m_astrCover[CBolvarDoc::CoverStreet] = QStringLiteral("1 Quay Road");

    CPdfPages pdf;
    ASSERT_EQ(job.Print(pdf), 1);
    const QStringList lines = Lines(pdf.PageText(1));
    const QStringList expected = {
        QStringLiteral("Group Schedule"),
        QStringLiteral("By Quorvel"),
        QStringLiteral("Job Name : Harbour Hall"),
        QStringLiteral("Job Location : 1 Quay Road"),
        QStringLiteral("GROUP 1 is not used"),
        QStringLiteral("2 Lobby Maintain"),
        QStringLiteral("LCP 1 1-4"),
        QStringLiteral("LCP 2 5"),
        QStringLiteral("GROUP 3 -- 7 are not used"),
        QStringLiteral("8 GROUP 8 Maintain+Offsweep Yes 2:00:00 05 sec."),
        QStringLiteral("LCP 3 2"),
        QStringLiteral("GROUP 9 is not used"),
        QStringLiteral("10 GROUP 10 Momentary Mix"),
        QStringLiteral("On:LCP 4 1"),
        QStringLiteral("Off:No load assigned"),
        QStringLiteral("GROUP 11 -- 32 are not used"),
    };
    qsizetype at = 0;
    for (const QString& line : expected) {
        const qsizetype found = lines.indexOf(line, at);
        EXPECT_GE(found, 0) << line.toStdString() << "\n" << lines.join(u'\n').toStdString();
        if (found >= 0)
            at = found + 1;
    }

    // The loads stand in the frame: the panel in its column, the rest right of it.
    const CPdfPages::SWord* panel = pdf.Find(QStringLiteral("LCP"));
    const CPdfPages::SWord* outputs = pdf.Find(QStringLiteral("1-4"));
    ASSERT_TRUE(panel && outputs);
    EXPECT_NEAR(panel->dLeft, 850, 15);
    EXPECT_NEAR(outputs->dLeft, 2050, 15);
    // The timer cell is centred in its column (4950 + 600 ... 5550 + 1100).
    const CPdfPages::SWord* timer = pdf.Find(QStringLiteral("2:00:00"));
    ASSERT_TRUE(timer);
    EXPECT_NEAR(timer->Centre(), 5550 + 550, 15);
    EXPECT_EQ(pdf.OverlappingWords(15).join(u'\n').toStdString(), "");
}

// A group whose loads need more than a page body starts on a page of its own, is split there,
// and the next page shows its row again before the rest of its loads.
TEST(JobPrintTest, AGroupLongerThanAPageIsSplit) {
    Job job;
    QString loads;
    for (int k = 1; k <= 90; ++k)
        loads += QStringLiteral("LOAD%1:%2;").arg(k).arg(k);
    job.UseGroup(5, 0, loads).m_strName = QStringLiteral("Long");
    job.UseGroup(6, 0, QStringLiteral("AFTER:1"));

    CPdfPages pdf;
    ASSERT_EQ(job.Print(pdf), 3) << pdf.Text().toStdString();
    EXPECT_EQ(pdf.PageCount(), 3);
    EXPECT_TRUE(pdf.PageText(1).contains(QStringLiteral("GROUP 1 -- 4 are not used")));
    EXPECT_FALSE(pdf.PageText(1).contains(QStringLiteral("LOAD1")));
    for (int page = 2; page <= 3; ++page)
        EXPECT_EQ(Lines(pdf.PageText(page)).mid(5, 1), QStringList{QStringLiteral("5 Long Maintain")})
            << page;
    EXPECT_TRUE(pdf.PageText(3).contains(QStringLiteral("AFTER")));
    for (int k = 1; k <= 90; ++k)
        EXPECT_NE(pdf.Find(QStringLiteral("LOAD%1").arg(k)), nullptr) << k;
    // Nothing passes the page body.
    for (const CPdfPages::SWord& w : pdf.Words())
        EXPECT_GT(w.dBottom, -1935 - 8000 - 200) << w.strText.toStdString();
}

// A long list of loads wraps after the panel's column and ends inside the frame.
TEST(JobPrintTest, LongLoadsStayInsideTheFrame) {
    Job job;
    QString outputs;
    for (int k = 1; k <= 120; ++k)
        outputs += QStringLiteral("%1,").arg(k);
    job.UseGroup(1, 0, QStringLiteral("LCP 1:") + outputs);
    CPdfPages pdf;
    ASSERT_EQ(job.Print(pdf), 1);
    int wrapped = 0;
    for (const CPdfPages::SWord& w : pdf.Words()) {
        EXPECT_LT(w.dRight, 7750 + 5) << w.strText.toStdString();
        if (w.strText.contains(u',')) {
            EXPECT_NEAR(w.dLeft, 850 + 1200, 10) << w.strText.toStdString();
            ++wrapped;
        }
    }
    EXPECT_GT(wrapped, 1);
    EXPECT_TRUE(pdf.Text().contains(QStringLiteral("120,")));
}

// A heading wider than its cell: the text up to its first blank above the cell's centre, the
// rest below; one without a blank prints its one line above the centre.
TEST(JobPrintTest, HeadingsTooWideForTheirCellTakeTwoLines) {
    CPdfPages pdf;
    {
        QPdfWriter writer(pdf.Path());
        CPdfPages::SetUpWriter(writer);
        QPainter painter(&writer);
        CPrintDC dc(painter);
        dc.SelectFont(dc.MakeFont(135, CPrintDC::kBold));
        dc.SetTextAlign(CPrintDC::AlignCenter | CPrintDC::AlignBottom);
        dc.MoveTo(1000, -1000);
        DrawHeaderCell(dc, QStringLiteral("Blink Warning"), 600, 500);
        dc.MoveTo(3000, -1000);
        DrawHeaderCell(dc, QStringLiteral("Unbroken"), 300, 500);
        dc.MoveTo(5000, -1000);
        DrawHeaderCell(dc, QStringLiteral("Fits"), 600, 500);
    }
    const CPdfPages::SWord* blink = pdf.Find(QStringLiteral("Blink"));
    const CPdfPages::SWord* warning = pdf.Find(QStringLiteral("Warning"));
    const CPdfPages::SWord* unbroken = pdf.Find(QStringLiteral("Unbroken"));
    const CPdfPages::SWord* fits = pdf.Find(QStringLiteral("Fits"));
    ASSERT_TRUE(blink && warning && unbroken && fits);
    const double centre = fits->Centre() - 5000 + 1000;
    EXPECT_NEAR(blink->Centre(), centre, 10);
    EXPECT_GT(blink->dBottom, warning->dTop - 10);
    EXPECT_GT(blink->dBottom, fits->dBottom);
    EXPECT_LT(warning->dTop, fits->dTop);
    // The cell's centre line lies between the two lines.
    EXPECT_GT(blink->dBottom, -1250 - 20);
    EXPECT_LT(warning->dTop, -1250 + 20);
    EXPECT_GT(unbroken->dBottom, fits->dBottom + 40);
}

// The device context's text alignments: right and centre on the point, the position moved by
// a left-aligned text that updates it.
TEST(JobPrintTest, TextAlignmentOnThePoint) {
    CPdfPages pdf;
    {
        QPdfWriter writer(pdf.Path());
        CPdfPages::SetUpWriter(writer);
        QPainter painter(&writer);
        CPrintDC dc(painter);
        dc.SelectFont(dc.MakeFont(135, CPrintDC::kNormal));
        dc.SetTextAlign(CPrintDC::AlignRight | CPrintDC::AlignBaseline);
        dc.TextOut(3000, -1000, QStringLiteral("Right"));
        dc.SetTextAlign(CPrintDC::AlignCenter | CPrintDC::AlignBaseline);
        dc.TextOut(3000, -2000, QStringLiteral("Centre"));
        dc.SetTextAlign(CPrintDC::AlignLeft | CPrintDC::AlignBaseline | CPrintDC::AlignUpdateCP);
        dc.MoveTo(1000, -3000);
        dc.TextOut(QStringLiteral("First"));
        dc.TextOut(QStringLiteral("Second"));
        EXPECT_GT(dc.GetCurrentPosition().x(),
                  1000 + dc.GetTextExtent(QStringLiteral("FirstSecond")).width() - 5);
    }
    const CPdfPages::SWord* right = pdf.Find(QStringLiteral("Right"));
    const CPdfPages::SWord* centre = pdf.Find(QStringLiteral("Centre"));
    const CPdfPages::SWord* joined = pdf.Find(QStringLiteral("FirstSecond"));
    ASSERT_TRUE(right && centre && joined);
    EXPECT_NEAR(right->dRight, 3000, 10);
    EXPECT_NEAR(centre->Centre(), 3000, 10);
    EXPECT_NEAR(joined->dLeft, 1000, 10);
    // A 135-unit cell: the baseline sits above the cell's bottom by the descent.
    EXPECT_NEAR(right->dBottom, -1000 - 30, 20);
    EXPECT_NEAR(right->dTop - right->dBottom, 135, 15);
}

} // namespace
