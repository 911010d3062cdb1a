/*
 * Prepares a new job for the panel form tests and plays the user's part on their fields. The
 * option lists are shared by the whole program, so SetUp rebuilds them before each test. The input
 * helpers assert inside themselves, which ends the helper but not the test that called it.
 */
#include "PanelFormTest.h"

#include "document/COptionLists.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// The breaker lists come only from the option file (items "second text,text=id"); the
// relay-type lists are built in.
constexpr const char* kOptionFile = "1P_REMOTE_BREAKER_AMPS=COMBO\n"
                                    "Spc,Spc=0\n15,15=15\n20,20=20\n30,30=30\n\n"
                                    "2P_REMOTE_BREAKER_AMPS=COMBO\n"
                                    "20,20=20\n30,30=30\n\n"
                                    "1P_BRANCH_BREAKER_AMPS=COMBO\n"
                                    "Spc,Spc=0\n15,15=15\n20,20=20\n\n"
                                    "REMOTE_BREAKERS_POLES=COMBO\n"
                                    "1,1=1\n2,2=2\n\n"
                                    "BRANCH_BREAKERS_POLES=COMBO\n"
                                    "1,1=1\n2,2=2\n3,3=3\n\n"
                                    "DIMMER_INPUT=COMBO\n"
                                    "Photocell,Photocell=1\nSlider,Slider=2\n\n";

} // namespace

void PanelFormTest::SetUp() {
    theOptionLists.Clear();
    theOptionLists.Parse(kOptionFile);
    theOptionLists.AddBuiltInLists();
    bus.OnNewDocument();
    // Attached after OnNewDocument, so creating the job does not reach the counter.
    bus.SetHost(&counter);
}

void PanelFormTest::TearDown() {
    // The counter is declared after bus and so is destroyed before it; detaching keeps bus from
    // holding a dangling host.
    bus.SetHost(nullptr);
}

void PanelFormTest::Show(CBusItemView& form) {
    form.resize(900, 700);
    form.OnInitialUpdate();
    form.show();
    form.activateWindow();
    // Keyboard focus needs an active window, so the helpers below rely on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

void PanelFormTest::TypeAndEnter(QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void PanelFormTest::TypeAndLeave(QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // clearFocus sends no focus-out event from a field that never had the focus, and the text
    // would then not be handed in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 2000));
    edit->selectAll();
    QTest::keyClicks(edit, text);
    edit->clearFocus();
}

void PanelFormTest::Choose(QComboBox* list, int index) {
    ASSERT_NE(list, nullptr);
    ASSERT_LT(index, list->count());
    list->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for user action, so it is emitted
    // here by hand.
    emit list->activated(index);
}

void PanelFormTest::ChooseText(QComboBox* list, const QString& text) {
    ASSERT_NE(list, nullptr);
    const int index = list->findText(text);
    // findText returns -1 when no entry matches exactly.
    ASSERT_GE(index, 0) << text.toStdString();
    Choose(list, index);
}

QStringList PanelFormTest::Entries(const QComboBox* list) {
    QStringList texts;
    // A null list gives an empty result.
    for (int i = 0; list && i < list->count(); ++i)
        texts.append(list->itemText(i));
    return texts;
}
