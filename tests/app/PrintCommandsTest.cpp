/*
 * Checks what the program prints from two sides: the preview built from the main window, and the
 * command-line print run. In the window tests keyboard focus decides what is printed, so each one
 * moves the focus, confirms that it arrived and then counts pages through PreviewNow. The fixture
 * holds one job in memory, which the window shows and the tests change between previews. The
 * command-line tests hand CPrintSwitches a file path and a printer name instead, so the job has to
 * be saved to disk before Run can read it.
 */
#include "CPdfPages.h"
#include "CScriptedPrompt.h"
#include "app/CMainFrame.h"
#include "app/CPrintSwitches.h"
#include "comm/CConnectionManager.h"
#include "devices/clock/CDTCDoc.h"
#include "devices/groups/CGroup.h"
#include "document/CBolvarDoc.h"
#include "document/CDocController.h"
#include "views/CBolvarView.h"
#include "views/CFormRegistry.h"
#include "views/CPrintRunner.h"

#include <QCommandLineParser>
#include <QFile>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A device form as the device folders make them: bound to its document, with a field that
// takes the focus.
class CTestDeviceForm : public CBusItemView {
public:
    // The layout and the field are children of the form, so Qt deletes them with it.
    CTestDeviceForm(CBusItemDoc* document, const CFormLinks& links) : CBusItemView(0, document, links) {
        auto* layout = new QVBoxLayout(this);
        field = new QLineEdit(this);
        layout->addWidget(field);
    }
    QLineEdit* field;
};

// The main window over a job with a clock and a relay panel.
class PrintCommandsTest : public ::testing::Test {
protected:
    // The port list is empty, so the connection manager has no serial port to work with during
    // these tests.
    PrintCommandsTest()
        : settings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat), manager(QList<CPortRecord>{}),
          controller(doc, prompt, settings) {}

    // The clock ends up as item 0 and the relay panel as item 1, which Clock() and the tests rely
    // on. The window has to be active before a test starts, because a widget in an inactive window
    // does not get the keyboard focus that the tests assert.
    void SetUp() override {
        ASSERT_TRUE(doc.AddDTCClock(false));
        ASSERT_TRUE(doc.AddRelayPanel(1, 8));
        frame = std::make_unique<CMainFrame>(doc, controller, manager, forms, settings);
        frame->resize(1000, 700);
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
    // The window goes first, while the document, controller, manager and forms it was built on
    // still exist.
    void TearDown() override { frame.reset(); }

    CDTCDoc* Clock() { return dynamic_cast<CDTCDoc*>(doc.GetItem(0)); }
    // Puts the first count schedules into use by giving them group 1. Later ones keep their value,
    // so a caller that wants fewer than before must first set them all to 0.
    void UseSchedules(int count) {
        for (int s = 0; s < count; ++s)
            Clock()->m_aSchedules[static_cast<std::size_t>(s)].m_nGroup = 1;
    }

    // The preview of what Print Preview acts on now: its page count (0 when no preview opens)
    // and whether it shows two pages at once.
    std::pair<int, bool> PreviewNow() {
        const std::unique_ptr<QPrintPreviewDialog> dialog =
            frame->PrintRunner().MakePreview(frame->PrintTarget(), frame.get());
        if (!dialog)
            return {0, false};
        // A preview without its widget gives -1, which cannot be mistaken for the 0 of a preview
        // that did not open.
        auto* view = dialog->findChild<QPrintPreviewWidget*>();
        EXPECT_NE(view, nullptr);
        if (!view)
            return {-1, false};
        // The dialog is never shown, so the pages are laid out here on demand; before that the
        // page count would not reflect the job.
        view->updatePreview();
        return {view->pageCount(), view->viewMode() == QPrintPreviewWidget::FacingPagesView};
    }

    // Declaration order matters: the settings file lies in dir, the document takes the prompt, and
    // the controller takes document, prompt and settings, so each is built before its user and
    // destroyed after it.
    QTemporaryDir dir;
    CScriptedPrompt prompt;
    CBolvarDoc doc{prompt};
    QSettings settings;
    CConnectionManager manager;
    CDocController controller;
    CFormRegistry forms;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(PrintCommandsTest, PreviewFromTheTreeAndTheCoverPagePrintsTheJob) {
    UseSchedules(4);
    frame->GetBusTree()->setFocus();
    QApplication::processEvents();
    // Clock pages 1 and 2, the relay panel on page 3.
    EXPECT_EQ(PreviewNow(), std::make_pair(3, true));

    frame->ShowCoverPage();
    CBusItemView* cover = frame->GetForm();
    ASSERT_NE(cover, nullptr);
    cover->setFocusPolicy(Qt::StrongFocus);
    cover->setFocus();
    QApplication::processEvents();
    // Had the focus stayed on the tree, the whole job would be previewed anyway and the check
    // below would prove nothing about the cover page.
    ASSERT_TRUE(cover->hasFocus());
    // Loads on a group bring in the group schedule: 2 clock pages + 1 relay page + 1 group page =
    // 4.
    doc.GetGroup(0)->m_strOnLoads = QStringLiteral("LCP 1:1");
    EXPECT_EQ(PreviewNow(), std::make_pair(4, true)) << "the group schedule follows";
}

TEST_F(PrintCommandsTest, PreviewFromADeviceFormPrintsThatDevice) {
    struct Case {
        int schedules;
        int pages;
        bool twoAtOnce;
    };
    // The counts fit three schedules to a page: 7 need 3 pages and 2 need 1. With none in use
    // there is nothing to print, so no preview opens and PreviewNow gives 0.
    for (const Case& c : {Case{7, 3, true}, Case{2, 1, false}, Case{0, 0, false}}) {
        // Without this reset the second case would still have the 7 schedules of the first.
        for (auto& schedule : Clock()->m_aSchedules)
            schedule.m_nGroup = 0;
        UseSchedules(c.schedules);
        auto* form = new CTestDeviceForm(Clock(), frame->FormLinks());
        frame->ShowForm(form);
        form->field->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(form->field->hasFocus());
        EXPECT_EQ(PreviewNow(), std::make_pair(c.pages, c.twoAtOnce)) << c.schedules;
    }
    // A relay panel's form prepares its one page.
    auto* relay = new CTestDeviceForm(doc.GetItem(1), frame->FormLinks());
    frame->ShowForm(relay);
    relay->field->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(PreviewNow(), std::make_pair(1, false));
}

// Each control device's form previews the device's one page; a switch is previewed alone,
// though the job puts two on a page.
TEST_F(PrintCommandsTest, PreviewFromAControlDeviceFormPrintsItsPage) {
    ASSERT_TRUE(doc.AddSwitch(10, 2));
    ASSERT_TRUE(doc.AddSwitch(11, 4));
    ASSERT_TRUE(doc.AddContactInput(20, 8));
    ASSERT_TRUE(doc.AddPhotocell(30));
    ASSERT_TRUE(doc.AddInterfaceCard(40));
    ASSERT_TRUE(doc.AddThermostatInterface(50, 32));
    // These are the numbers the devices were added under, so the list must follow the calls above.
    for (const int a : {10, 11, 20, 30, 40, 50}) {
        auto* form = new CTestDeviceForm(doc.GetItem(a), frame->FormLinks());
        frame->ShowForm(form);
        form->field->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(form->field->hasFocus());
        EXPECT_EQ(PreviewNow(), std::make_pair(1, false)) << a;
    }
}

TEST_F(PrintCommandsTest, PrintSwitchPrintsToAPdfFilePrinter) {
    UseSchedules(1);
    doc.m_astrCover[CBolvarDoc::CoverJobName] = QStringLiteral("Harbour Hall");
    // One schedule in use and one group with loads make 3 pages: clock, relay panel and group
    // schedule.
    doc.GetGroup(1)->m_strOnLoads = QStringLiteral("LCP 1:1-4");
    const QString job = dir.filePath(QStringLiteral("job.bus2"));
    ASSERT_TRUE(doc.OnSaveDocument(job));

    CPrintSwitches switches;
    switches.m_strFile = doc.GetPathName();
    // The upper-case ending shows that a PDF file is recognised whatever the case of its
    // extension.
    switches.m_strPrinter = dir.filePath(QStringLiteral("out.PDF"));
    QString errors;
    QTextStream stream(&errors);
    EXPECT_EQ(switches.Run(stream), 0) << errors.toStdString();
    const QString info = RunPoppler(QStringLiteral("pdfinfo"), {switches.m_strPrinter});
    // The newline in the pattern keeps a count such as 30 from passing as 3.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << info.toStdString();
    const QString text =
        RunPoppler(QStringLiteral("pdftotext"), {switches.m_strPrinter, QStringLiteral("-")});
    for (const char* title :
         {"Time Clock Schedule", "Relay Panel Schedule", "Group Schedule", "Harbour Hall"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(title))) << title;

    switches.m_strFile = dir.filePath(QStringLiteral("missing.bus2"));
    // Cleared so that the check below sees just the second run's message.
    errors.clear();
    EXPECT_NE(switches.Run(stream), 0);
    EXPECT_TRUE(errors.contains(QStringLiteral("Cannot open the job"))) << errors.toStdString();
}

TEST(PrintSwitchesTest, ReadsTheFileAndThePrinter) {
    struct Case {
        QStringList arguments;
        bool given;
        const char* file;
        const char* printer;
    };
    // The word after --print-to is taken as the printer, so with out.pdf alone the file stays
    // empty though a print run was asked for. A bare file name is no print run, and Parse leaves
    // both fields empty.
    const Case cases[] = {
        {{QStringLiteral("--print"), QStringLiteral("a.bus2")}, true, "a.bus2", ""},
        {{QStringLiteral("--print-to"), QStringLiteral("Office Laser"), QStringLiteral("b.bus2")},
         true,
         "b.bus2",
         "Office Laser"},
        {{QStringLiteral("--print-to"), QStringLiteral("out.pdf")}, true, "", "out.pdf"},
        {{QStringLiteral("c.bus2")}, false, "", ""},
    };
    for (const Case& c : cases) {
        QCommandLineParser parser;
        parser.addPositionalArgument(QStringLiteral("file"), QString());
        CPrintSwitches::AddOptions(parser);
        // The parser skips the first entry as the program's name, so one is put in front.
        ASSERT_TRUE(parser.parse(QStringList{QStringLiteral("bolvar")} + c.arguments))
            << parser.errorText().toStdString();
        CPrintSwitches switches;
        EXPECT_EQ(switches.Parse(parser), c.given) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(switches.m_strFile.toStdString(), c.file);
        EXPECT_EQ(switches.m_strPrinter.toStdString(), c.printer);
    }
    // The raw command line tells a print run before the application exists.
    const char* printing[] = {"bolvar", "--print-to=out.pdf", "job.bus2"};
    // This name begins with the letters of --print but is not that switch, so matching on the
    // prefix would wrongly start a print run.
    const char* opening[] = {"bolvar", "--printer-less.bus2"};
    EXPECT_TRUE(CPrintSwitches::InArguments(3, const_cast<char**>(printing)));
    EXPECT_FALSE(CPrintSwitches::InArguments(2, const_cast<char**>(opening)));
    // Without a file there is nothing to open.
    CPrintSwitches none;
    none.m_strPrinter = QStringLiteral("out.pdf");
    QString errors;
    QTextStream stream(&errors);
    EXPECT_NE(none.Run(stream), 0);
    EXPECT_FALSE(errors.isEmpty());
}

// Each way a print run can fail ends with a reason and a non-zero status, and leaves no
// printout behind.
TEST(PrintSwitchesTest, FailuresGiveTheReasonAndANonZeroStatus) {
    QTemporaryDir dir;
    CScriptedPrompt prompt;
    CBolvarDoc doc(prompt);
    ASSERT_TRUE(doc.AddRelayPanel(1, 8));
    const QString job = dir.filePath(QStringLiteral("job.bus2"));
    ASSERT_TRUE(doc.OnSaveDocument(job));
    struct Case {
        QString file;
        QString printer;
        const char* reason;
    };
    // Each case has one thing wrong. The first two pair a usable PDF path with a file that does
    // not exist or is a folder; the last two pair the saved job with an unknown printer or a PDF
    // in a folder that does not exist.
    const Case cases[] = {
        {dir.filePath(QStringLiteral("missing.bus2")), dir.filePath(QStringLiteral("a.pdf")), "No such file"},
        {dir.path(), dir.filePath(QStringLiteral("b.pdf")), "Cannot open the job"},
        {job, QStringLiteral("No Printer By This Name"),
         "There is no printer named No Printer By This Name."},
        {job, dir.filePath(QStringLiteral("no folder/c.pdf")), "could not be printed on"},
    };
    for (const Case& c : cases) {
        CPrintSwitches switches;
        switches.m_strFile = c.file;
        switches.m_strPrinter = c.printer;
        QString errors;
        QTextStream stream(&errors);
        EXPECT_NE(switches.Run(stream), 0) << c.reason;
        EXPECT_TRUE(errors.contains(QString::fromUtf8(c.reason))) << errors.toStdString();
        EXPECT_FALSE(QFile::exists(c.printer)) << c.reason;
    }
}

} // namespace
