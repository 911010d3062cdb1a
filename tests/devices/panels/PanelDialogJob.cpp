/*
 * Sets up a fresh document with one or more panels for dialog tests and plays the user's mouse on
 * real widgets. The constructor resets the global option lists and attaches the mark counter, the
 * Add functions create a panel and return it by its own type, and the destructor undoes the global
 * changes. The free functions report failures through GoogleTest, and a failed assertion there
 * ends only the helper, not the calling test.
 */
#include "PanelDialogJob.h"

#include "devices/breaker/CBreakerDoc.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "document/COptionLists.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

void CRecordingForm::CheckObsoleteRelayType(int type) {
    calls << QStringLiteral("check %1").arg(type);
    if (pRelays)
        pRelays->CheckObsoleteRelayType(type);
}

PanelDialogJob::PanelDialogJob() {
    theOptionLists.Clear();
    theOptionLists.AddBuiltInLists();
    // Runs before the counter is attached, so nothing it does is counted.
    bus.OnNewDocument();
    bus.SetHost(&marks);
}

PanelDialogJob::~PanelDialogJob() {
    // The counter is declared after bus and so destroyed before it; detaching it keeps bus from
    // holding a dangling pointer.
    bus.SetHost(nullptr);
    theOptionLists.Clear();
    theOptionLists.AddBuiltInLists();
}

namespace {

// Null if the address is empty or holds another kind of panel. An empty name keeps the one the
// panel already has.
template <typename Doc> Doc* Named(CBolvarDoc& bus, int address, const QString& name) {
    auto* doc = dynamic_cast<Doc*>(bus.GetItem(address));
    EXPECT_NE(doc, nullptr) << address;
    if (doc && !name.isEmpty())
        doc->m_strName = name;
    return doc;
}

} // namespace

CRelayDoc* PanelDialogJob::AddRelays(int address, int relays, const QString& name) {
    EXPECT_TRUE(bus.AddRelayPanel(address, relays));
    return Named<CRelayDoc>(bus, address, name);
}

CBreakerDoc* PanelDialogJob::AddBreakers(int address, int breakers, const QString& name) {
    EXPECT_TRUE(bus.AddBreakerPanel(address, breakers));
    return Named<CBreakerDoc>(bus, address, name);
}

CDimmerDoc* PanelDialogJob::AddDimmer(int address, int outputs, const QString& name) {
    EXPECT_TRUE(bus.AddDimmerPanel(address, outputs));
    return Named<CDimmerDoc>(bus, address, name);
}

int PanelDialogJob::TakeMarks() {
    // Reads and resets in one step: after two marks it returns 2, then 0.
    return std::exchange(marks.nMarks, 0);
}

void ShowAndWait(QWidget* window) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
}

void Click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void ChooseEntry(QComboBox* list, int index) {
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(index >= 0 && index < list->count()) << index;
    // Uses the real popup, so the list emits its signals as for a user, unlike setting the index
    // in code.
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const QModelIndex entry = view->model()->index(index, list->modelColumn(), view->rootIndex());
    view->scrollTo(entry);
    // An entry can be wider than the open list: click on the part that shows.
    const QRect shown = view->visualRect(entry).intersected(view->viewport()->rect());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, shown.center());
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(list->currentIndex(), index);
}

void ChooseText(QComboBox* list, const QString& text) {
    ASSERT_NE(list, nullptr);
    // The whole text must match, including case.
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    ChooseEntry(list, index);
}

QStringList EntriesOf(const QComboBox* list) {
    QStringList texts;
    // A null list gives no entries instead of a crash.
    for (int i = 0; list && i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}
