/*
 * Drives the main window's two DXF commands from the menu action to the files on disk. The fixture
 * builds a document, a controller and a frame over settings in a temporary folder, and each export
 * test answers the save dialog and then checks what was written. The order matters: a device is
 * added, UpdateCommandUI() enables the command, AnswerSaveDialog() is armed, and only then is the
 * action triggered. A disabled action ignores the trigger, and an answer armed later would come
 * too late, because the dialog holds the call until it closes.
 */
#include "CScriptedPrompt.h"
#include "DxfTestSupport.h"
#include "app/CMainFrame.h"
#include "comm/CConnectionManager.h"
#include "devices/DeviceForms.h"
#include "document/CBolvarDoc.h"
#include "document/CDocController.h"
#include "views/CFormRegistry.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kExportEngraving = 32817;
constexpr int kExportDxf = 32818;

class CMainFrameDxfTest : public testing::Test {
protected:
    CMainFrameDxfTest()
        : m_settings(m_dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat), m_doc(m_prompt),
          m_controller(m_doc, m_prompt, m_settings), m_manager(QList<CPortRecord>{}) {
        // The registry is filled before the frame receives it, and the document is made new before
        // the window first shows it.
        RegisterDeviceForms(m_forms);
        m_doc.OnNewDocument();
        m_frame = std::make_unique<CMainFrame>(m_doc, m_controller, m_manager, m_forms, m_settings);
        m_frame->show();
    }

    // Answers the save dialog that the command opens: a file chosen, then Save.
    void AnswerSaveDialog(const QString& name, QStringList* proposed = nullptr) {
        // The timer fires inside the dialog's own event loop. By then this helper has returned, so
        // the name is copied, and the list behind the pointer must outlive the trigger.
        QTimer::singleShot(0, [name, proposed] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("dxf"));
            EXPECT_EQ(dialog->nameFilters(),
                      (QStringList{QStringLiteral("DXF Files (*.dxf)"), QStringLiteral("All Files (*)")}));
            // This object name belongs to Qt's own file dialog; a native dialog of the platform
            // has no such child.
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            if (!edit || !buttons) {
                ADD_FAILURE() << "the save dialog has no name field or no buttons";
                // Leaving the dialog open would keep the test in its event loop for good.
                dialog->reject();
                return;
            }
            // Read before selectFile() overwrites the name the command proposed.
            if (proposed)
                *proposed << edit->text();
            // Typed text would open the name completer over the dialog; choosing the file sets
            // the same text without it.
            dialog->selectFile(name);
            buttons->button(QDialogButtonBox::Save)->click();
        });
    }

    // Members are built in this order and destroyed in reverse: the folder exists before the
    // settings file in it, the prompt before the document, and the frame goes first at the end,
    // while all it was given is still alive.
    QTemporaryDir m_dir;
    QSettings m_settings;
    CScriptedPrompt m_prompt;
    CBolvarDoc m_doc;
    CDocController m_controller;
    CConnectionManager m_manager;
    CFormRegistry m_forms;
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(CMainFrameDxfTest, BothExportsNeedADeviceOnTheBus) {
    m_frame->UpdateCommandUI();
    EXPECT_FALSE(m_frame->Command(kExportDxf)->isEnabled());
    EXPECT_FALSE(m_frame->Command(kExportEngraving)->isEnabled());
    EXPECT_EQ(m_frame->Command(kExportDxf)->text(), QStringLiteral("&Export to DXF"));
    EXPECT_TRUE(m_frame->Command(kExportEngraving)->shortcuts().isEmpty());
    ASSERT_TRUE(m_doc.AddRelayPanel(1, 8));
    // Adding the device does not stand in for this refresh; the test makes it before it reads the
    // states again.
    m_frame->UpdateCommandUI();
    EXPECT_TRUE(m_frame->Command(kExportDxf)->isEnabled());
    EXPECT_TRUE(m_frame->Command(kExportEngraving)->isEnabled());
}

TEST_F(CMainFrameDxfTest, TheEngravingSheetsStandBesideTheDxfExportInTheFileMenu) {
    QMenu* file = m_frame->menuBar()->actions().value(0)->menu();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->title(), QStringLiteral("&File"));
    const QList<QAction*> entries = file->actions();
    const qsizetype dxf = entries.indexOf(m_frame->Command(kExportDxf));
    // indexOf() gives -1 for a missing entry, and -1 + 1 would then compare the first entry of the
    // menu.
    ASSERT_GE(dxf, 0);
    // value() gives null past the end, so this stops the test before entries[dxf + 1] is read out
    // of range.
    ASSERT_EQ(entries.value(dxf + 1), m_frame->Command(kExportEngraving));
    EXPECT_EQ(entries[dxf + 1]->text(), QStringLiteral("Export &Engraving Sheets..."));
}

TEST_F(CMainFrameDxfTest, ExportWritesTheDrawingWhereTheUserChose) {
    ASSERT_TRUE(m_doc.AddRelayPanel(1, 8));
    m_settings.setValue(QStringLiteral("Settings/MakerContact"),
                        QStringLiteral("LIGHTING DIVISION, 555-0100."));
    m_frame->UpdateCommandUI();
    QStringList proposed;
    // Chosen without a suffix: the dialog's default suffix turns "riser" into "riser.dxf", the
    // name read back below.
    const QString path = m_dir.filePath(QStringLiteral("riser"));
    AnswerSaveDialog(path, &proposed);
    m_frame->Command(kExportDxf)->trigger();
    EXPECT_EQ(proposed, QStringList{QStringLiteral("untitled.dxf")});
    // The drawing is read by ezdxf, a DXF library independent of the exporter, so a malformed file
    // fails here.
    const SEzdxfReport report = ReadWithEzdxf(path + QStringLiteral(".dxf"));
    ASSERT_TRUE(report.bRead) << report.strFailure.toStdString();
    EXPECT_TRUE(report.errors.isEmpty());
    const auto notes = std::find_if(report.entities.begin(), report.entities.end(), [](const QString& e) {
        return e.contains(QStringLiteral("SPECIFICATION:"));
    });
    ASSERT_NE(notes, report.entities.end());
    // The note ends with the maker's name followed by the contact text stored in the settings
    // above.
    EXPECT_TRUE(notes->endsWith(QStringLiteral("BY QUORVEL, LIGHTING DIVISION, 555-0100.")));
}

TEST_F(CMainFrameDxfTest, ReplacingAFileIsAskedThroughThePrompt) {
    ASSERT_TRUE(m_doc.AddRelayPanel(1, 8));
    m_frame->UpdateCommandUI();
    const QString path = m_dir.filePath(QStringLiteral("riser.dxf"));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    // The question has to come through the prompt; a message box of the file dialog itself would
    // go unanswered here.
    m_prompt.Expect(QStringLiteral("riser.dxf already exists.\nDo you want to replace it?"),
                    CPrompt::Answer::Yes);
    AnswerSaveDialog(path);
    m_frame->Command(kExportDxf)->trigger();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A DXF file opens with group code 0 and the word SECTION on lines of their own, so the old
    // content is gone.
    EXPECT_TRUE(written.readAll().startsWith("0\r\nSECTION\r\n"));
}

TEST_F(CMainFrameDxfTest, TheEngravingCommandAsksForTheSheetNames) {
    // A switch with two buttons, hence two sheets: "plates.dxf" is chosen, and "plates_1.dxf" and
    // "plates_2.dxf" are written in its place.
    ASSERT_TRUE(m_doc.AddSwitch(1, 2));
    m_frame->UpdateCommandUI();
    QStringList proposed;
    AnswerSaveDialog(m_dir.filePath(QStringLiteral("plates.dxf")), &proposed);
    m_frame->Command(kExportEngraving)->trigger();
    EXPECT_EQ(proposed, QStringList{QString()});
    // Buttons without engraving still take their places: without an ENGRAVE section each
    // button has a sheet of its own.
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("plates_1.dxf"))));
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("plates_2.dxf"))));
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("plates.dxf"))));
}

} // namespace
