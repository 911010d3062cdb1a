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

#include <clocale>

namespace {

// A job with every kind of panel block and table on three floors, names and comments over
// several lines.
void FillJob(CBolvarDoc& doc) {
    doc.AddDTCClock(false);
    int address = 1;
    const auto enter = [&](std::unique_ptr<CBusItemDoc> item, const char* floor) {
        item->m_strName = QStringLiteral("Panel %1\r\nEast").arg(address);
        item->m_strLocation = QStringLiteral("Electrical room %1").arg(address);
        item->m_strFloor = QString::fromUtf8(floor);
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
            relay->m_strComments = QStringLiteral("Feed from\r\nLP-2\rspare\nlast");
            for (int p = 0; p < CRelayDoc::kMaxRelays; ++p)
                relay->m_anVoltage[std::size_t(p)] = p % 6;
            enter(std::move(relay), model < 4 ? "2" : "10");
        }
    }
    for (int clock = 0; clock < 3; ++clock) {
        auto breaker = std::make_unique<CBreakerDoc>(&doc);
        breaker->m_nClockOption = clock;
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
    EXPECT_EQ(HandleSeed(drawing), quint32(m_doc.m_nDxfHandle));
    bool wellFormed = false;
    DxfPairs(drawing, &wellFormed);
    EXPECT_TRUE(wellFormed);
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
    qputenv("LOCPATH", folder.path().toLocal8Bit());
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

TEST_F(CDxfJobTest, ADecimalCommaLocaleGivesTheSameBytes) {
    const QByteArray plain = Build();
    QTemporaryDir folder;
    ASSERT_TRUE(UseGermanLocale(folder));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QByteArray german = Build();
    const std::string point = std::localeconv()->decimal_point;
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
    qunsetenv("LOCPATH");
    ASSERT_EQ(point, ",");
    EXPECT_TRUE(plain == german);
}

} // namespace
