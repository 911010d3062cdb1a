// A new user's round: add a breaker and a dimmer panel, set them up on their forms, save,
// reopen and find everything, then undo step by step.

#include "PanelFormTest.h"
#include "devices/breaker/CBreakerDoc.h"
#include "devices/breaker/CBreakerView.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/dimmer/CDimmerHeaderWnd.h"
#include "devices/dimmer/CDimmerPropView.h"
#include "devices/dimmer/CDimmerPropWnd.h"
#include "devices/dimmer/CDimmerView.h"
#include "devices/dimmer/CSceneWnd.h"
#include "devices/dimmer/CTabWnd.h"
#include "platform/ControlId.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"

#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Record = CSceneTable::SSceneRecord;
using Setting = CSceneTable::SOutputSetting;
using H = CDimmerHeaderWnd;
using C = CDimmerPropWnd;

class PanelFormsJobTest : public PanelFormTest {
protected:
    template <typename T = QWidget> static T* Find(const QWidget* w, int id) {
        return ControlId::Find<T>(w, id);
    }
    // Gives null when the row's control is not a line edit, which TypeAndLeave then reports.
    static QLineEdit* Edit(CLayoutTableWnd* w, int row) { return qobject_cast<QLineEdit*>(w->Control(row)); }
};

TEST_F(PanelFormsJobTest, SetUpSavedReopenedAndUndoneStepByStep) {
    ASSERT_TRUE(bus.AddBreakerPanel(1, 42));
    ASSERT_TRUE(bus.AddDimmerPanel(7, 8));
    // The photocell card at 20 supplies the source ID#20-2 chosen for the dimmer output below.
    ASSERT_TRUE(bus.AddPhotocell(20));
    // Adding the three devices has left marks; counting starts with the first change on a form.
    counter.nMarks = 0;

    auto* breaker = dynamic_cast<CBreakerDoc*>(bus.GetItem(1));
    {
        // The block destroys the form before the next one opens on the same job.
        CBreakerView form(breaker, Links());
        Show(form);
        TypeAndEnter(Find<CMyEdit>(&form, CBreakerView::RowId(0, CBreakerView::ColLoadName)), u"Stage"_s);
        ChooseText(Find<CMyComboBox>(&form, CBreakerView::RowId(0, CBreakerView::ColPoles)), u"2"_s);
        ChooseText(Find<CMyComboBox>(&form, CBreakerView::RowId(0, CBreakerView::ColAmps)), u"30"_s);
    }
    EXPECT_EQ(counter.nMarks, 3);

    auto* dimmer = dynamic_cast<CDimmerDoc*>(bus.GetItem(7));
    {
        CDimmerView form(dimmer, Links());
        Show(form);
        // Choosing this model changes the board type and turns outputs beyond its four, such as
        // index 6, into spaces.
        ChooseText(Find<CMyComboBox>(&form, 1034), u"Lumo 04"_s);
        CSceneWnd* scenes = form.SceneEditor();
        ASSERT_NE(scenes, nullptr);
        // Scene 5: a timer and a photocell output.
        ChooseText(scenes->Header()->List(H::RowTimer), u"Timer"_s);
        // The minutes are handed in when the field loses the focus, not by Enter.
        TypeAndLeave(Edit(scenes->Header(), H::RowTimerMinutes), u"10"_s);
        // Columns count from zero, so this is output 3.
        ChooseText(scenes->Strip()->Column(2)->List(C::RowMode), u"PC"_s);
        ChooseText(scenes->Strip()->Column(2)->List(C::RowSource), u"ID#20-2"_s);
        // Scene 6: outputs 1 and 2 bound.
        scenes->Tabs()->SetCurSel(1);
        // Binding output 1 also writes its partner: output 1 gets mode 7 and output 2 mode 8, in
        // one change.
        ChooseText(scenes->Strip()->Column(0)->List(C::RowMode), u"PC-Bind"_s);
    }
    // Six changes on the dimmer form: model, timer, minutes, mode, source and binding.
    EXPECT_EQ(counter.nMarks, 3 + 6);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"job.bus2"_s);
    ASSERT_TRUE(bus.OnSaveDocument(path));

    CScriptedPrompt otherPrompt;
    // The file is read into a second document, so that bus keeps its undo steps for the last part.
    CBolvarDoc reopened(otherPrompt);
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    const auto* b = dynamic_cast<CBreakerDoc*>(reopened.GetItem(1));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_astrLoadName[0], u"Stage");
    EXPECT_EQ(b->m_anPoles[0], 2);
    EXPECT_EQ(b->m_anAmps[0], 30);
    const auto* d = dynamic_cast<CDimmerDoc*>(reopened.GetItem(7));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->m_nBoardType, CDimmerDoc::BoardDimmer4);
    EXPECT_EQ(d->m_anRelayType[6], CDimmerDoc::kSpaceType);
    // Record 0 is scene 5 and record 1 is scene 6.
    const Record& five = d->m_sceneTable.m_aRecord[0];
    EXPECT_EQ(five.anWord[Record::Timer], 1);
    EXPECT_EQ(five.anWord[Record::TimerMinutes], 10);
    EXPECT_EQ(five.aOutput[2].anWord[Setting::Mode], 1);
    // A source is stored as address and trigger number: (20 << 8) | 2 is 5122, shown as ID#20-2.
    EXPECT_EQ(five.aOutput[2].anWord[Setting::Source], (20 << 8) | 2);
    const Record& six = d->m_sceneTable.m_aRecord[1];
    EXPECT_EQ(six.aOutput[0].anWord[Setting::Mode], 7);
    EXPECT_EQ(six.aOutput[1].anWord[Setting::Mode], 8);

    // Undo walks back one change at a time; the ring holds the last five.
    const auto scene = [&](int record) -> const Record& {
        return dynamic_cast<CDimmerDoc*>(bus.GetItem(7))
            ->m_sceneTable.m_aRecord[static_cast<std::size_t>(record)];
    };
    // Takes back the binding in a single step; scene 5 stays as it was.
    ASSERT_TRUE(bus.Undo(true));
    EXPECT_EQ(scene(1).aOutput[1].anWord[Setting::Mode], 0);
    EXPECT_EQ(scene(0).aOutput[2].anWord[Setting::Source], (20 << 8) | 2);
    // Takes back the source but leaves the mode chosen before it.
    ASSERT_TRUE(bus.Undo(true));
    EXPECT_NE(scene(0).aOutput[2].anWord[Setting::Source], (20 << 8) | 2);
    EXPECT_EQ(scene(0).aOutput[2].anWord[Setting::Mode], 1);
    ASSERT_TRUE(bus.Undo(true));
    EXPECT_EQ(scene(0).aOutput[2].anWord[Setting::Mode], 0);
    EXPECT_EQ(scene(0).anWord[Record::TimerMinutes], 10);
    // The minutes return to 3, the value they had before 10 was typed.
    ASSERT_TRUE(bus.Undo(true));
    EXPECT_EQ(scene(0).anWord[Record::TimerMinutes], 3);
    EXPECT_EQ(scene(0).anWord[Record::Timer], 1);
    // Nine changes were made, but only the last four can be taken back: binding, source, mode and
    // minutes. The timer choice therefore stays.
    EXPECT_FALSE(bus.Undo(false));
}

} // namespace
