/*
 * Runs the document controller's file commands against a real document, a prompt with queued
 * answers and an INI file in a temporary folder. A test puts a path in the fixture, queues the
 * question it expects and calls a command, then reads the result from the document, the disk or
 * the controller. Document, prompt and settings are shared, so a second controller built on them
 * shows what reached the settings.
 */
#include "document/CDocController.h"
#include "CScriptedPrompt.h"
#include "document/CBolvarDoc.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Members are built in this order and destroyed in reverse: the folder must exist before the
// settings take a path in it, and the controller needs the three objects declared above it.
struct Fixture {
    QTemporaryDir dir;
    CScriptedPrompt prompt;
    CBolvarDoc doc{prompt};
    QSettings settings{dir.filePath(QStringLiteral("bolvar.ini")), QSettings::IniFormat};
    CDocController controller{doc, prompt, settings};
    QString chosen;

    Fixture() {
        doc.OnNewDocument();
        // The lambda reads chosen when a save asks for a path, so a test can change it between
        // commands. Left empty, it acts as a cancelled dialog.
        controller.SetSavePathChooser([this](const QString&) { return chosen; });
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void Modify() {
        doc.m_astrCover[0] = QStringLiteral("changed");
        doc.SetModifiedFlag(true);
    }
};

const QString kAskSaveUntitled = QStringLiteral("Save changes to Untitled?");

TEST(CDocControllerTest, SaveQuestionBeforeNew) {
    Fixture f;
    f.Modify();
    f.prompt.Expect(kAskSaveUntitled, CPrompt::Answer::Cancel);
    EXPECT_FALSE(f.controller.FileNew());
    EXPECT_EQ(f.doc.m_astrCover[0], u"changed");

    f.prompt.Expect(kAskSaveUntitled, CPrompt::Answer::No);
    EXPECT_TRUE(f.controller.FileNew());
    EXPECT_TRUE(f.doc.m_astrCover[0].isEmpty());

    f.Modify();
    f.chosen = f.Path("first.bus2");
    f.prompt.Expect(kAskSaveUntitled, CPrompt::Answer::Yes);
    EXPECT_TRUE(f.controller.FileNew());
    EXPECT_TRUE(QFile::exists(f.chosen));
    EXPECT_FALSE(f.doc.IsModified());
}

TEST(CDocControllerTest, CancelledSaveAsStopsExit) {
    Fixture f;
    f.Modify();
    f.prompt.Expect(kAskSaveUntitled, CPrompt::Answer::Yes);
    EXPECT_FALSE(f.controller.CanExit()); // the file dialog was cancelled
    EXPECT_TRUE(f.doc.IsModified());
    EXPECT_TRUE(CDocController(f.doc, f.prompt, f.settings).RecentFiles().isEmpty());
}

TEST(CDocControllerTest, RecentListKeepsTheFourNewestInTheSettings) {
    Fixture f;
    // Five names fill four places. After e the list is e, d, c, b; saving b again moves it to the
    // front without a second entry, giving b, e, d, c.
    for (const char* name : {"a.bus2", "b.bus2", "c.bus2", "d.bus2", "e.bus2", "b.bus2"}) {
        f.chosen = f.Path(name);
        ASSERT_TRUE(f.controller.FileSaveAs());
    }
    const QStringList expected = {f.Path("b.bus2"), f.Path("e.bus2"), f.Path("d.bus2"), f.Path("c.bus2")};
    EXPECT_EQ(f.controller.RecentFiles(), expected);
    EXPECT_EQ(CDocController(f.doc, f.prompt, f.settings).RecentFiles(), expected);
    EXPECT_EQ(f.settings.value(QStringLiteral("Recent File List/File1")).toString(), f.Path("b.bus2"));

    ASSERT_TRUE(f.controller.FileOpen(f.Path("d.bus2")));
    EXPECT_EQ(f.controller.RecentFiles().front(), f.Path("d.bus2"));
    EXPECT_EQ(f.controller.Title(), u"d.bus2");
}

TEST(CDocControllerTest, FailedSaveKeepsTitleAndRecentList) {
    Fixture f;
    f.chosen = f.Path("job.bus2");
    ASSERT_TRUE(f.controller.FileSaveAs());
    f.Modify();
    // The folder "missing" is not created, so the file cannot be opened for writing.
    f.chosen = f.Path("missing/other.bus2");
    f.prompt.ExpectStartingWith(QStringLiteral("Failed to save document.\n") + f.chosen);
    EXPECT_FALSE(f.controller.FileSaveAs());
    EXPECT_EQ(f.controller.Title(), u"job.bus2");
    EXPECT_EQ(f.controller.RecentFiles(), QStringList{f.Path("job.bus2")});
    EXPECT_TRUE(f.doc.IsModified());
}

} // namespace
