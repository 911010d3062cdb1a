/*
 * Brings up the real main window around a new document so that a test can drive it by command, key
 * or tree selection. Settings go to a scratch folder, the ports come from a fixed list, and
 * messages go to the scripted prompt. The window is built last, as it is handed the document,
 * controller, manager, forms and settings.
 */
#include "CFrameFixture.h"
#include "UiDriver.h"

#include "document/CBusItemDoc.h"
#include "views/CBolvarView.h"

#include <QAction>
#include <QTest>

CProbeForm::CProbeForm(CBusItemDoc* document, const CFormLinks& links)
    : CBusItemView(0, document, links), field(new QLineEdit(this)) {}

// Reads its document directly, so that a freed one shows under AddressSanitizer.
CProbeForm::~CProbeForm() {
    if (GetDocument() && GetDocument()->m_nType > 0 && GetDocument()->m_strName.size() >= 0)
        shownName = GetDocument()->m_strName;
}

void CFrameFixture::SetUp() {
    m_pSettings =
        std::make_unique<QSettings>(m_scratch.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    m_pController = std::make_unique<CDocController>(m_doc, m_prompt, *m_pSettings);
    // Ports() is virtual and called later through the lambda, so a derived fixture can supply its
    // own list.
    m_pManager = std::make_unique<CConnectionManager>([this] { return Ports(); });
    // The program's own UDP port 9999 is for the one test that holds its lock.
    m_pManager->SetUdpLocalPort(0);
    m_doc.OnNewDocument();
    m_pFrame = std::make_unique<CMainFrame>(m_doc, *m_pController, *m_pManager, m_forms, *m_pSettings);
    m_pFrame->SetUrlOpener([](const QUrl&) {
        ADD_FAILURE() << "no help document is opened in this test";
        return false;
    });
    m_pFrame->resize(1000, 700);
    m_pFrame->show();
    QApplication::setActiveWindow(m_pFrame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame.get()));
}

QList<CPortRecord> CFrameFixture::Ports() const {
    return {
        {QStringLiteral("ttyBOLVAR1"), QStringLiteral("ttyBOLVAR1"), QString(), QString()},
        {QStringLiteral("ttyBOLVAR0"), QStringLiteral("ttyBOLVAR0"), QString(), QString()},
        {QStringLiteral("Dial-up Modem"), QStringLiteral("ttyBOLVARUSB0"), QStringLiteral("Modems/1"),
         QStringLiteral("ATZ\r")},
    };
}

void CFrameFixture::TearDown() {
    EXPECT_TRUE(AllModalAnswersUsed()) << "a dialog the test answered never came up";
    // The window goes while the document, controller and manager it was given still stand.
    m_pFrame.reset();
}

CBolvarView& CFrameFixture::Tree() {
    return *m_pFrame->GetBusTree();
}

void CFrameFixture::UseProbeForm(int type) {
    m_forms.Register(type, [](CBusItemDoc* document, const CFormLinks& links, QWidget*) {
        auto* form = new CProbeForm(document, links);
        form->shownName = document->m_strName;
        return form;
    });
}

CProbeForm* CFrameFixture::Probe() const {
    // Null when no form is shown or the form is of another class.
    return dynamic_cast<CProbeForm*>(m_pFrame->GetForm());
}

void CFrameFixture::Select(int address) {
    // A device added straight to the document may have no node yet, so the tree is refreshed
    // before a second lookup.
    if (!Tree().FindNode(address))
        Tree().Refresh(-1, false);
    Tree().SelectItem(Tree().FindNode(address));
}

void CFrameFixture::Key(int key, Qt::KeyboardModifiers modifiers) {
    QApplication::setActiveWindow(m_pFrame.get());
    QTest::keyClick(m_pFrame.get(), Qt::Key(key), modifiers);
}

void CFrameFixture::Trigger(int command) {
    QAction* action = m_pFrame->Command(command);
    ASSERT_NE(action, nullptr) << command;
    // Triggering a disabled action does nothing, so the state is updated and asserted first.
    m_pFrame->UpdateCommandUI();
    ASSERT_TRUE(action->isEnabled()) << command;
    action->trigger();
}
