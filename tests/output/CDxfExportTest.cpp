/*
 * Exports small jobs through CBolvarDoc::ExportDxf and checks the file on disk, mostly through the
 * entity list that the ezdxf reader gives back. The fixture joins a scripted prompt, a host that
 * answers with a file path, and the document. Add puts blocks into the document, Export writes the
 * drawing and reads its bytes back, and Riser cuts the entity list at the first MTEXT. Expected
 * entities are strings of type, layer, position and size in hundredths of a drawing unit; in
 * "CIRCLE 0 75,-20 r1" the radius is the block's address, which tells the blocks apart.
 */
#include "CScriptedPrompt.h"
#include "DxfTestDevice.h"
#include "DxfTestSupport.h"
#include "devices/clock/CDTCDoc.h"
#include "document/CBolvarDoc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The extent is measured from the block's own origin with y growing upward: {-75, 0, 75, -205}
// reaches 75 to both sides and 205 down.
struct SBlockSpec {
    int address;
    const char* floor;
    CDxfRect extent;
};

class CDxfExportTest : public testing::Test {
protected:
    CDxfExportTest() : m_doc(m_prompt) {
        m_doc.SetHost(&m_host);
        m_host.strAnswer = m_dir.filePath(QStringLiteral("job.dxf"));
    }

    CBlockDevice* Add(const SBlockSpec& spec) {
        auto device = std::make_unique<CBlockDevice>(spec.extent, QString::fromUtf8(spec.floor));
        device->BindToBus(&m_doc);
        CBlockDevice* raw = device.get();
        // The document owns the device from here on, so the raw pointer is taken before the move
        // and holds good only while the item stays in m_doc.
        m_doc.EnterItem(spec.address, std::move(device));
        return raw;
    }

    QByteArray Export() {
        m_doc.ExportDxf();
        QFile file(m_host.strAnswer);
        // A file that cannot be opened comes back as an empty array, which a caller cannot tell
        // from an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The entities the reader found, up to the notes.
    QStringList Riser(const SEzdxfReport& report) {
        QStringList riser;
        for (const QString& entity : report.entities) {
            if (entity.startsWith(QStringLiteral("MTEXT")))
                break;
            riser << entity;
        }
        return riser;
    }

    // Members are built from the top down, so the prompt and the host exist before the document
    // that refers to them and outlive it.
    QTemporaryDir m_dir;
    CScriptedPrompt m_prompt;
    CDxfTestHost m_host;
    CBolvarDoc m_doc;
};

TEST_F(CDxfExportTest, ProposesTheJobNameWithDxf) {
    // Only the last suffix of the file name gives way: "tower.rev2.bus2" keeps ".rev2", and the
    // dot in the folder "v1.5" is not taken for a suffix.
    const struct {
        const char* path;
        const char* name;
    } cases[] = {{"", "untitled.dxf"},
                 {"/jobs/tower.bus2", "tower.dxf"},
                 {"/jobs/v1.5/tower", "tower.dxf"},
                 {"/jobs/tower.rev2.bus2", "tower.rev2.dxf"}};
    // An empty answer stands for a cancelled dialog, so the proposed name is recorded but no file
    // may appear.
    m_host.strAnswer.clear();
    for (const auto& c : cases) {
        m_doc.SetPathName(QString::fromUtf8(c.path));
        m_doc.ExportDxf();
        EXPECT_EQ(m_host.proposed.constLast(), QString::fromUtf8(c.name)) << c.path;
    }
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
}

TEST_F(CDxfExportTest, AJobWithoutRiserBlocksHasAnEmptyEntitiesSection) {
    // The clock is an item without a riser block, and then even the notes are left out.
    m_doc.AddDTCClock(false);
    const QByteArray drawing = Export();
    const SEzdxfReport report = ReadDrawingWithEzdxf(drawing);
    ASSERT_TRUE(report.bRead) << report.strFailure.toStdString();
    EXPECT_TRUE(report.errors.isEmpty()) << report.errors.join(u'\n').toStdString();
    EXPECT_TRUE(report.entities.isEmpty());
    // Comparing bytes also pins the header, tables and objects, which the entity list does not
    // show.
    QFile golden(QStringLiteral(BOLVAR_TEST_DATA "/dxf/empty-job.dxf"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(drawing, golden.readAll());
}

struct SLayoutCase {
    const char* name;
    std::vector<SBlockSpec> blocks;
    QStringList riser;
    const char* notesAt;
};

class CDxfRiserLayout : public CDxfExportTest, public testing::WithParamInterface<SLayoutCase> {};

TEST_P(CDxfRiserLayout, DrawsBlocksAndBusLineInRows) {
    for (const SBlockSpec& spec : GetParam().blocks)
        Add(spec);
    const SEzdxfReport report = ReadDrawingWithEzdxf(Export());
    ASSERT_TRUE(report.bRead) << report.strFailure.toStdString();
    EXPECT_TRUE(report.errors.isEmpty()) << report.errors.join(u'\n').toStdString();
    EXPECT_EQ(Riser(report), GetParam().riser);
    // Guards the index below, which needs an entity after the riser.
    ASSERT_GT(report.entities.size(), Riser(report).size());
    EXPECT_TRUE(report.entities[Riser(report).size()].startsWith(
        QStringLiteral("MTEXT 0 %1 w1150 h8 a1 LIGHTING CONTROL SYSTEM SPECIFICATION:")
            .arg(GetParam().notesAt)));
}

constexpr CDxfRect kPanel{-75, 0, 75, -205};

std::vector<SBlockSpec> Floor(int first, int count, const char* floor, CDxfRect extent = kPanel) {
    std::vector<SBlockSpec> blocks;
    for (int i = 0; i < count; ++i)
        blocks.push_back({first + i, floor, extent});
    return blocks;
}

std::vector<SBlockSpec> Join(std::vector<SBlockSpec> a, const std::vector<SBlockSpec>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// In the widest row blocks stand 50 apart. The bus line climbs 20, runs level and slopes down over
// the last 20, so a first row of several blocks lies at -20, or at -35 when a block rises 35.
// Notes begin 20 below the last row: -20 - 205 - 20 = -245. Panel rows are 205 + 40 = 245 apart.
// As text, "2" sorts above "10" and "10" above "1". The second row runs from right to left, here
// from 699 + 51 = 750 back to 50 - 50 = 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CDxfRiserLayout,
    testing::Values(
        SLayoutCase{
            "singleBlockSitsAtMinusLeft", {{5, "1", {-30, 0, 40, -100}}}, {"CIRCLE 0 30,0 r5"}, "0,-120"},
        SLayoutCase{"threeBlocksOneFloor",
                    Floor(1, 3, "1"),
                    {"CIRCLE 0 75,-20 r1", "CIRCLE 0 275,-20 r2", "LINE 0 75,-20 75,0", "LINE 0 75,0 255,0",
                     "LINE 0 255,0 275,-20", "CIRCLE 0 475,-20 r3", "LINE 0 275,-20 275,0",
                     "LINE 0 275,0 455,0", "LINE 0 455,0 475,-20"},
                    "0,-245"},
        SLayoutCase{"aRisingBlockLowersTheFirstRow",
                    {{1, "", {-50, 35, 50, -100}}, {2, "", {-50, 0, 50, -100}}},
                    {"CIRCLE 0 50,-35 r1", "CIRCLE 0 200,-35 r2", "LINE 0 50,-35 50,-15",
                     "LINE 0 50,-15 180,-15", "LINE 0 180,-15 200,-35"},
                    "0,-155"},
        SLayoutCase{"floorsSortDescendingAsText",
                    {{1, "1", kPanel}, {2, "2", kPanel}, {3, "10", kPanel}},
                    // Three rows: every block 50 to the right, the left turn at x = 0.
                    {"CIRCLE 0 125,-20 r2", "CIRCLE 0 125,-265 r3", "LINE 0 125,-20 125,0",
                     "LINE 0 125,0 250,0", "LINE 0 250,0 250,-245", "LINE 0 250,-245 145,-245",
                     "LINE 0 145,-245 125,-265", "CIRCLE 0 125,-510 r1", "LINE 0 125,-265 125,-245",
                     "LINE 0 125,-245 0,-245", "LINE 0 0,-245 0,-490", "LINE 0 0,-490 105,-490",
                     "LINE 0 105,-490 125,-510"},
                    "0,-735"},
        SLayoutCase{"floorNamesIgnoreCase",
                    {{1, "b", kPanel}, {2, "B", kPanel}},
                    {"CIRCLE 0 75,-20 r1", "CIRCLE 0 275,-20 r2", "LINE 0 75,-20 75,0", "LINE 0 75,0 255,0",
                     "LINE 0 255,0 275,-20"},
                    "0,-245"},
        SLayoutCase{"aNarrowerRowSpreadsToTheFullWidth",
                    Join(Floor(1, 4, "B"), Floor(5, 3, "A", {-50, 0, 51, -100})),
                    {"CIRCLE 0 75,-20 r1", "CIRCLE 0 275,-20 r2", "LINE 0 75,-20 75,0", "LINE 0 75,0 255,0",
                     "LINE 0 255,0 275,-20", "CIRCLE 0 475,-20 r3", "LINE 0 275,-20 275,0",
                     "LINE 0 275,0 455,0", "LINE 0 455,0 475,-20", "CIRCLE 0 675,-20 r4",
                     "LINE 0 475,-20 475,0", "LINE 0 475,0 655,0", "LINE 0 655,0 675,-20",
                     // 750 wide, blocks 101 wide: gaps 223 and 224, ending at the left edge.
                     "CIRCLE 0 699,-265 r5", "LINE 0 675,-20 675,0", "LINE 0 675,0 800,0",
                     "LINE 0 800,0 800,-245", "LINE 0 800,-245 719,-245", "LINE 0 719,-245 699,-265",
                     "CIRCLE 0 375,-265 r6", "LINE 0 699,-265 699,-245", "LINE 0 699,-245 395,-245",
                     "LINE 0 395,-245 375,-265", "CIRCLE 0 50,-265 r7", "LINE 0 375,-265 375,-245",
                     "LINE 0 375,-245 70,-245", "LINE 0 70,-245 50,-265"},
                    "0,-385"}),
    [](const auto& info) { return std::string(info.param.name); });

// A row takes twelve panels, 12 * 150 + 11 * 50 = 2350 wide. The thirteenth stands at the middle,
// 2350 / 2 = 1175, and the bus line turns down to it at 2350 + 50 = 2400.
TEST_F(CDxfExportTest, ThirteenOnOneFloorCentreTheLastUnderTheFirstRow) {
    for (const SBlockSpec& spec : Floor(1, 13, "1"))
        Add(spec);
    const QStringList riser = Riser(ReadDrawingWithEzdxf(Export()));
    ASSERT_GE(riser.size(), 6);
    // A block's circle is followed by the line from the block before, in five pieces where the row
    // changes, so the last six entities belong to block 13.
    EXPECT_EQ(
        riser.mid(riser.size() - 6),
        (QStringList{"CIRCLE 0 1175,-265 r13", "LINE 0 2275,-20 2275,0", "LINE 0 2275,0 2400,0",
                     "LINE 0 2400,0 2400,-245", "LINE 0 2400,-245 1195,-245", "LINE 0 1195,-245 1175,-265"}));
}

// Twenty-five panels fill two rows and leave one. With a third row the drawing moves 50 to the
// right to make room for the left turn: the first origin is 50 + 75 = 125, the middle 50 + 1175 =
// 1225.
TEST_F(CDxfExportTest, ThreeRowsMoveRightAndTurnLeftAtZero) {
    for (const SBlockSpec& spec : Floor(1, 25, "1"))
        Add(spec);
    const QStringList riser = Riser(ReadDrawingWithEzdxf(Export()));
    ASSERT_FALSE(riser.isEmpty());
    EXPECT_EQ(riser[0], QStringLiteral("CIRCLE 0 125,-20 r1"));
    // Row 2 ends at the left edge 50; the turn into row 3 runs at x = 0.
    EXPECT_TRUE(riser.contains(QStringLiteral("LINE 0 125,-245 0,-245")));
    EXPECT_TRUE(riser.contains(QStringLiteral("LINE 0 0,-245 0,-490")));
    EXPECT_TRUE(riser.contains(QStringLiteral("CIRCLE 0 1225,-510 r25")));
}

TEST_F(CDxfExportTest, NotesTitleAndSchedulesFollowTheRiser) {
    for (const SBlockSpec& spec : Floor(1, 3, "1"))
        Add(spec);
    const QByteArray drawing = Export();
    const SEzdxfReport report = ReadDrawingWithEzdxf(drawing);
    // The + 1 steps over the notes, the MTEXT at which Riser stops.
    const QStringList tail = report.entities.mid(Riser(report).size() + 1);
    EXPECT_EQ(tail, (QStringList{
                        "CIRCLE 0 40,-895 r40", "LINE 0 0,-895 1090,-895",
                        "TEXT 0 110,-880 h16 s=Standard f=1.0000 LIGHTING CONTROLS - LOW VOLTAGE SINGLE LINE",
                        "LINE 0 0,-990 10,-990", "LINE 0 0,-1090 10,-1090", "LINE 0 0,-1190 10,-1190"}));
    const QString notes = report.entities[Riser(report).size()];
    EXPECT_TRUE(notes.contains(QStringLiteral("ON THE DTC\u2019S SCREEN")));
    EXPECT_TRUE(
        notes.endsWith(QStringLiteral("14. LIGHTING CONTROL SYSTEM TO BE MANUFACTURED BY QUORVEL.")));
    EXPECT_GT(HandleSeed(drawing), HighestHandle(drawing));
    // The seed is the first free handle. Entities count up from 0xC2: nine for the riser, one for
    // the notes, three for the title and three for the schedules, which gives 0xD2.
    EXPECT_EQ(HandleSeed(drawing), 0xC2u + 9 + 1 + 3 + 3);
}

TEST_F(CDxfExportTest, AFailedExportReportsAndLeavesTheEarlierFile) {
    {
        QFile earlier(m_host.strAnswer);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier drawing");
    }
    Add({1, "1", kPanel});
    // The first block can be drawn and the second cannot, so the failure comes in the middle of a
    // drawing, when an earlier file could already have been overwritten.
    Add({2, "1", kPanel})->m_bFailDraw = true;
    // The expected message is set up first because it is raised while ExportDxf runs.
    m_prompt.Expect(QStringLiteral("Error writing file."));
    EXPECT_EQ(Export(), QByteArray("earlier drawing"));
    ASSERT_EQ(m_prompt.Messages().size(), 1);
    EXPECT_EQ(m_prompt.Messages()[0].icon, CPrompt::Icon::Stop);
}

TEST_F(CDxfExportTest, AnUnwritableFolderReports) {
    Add({1, "1", kPanel});
    // Opening a file for writing does not create its parent folders, so this path cannot be
    // opened.
    m_host.strAnswer = m_dir.filePath(QStringLiteral("missing/folder/job.dxf"));
    m_prompt.Expect(QStringLiteral("Error writing file."));
    m_doc.ExportDxf();
    EXPECT_FALSE(QFile::exists(m_host.strAnswer));
}

TEST_F(CDxfExportTest, CancelWritesNothing) {
    Add({1, "1", kPanel});
    m_host.strAnswer.clear();
    m_doc.ExportDxf();
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
}

} // namespace
