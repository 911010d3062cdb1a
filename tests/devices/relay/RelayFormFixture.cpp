/*
 * Builds the job and the form that the relay tests share and drives the form as a user would.
 * SetUp adds an eight-relay panel at address 1, Open creates its form through the registry and
 * waits until the window is active, and the input helpers then send keys and clicks by control id.
 * Keyboard helpers need that active window, since focus cannot be gained without it.
 */
#include "RelayFormFixture.h"

#include "devices/DeviceForms.h"
#include "document/COptionLists.h"
#include "platform/CNotifyEvent.h"
#include "views/CFormRegistry.h"
#include "views/CMyButton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

void RelayFormFixture::SetUpTestSuite() {
    theOptionLists.Clear();
    theOptionLists.AddBuiltInLists();
    // These lists fix the mounting choices the tests count on: two entries for the first rating
    // and a single one for the other.
    ASSERT_TRUE(theOptionLists.Parse("RELAY_PANELMOUNTING_NEMA1=COMBO\nFL,Flush=0\nSU,Surface=1\n\n"
                                     "RELAY_PANELMOUNTING_NEMAX=COMBO\nSU,Surface=0\n\n"));
}

void RelayFormFixture::SetUp() {
    ASSERT_TRUE(bus.AddRelayPanel(1, 8));
    // Adding the panel may mark the job, so the flag is cleared to make later checks speak for the
    // test alone.
    bus.SetModifiedFlag(false);
}

void RelayFormFixture::TearDown() {
    Close();
}

CRelayView* RelayFormFixture::Open(int a) {
    Close();
    CFormRegistry registry;
    RegisterDeviceForms(registry);
    CBusItemView* view =
        registry.Create(bus.GetItem(a), CFormLinks{nullptr, nullptr, &bus, &requests}, nullptr);
    // The form is owned here from now on. A view of another type casts to null, which is reported
    // and ends Open early.
    form.reset(qobject_cast<CRelayView*>(view));
    EXPECT_NE(form, nullptr);
    if (!form)
        return nullptr;
    // Connected before the first update so that a refresh requested during it is recorded too.
    QObject::connect(form.get(), &CBusItemView::TreeRefreshRequested,
                     [this](int address) { treeRefreshes.append(address); });
    form->OnInitialUpdate();
    form->resize(1100, 900);
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return form.get();
}

void RelayFormFixture::Close() {
    form.reset();
}

void RelayFormFixture::Focus(int id) {
    QWidget* control = Control(id);
    ASSERT_NE(control, nullptr) << id;
    control->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return control->hasFocus(); }, 2000)) << id;
}

void RelayFormFixture::Type(int id, const QString& text) {
    Focus(id);
    QWidget* control = Control(id);
    // Selects the old text and deletes it, so the typed text replaces it and is not added to it.
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(control, Qt::Key_Delete);
    QTest::keyClicks(control, text);
    QTest::keyClick(control, Qt::Key_Return);
}

void RelayFormFixture::Choose(int id, int index) {
    Focus(id);
    Pick(Control<QComboBox>(id), index);
}

void RelayFormFixture::Pick(QComboBox* list, int index) {
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(index >= 0 && index < list->count()) << ControlId::Of(list) << " " << index;
    // Arrow keys on a closed list confirm every entry passed: pick from the open list instead.
    QTest::keyClick(list, Qt::Key_F4);
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, 2000)) << ControlId::Of(list);
    // This only highlights the entry; the Return that follows confirms it as a user's choice and
    // closes the list.
    view->setCurrentIndex(list->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }, 2000)) << ControlId::Of(list);
}

void RelayFormFixture::Click(int id) {
    QWidget* control = Control(id);
    ASSERT_NE(control, nullptr) << id;
    QTest::mouseClick(control, Qt::LeftButton);
}

void RelayFormFixture::Post(int code, int detail, quint32 key) {
    // The notification is queued, so the events have to be processed before a caller can see its
    // effect.
    CNotifyEvent::Post(form.get(), CNotifyEvent::MakeWParam(code, detail), key);
    QApplication::processEvents();
    // The reset goes through the buttons' deferred state command.
    QApplication::processEvents();
}
