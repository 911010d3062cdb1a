// Auto Save in the main window: when the countdown that every change restarts runs out, a
// checked Auto Save keeps the job in its own file.

#include "CFrameFixture.h"
#include "UiDriver.h"

#include "document/CBusItemDoc.h"

#include <QDialog>
#include <QFile>
#include <QSignalSpy>
#include <QStatusBar>

namespace {

class CAutoSaveTest : public CFrameFixture {
protected:
    void SetUp() override {
        CFrameFixture::SetUp();
        ASSERT_TRUE(m_doc.AddRelayPanel(1, 8));
    }
    // Gives the job its file, as Save does.
    void SaveOnce() {
        m_path = m_scratch.filePath(QStringLiteral("Atrium.BUS2"));
        ASSERT_TRUE(m_pController->SaveTo(m_path));
    }
    // A change the user made: stored, then marked.
    void Rename(const QString& name) {
        m_doc.GetItem(1)->m_strName = name;
        m_doc.SetModifiedFlag(true);
    }
    QByteArray Saved() const {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString Notice() const { return m_pFrame->statusBar()->currentMessage(); }
    // Waits for the frame's own ticks to run the countdown out from a few ticks.
    bool RunOut() {
        m_pFrame->SetAutoSaveCountdown(3);
        return WaitUntil([&] { return m_pFrame->AutoSaveCountdown() == 0; });
    }

    QString m_path;
};

TEST_F(CAutoSaveTest, TheJobIsSavedWhenTheCountdownRunsOutAndNotBefore) {
    SaveOnce();
    Rename(QStringLiteral("East Wing"));
    EXPECT_EQ(m_pFrame->AutoSaveCountdown(), 300);
    ASSERT_TRUE(WaitUntil([&] { return m_pFrame->AutoSaveCountdown() <= 296; }));
    EXPECT_FALSE(Saved().contains("East Wing"));
    EXPECT_TRUE(m_doc.IsModified());

    ASSERT_TRUE(RunOut());
    EXPECT_TRUE(Saved().contains("East Wing"));
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_doc.GetPathName(), m_path);
    EXPECT_EQ(Notice(), QStringLiteral("Auto Save: Atrium.BUS2 saved."));
}

// A job never saved has no file to keep: nothing is written and nothing asked. With Auto
// Save unchecked the job waits for the user's own Save.
struct CLeftAloneCase {
    const char* label;
    bool saved;
    int autoSave;
};

class CAutoSaveLeftAloneTest : public CAutoSaveTest, public ::testing::WithParamInterface<CLeftAloneCase> {};

TEST_P(CAutoSaveLeftAloneTest, KeepsTheJobAsItIs) {
    if (GetParam().saved)
        SaveOnce();
    m_doc.m_nAutoSave = GetParam().autoSave;
    Rename(QStringLiteral("East Wing"));
    ASSERT_TRUE(RunOut());
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_FALSE(Saved().contains("East Wing"));
    EXPECT_TRUE(Notice().isEmpty());
    EXPECT_EQ(m_doc.GetPathName(), m_path);
}

INSTANTIATE_TEST_SUITE_P(Cases, CAutoSaveLeftAloneTest,
                         ::testing::Values(CLeftAloneCase{"NeverSaved", false, 1},
                                           CLeftAloneCase{"AutoSaveUnchecked", true, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

// A dialog may hold the job half changed: the save waits until it closes.
TEST_F(CAutoSaveTest, AnOpenDialogPutsTheSaveOffUntilItCloses) {
    SaveOnce();
    Rename(QStringLiteral("East Wing"));
    QDialog dialog(m_pFrame.get());
    dialog.open();
    QSignalSpy ticks(&m_pFrame->Timer(), &QTimer::timeout);
    m_pFrame->SetAutoSaveCountdown(1);
    ASSERT_TRUE(ticks.wait(5000));
    ASSERT_TRUE(ticks.wait(5000));
    EXPECT_EQ(m_pFrame->AutoSaveCountdown(), 1);
    EXPECT_FALSE(Saved().contains("East Wing"));

    dialog.close();
    ASSERT_TRUE(WaitUntil([&] { return !m_doc.IsModified(); }));
    EXPECT_TRUE(Saved().contains("East Wing"));
}

} // namespace
