/*
 * Drives the form controls with simulated keys, mouse, wheel and clipboard and checks what they
 * report, where the focus goes and how they paint. One fixture shows a form bound to an
 * eight-relay panel and collects the Notify signals of its load-name edits as pairs of id and
 * code. Reports depend on focus, so those tests need an active window and move the focus through a
 * helper that waits for it. The button fixture counts paint events on a window of its own, and the
 * FocusMove tests send keys to widgets whose window is never shown.
 */
#include "CScriptedPrompt.h"
#include "devices/relay/CRelayDoc.h"
#include "document/CBolvarDoc.h"
#include "platform/ControlId.h"
#include "views/CBusItemView.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"
#include "views/CMyTextEdit.h"
#include "views/CQuorvelComboBox.h"
#include "views/CQuorvelEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The relay row ids of a panel form: relay i, column c.
int RelayId(int relay, int column) {
    // Both arguments count from zero and a relay owns nine ids, so column may run from 0 to 8:
    // relay 2's load edit is 2000 + 18 + 8 = 2026, and relay 3's button follows at 2027.
    return 2000 + 9 * relay + column;
}

// A form bound to an 8-relay panel, with a state button and a load-name edit per relay.
class FormControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.AddRelayPanel(1, 8));
        form =
            std::make_unique<CBusItemView>(103, bus.GetItem(1), CFormLinks{nullptr, nullptr, &bus, nullptr});
        for (int i = 0; i < 8; ++i) {
            auto* button =
                new CMyButton(u"R%1"_s.arg(i + 1), RelayId(i, 0), CMyButton::EKind::State, form.get());
            // Two relays share a line, so the relay below relay i is i + 2. For i = 5 the button
            // lands at x = 210, y = 50, under the one of relay 3.
            button->setGeometry(10 + 200 * (i % 2), 10 + 20 * (i / 2), 27, 17);
            auto* edit = new CMyEdit(RelayId(i, 8), form.get(), 16);
            edit->setGeometry(50 + 200 * (i % 2), 10 + 20 * (i / 2), 82, 17);
            QObject::connect(edit, &CMyEdit::Notify, [this](int id, int code) {
                reports.append({id, code});
            });
        }
        form->resize(500, 200);
        form->show();
        form->activateWindow();
        // A widget in an inactive window never gets hasFocus(), so the focus tests could not work
        // without this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // The default type lets a test ask about focus without knowing the control's class.
    template <typename T = QWidget> T* Control(int id) { return ControlId::Find<T>(form.get(), id); }
    void Focus(QWidget* w) {
        w->setFocus();
        // Focus may arrive through the event loop, so this polls for up to two seconds. The fatal
        // assertion also obliges the helper to return void.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->hasFocus(); }, 2000));
    }

    // bus takes a reference to prompt when it is constructed, so prompt has to be declared before
    // it.
    CScriptedPrompt prompt;
    CBolvarDoc bus{prompt};
    QList<std::pair<int, int>> reports;
    // Declared last and therefore destroyed first: the form was given a pointer to bus, and its
    // edits append to reports, so both must outlive it.
    std::unique_ptr<CBusItemView> form;
};

TEST_F(FormControlsTest, EnterCommitsAndMovesToTheSameFieldOfTheNextLine) {
    auto* first = Control<CMyEdit>(RelayId(0, 8));
    Focus(first);
    QTest::keyClicks(first, u"Hall"_s);
    QTest::keyClick(first, Qt::Key_Return);
    // The relay below relay 1 is relay 3: two relays share a line.
    EXPECT_TRUE(Control(RelayId(2, 8))->hasFocus());
    // Stops the test before front() is called on an empty list. Later reports are allowed here,
    // because only the first one is judged.
    ASSERT_GE(reports.size(), 1);
    EXPECT_EQ(reports.front(), std::make_pair(RelayId(0, 8), 2));
    EXPECT_EQ(first->GetCommittedText(), u"Hall"_s);

    auto* last = Control<CMyEdit>(RelayId(7, 8));
    Focus(last);
    // Cleared after the focus change, since leaving the previous field may report as well and the
    // comparison below is exact.
    reports.clear();
    // Relay 8 has no line below it, so the focus stays. Nothing was typed either, which shows that
    // Enter commits an unchanged field too.
    QTest::keyClick(last, Qt::Key_Return);
    EXPECT_TRUE(last->hasFocus());
    EXPECT_EQ(reports, (QList<std::pair<int, int>>{{RelayId(7, 8), 2}}));
}

// A step up or down is two relays and keeps the column: index 3 goes to 1 and stays there, 5 goes
// to 7 and stays there. The edits use column 8 and the buttons column 0, so both kinds of control
// are covered.
TEST_F(FormControlsTest, ArrowsWalkTheRowsAndStopAtTheEnds) {
    auto* edit = Control<CMyEdit>(RelayId(3, 8));
    Focus(edit);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_TRUE(Control(RelayId(1, 8))->hasFocus());
    QTest::keyClick(Control(RelayId(1, 8)), Qt::Key_Up);
    EXPECT_TRUE(Control(RelayId(1, 8))->hasFocus());

    auto* button = Control<CMyButton>(RelayId(5, 0));
    Focus(button);
    QTest::keyClick(button, Qt::Key_Down);
    EXPECT_TRUE(Control(RelayId(7, 0))->hasFocus());
    QTest::keyClick(Control(RelayId(7, 0)), Qt::Key_Down);
    EXPECT_TRUE(Control(RelayId(7, 0))->hasFocus());
    QTest::keyClick(Control(RelayId(7, 0)), Qt::Key_Up);
    EXPECT_TRUE(Control(RelayId(5, 0))->hasFocus());
}

TEST_F(FormControlsTest, EscKeepsTheTextAndOnlyLeavingCommits) {
    auto* edit = Control<CMyEdit>(RelayId(0, 8));
    Focus(edit);
    QTest::keyClicks(edit, u"Lobby"_s);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), u"Lobby"_s);
    // Neither the typing nor Esc has reported by now, so the single pair found after the focus
    // moves can come only from leaving.
    EXPECT_TRUE(reports.isEmpty());
    Focus(Control(RelayId(1, 8)));
    EXPECT_EQ(reports, (QList<std::pair<int, int>>{{RelayId(0, 8), 2}}));
}

TEST_F(FormControlsTest, ACommitDuringTheFormsHandlingIsDropped) {
    auto* edit = Control<CMyEdit>(RelayId(0, 8));
    // A form whose handler moves the focus away: the focus loss must not report again.
    QObject::connect(edit, &CMyEdit::Notify, [this] { Control(RelayId(4, 8))->setFocus(); });
    // The fixture's handler was connected first and so runs first: the pair is already in reports
    // when the second handler takes the focus away, still inside the same signal.
    Focus(edit);
    QTest::keyClick(edit, Qt::Key_Return);
    // Counts this one pair instead of comparing the whole list, because other fields may report as
    // the focus travels.
    EXPECT_EQ(reports.count({RelayId(0, 8), 2}), 1);
}

TEST_F(FormControlsTest, DraggingTextOntoAShorterFieldCutsAndCommitsIt) {
    auto* source = new CMyEdit(900, form.get());
    source->setGeometry(10, 150, 150, 20);
    source->setText(u"ABCDEFGHIJKLMNOPQRST"_s);
    auto* target = new CMyEdit(901, form.get(), 8);
    target->setGeometry(200, 150, 100, 20);
    QList<int> committed;
    QObject::connect(target, &CMyEdit::Notify, [&](int id, int code) { committed.append(id * 10 + code); });
    // Children added to a form that is already visible stay hidden until they are shown
    // themselves.
    source->show();
    target->show();

    QTest::mousePress(source, Qt::LeftButton, {}, QPoint(5, 5));
    // The release goes to the source, as it does while a mouse button is held, but at a point over
    // the target: (250, 160) on the form is (240, 10) in the source's coordinates, and the target
    // covers x from 200 to 300.
    QTest::mouseRelease(source, Qt::LeftButton, {}, source->mapFrom(form.get(), QPoint(250, 160)));
    EXPECT_EQ(target->text(), u"ABCDEFGH"_s);
    // Id and code are packed into one number, 901 * 10 + 2, so the list proves that the drop
    // committed exactly once.
    EXPECT_EQ(committed, QList<int>{9012});

    // A read-only field takes nothing.
    target->setReadOnly(true);
    // A new text, so that a drop wrongly taken would show in the target.
    source->setText(u"other"_s);
    QTest::mousePress(source, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(source, Qt::LeftButton, {}, source->mapFrom(form.get(), QPoint(250, 160)));
    EXPECT_EQ(target->text(), u"ABCDEFGH"_s);
}

struct LimitCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    QString start;
    std::function<void(CMyEdit*)> act;
    QString expected;
};

class TypingLimit : public FormControlsTest, public testing::WithParamInterface<LimitCase> {};

void Paste(CMyEdit* edit, const QString& text) {
    // Goes through the clipboard and the shortcut, so the field handles the text as a user's
    // paste.
    QApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// The limit of 16 stops the user's typing, pasting included; the program's text stays whole.
TEST_P(TypingLimit, StopsTypingOnly) {
    const LimitCase& c = GetParam();
    auto* edit = Control<CMyEdit>(RelayId(0, 8));
    Focus(edit);
    edit->setText(c.start);
    // Checked before acting: the 20 characters of kTwenty must survive setText although the limit
    // is 16.
    EXPECT_EQ(edit->text(), c.start);
    c.act(edit);
    EXPECT_EQ(edit->text(), c.expected);
}

const QString kTwenty = u"A name of twenty ch."_s;

INSTANTIATE_TEST_SUITE_P(
    FormControlsTest, TypingLimit,
    testing::Values(
        LimitCase{"TypingEndsAtTheLimit", QString(),
                  [](CMyEdit* e) { QTest::keyClicks(e, u"ABCDEFGHIJKLMNOPQRST"_s); }, u"ABCDEFGHIJKLMNOP"_s},
        LimitCase{"ALongerTextTakesNoMore", kTwenty, [](CMyEdit* e) { QTest::keyClicks(e, u"X"_s); }, kTwenty},
        LimitCase{"ShorteningALongerTextMakesNoRoomAboveTheLimit", kTwenty,
                  [](CMyEdit* e) {
                      // 20 characters become 19, which is still above 16, so X and Y are both
                      // refused and just the final period is gone.
                      QTest::keyClick(e, Qt::Key_Backspace);
                      QTest::keyClicks(e, u"XY"_s);
                  },
                  u"A name of twenty ch"_s},
        LimitCase{"APasteKeepsWhatFits", u"ABCDEFGHIJKLMN"_s, [](CMyEdit* e) { Paste(e, u"123456"_s); },
                  u"ABCDEFGHIJKLMN12"_s},
        LimitCase{"APasteOverTheSelection", u"ABCDEFGHIJKLMNOP"_s,
                  [](CMyEdit* e) {
                      // Replacing four selected characters leaves 12 of 16, so four of the six
                      // pasted ones fit: wxyz goes in and 12 is cut.
                      e->setSelection(0, 4);
                      Paste(e, u"wxyz12"_s);
                  },
                  u"wxyzEFGHIJKLMNOP"_s},
        LimitCase{"AFullFieldRefusesAPaste", u"ABCDEFGHIJKLMNOP"_s, [](CMyEdit* e) { Paste(e, u"Q"_s); },
                  u"ABCDEFGHIJKLMNOP"_s}),
    [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

TEST_F(FormControlsTest, AListReportsOnlyTheUsersChoice) {
    auto* box = new CMyComboBox(1034, form.get());
    box->addItems({u"TK 5104"_s, u"TK 3108"_s, u"TK 3116"_s});
    box->setGeometry(10, 150, 100, 20);
    box->show();
    QSignalSpy spy(box, &CMyComboBox::Notify);
    // The spy is already listening, so the zero count below covers both this call and the focus
    // change. The items were added before it, as the first item added to an empty list changes the
    // current index.
    box->SetCurSelQuiet(1);
    Focus(box);
    EXPECT_EQ(spy.count(), 0);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentIndex(), 2);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 1034);
    // The signal carries the id first and the code second.
    EXPECT_EQ(spy.at(0).at(1).toInt(), 3);
}

// Scrolling a form with the pointer over its lists must not change them.
TEST_F(FormControlsTest, TheWheelChangesOnlyTheListBeingWorkedIn) {
    auto* box = new CMyComboBox(1034, form.get());
    auto* scene = new CQuorvelComboBox(10100, form.get());
    // The two lists have different classes, so the element type must be spelled out for the braces
    // to work in this loop.
    for (QComboBox* list : std::initializer_list<QComboBox*>{box, scene}) {
        list->addItems({u"a"_s, u"b"_s, u"c"_s});
        list->setGeometry(10, 150, 100, 20);
        list->show();
    }
    QSignalSpy spy(box, &CMyComboBox::Notify);
    auto turn = [](QComboBox* list) {
        // An angle of -120 is one notch towards the user, which moves a list one entry down. The
        // event is sent straight to the list, so it does not matter that the two lists lie on top
        // of each other.
        QWheelEvent wheel(QPointF(5, 5), list->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list, &wheel);
    };
    turn(box);
    turn(scene);
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(scene->currentIndex(), 0);
    EXPECT_EQ(spy.count(), 0);
    // The same turn that was ignored before now moves the index from 0 to 1 and reports once:
    // focus is the sole difference.
    Focus(box);
    turn(box);
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(FormControlsTest, AMultiLineFieldKeepsEnterAndCommitsOnLeaving) {
    auto* comments = new CMyTextEdit(1043, form.get());
    comments->setGeometry(10, 150, 200, 40);
    comments->show();
    QSignalSpy spy(comments, &CMyTextEdit::Notify);
    comments->SetCrLfText(u"one\r\ntwo"_s);
    Focus(comments);
    // Without this the new line could be typed into the middle of the text that was just set.
    comments->moveCursor(QTextCursor::End);
    QTest::keyClick(comments, Qt::Key_Return);
    QTest::keyClicks(comments, u"three"_s);
    EXPECT_EQ(spy.count(), 0);
    // Tab has to leave the field instead of entering a tab character, and leaving is what commits.
    QTest::keyClick(comments, Qt::Key_Tab);
    EXPECT_FALSE(comments->hasFocus());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(comments->GetCrLfText(), u"one\r\ntwo\r\nthree"_s);
}

// A stored text with other breaks comes back as stored when the field was only passed
// through, and with CR LF breaks once it is edited.
TEST_F(FormControlsTest, AMultiLineFieldPassedThroughGivesBackTheStoredText) {
    auto* comments = new CMyTextEdit(1043, form.get());
    comments->setGeometry(10, 150, 200, 40);
    comments->show();
    const QString stored = u"one\ntwo\rthree"_s;
    comments->SetCrLfText(stored);
    // The editor shows both kinds of break as the same line end, so the stored form cannot be
    // recovered from the visible text.
    EXPECT_EQ(comments->toPlainText(), u"one\ntwo\nthree"_s);
    Focus(comments);
    QTest::keyClick(comments, Qt::Key_Tab);
    EXPECT_EQ(comments->GetCrLfText(), stored);
    Focus(comments);
    comments->moveCursor(QTextCursor::End);
    // One typed character counts as an edit and turns both breaks into CR LF, not just those near
    // the change.
    QTest::keyClicks(comments, u"!"_s);
    EXPECT_EQ(comments->GetCrLfText(), u"one\r\ntwo\r\nthree!"_s);
}

class CMyButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        button.setGeometry(0, 0, 40, 20);
        button.installEventFilter(&paints);
        button.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
        QApplication::processEvents();
        // The first exposure paints the button, so the count restarts once those events have been
        // handled.
        paints.count = 0;
    }
    struct PaintCounter : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            count += e->type() == QEvent::Paint ? 1 : 0;
            // False lets the paint go on to the button; the filter merely counts.
            return false;
        }
    } paints;
    CMyButton button{u"R1"_s, 2000, CMyButton::EKind::State};
};

TEST_F(CMyButtonTest, APostedStateRepaintsOnlyWhenItChanges) {
    button.PostStateCommand(0);
    QApplication::processEvents();
    EXPECT_EQ(paints.count, 0);
    button.PostStateCommand(2);
    // The posted command has not taken effect yet; it arrives when the event loop runs in the wait
    // below.
    EXPECT_EQ(button.GetState(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.count > 0; }, 2000));
    EXPECT_EQ(button.GetState(), 2);
    // 8 and -1 are out of range and leave the state at 2 instead of being clamped.
    button.SetState(8);
    button.SetState(-1);
    EXPECT_EQ(button.GetState(), 2);
}

TEST_F(CMyButtonTest, AHoldIgnoresStateCommandsUntilLifted) {
    button.StartTimedState(5000);
    button.OnStateCommand(3);
    EXPECT_EQ(button.GetState(), 0);
    // A time of 0 ends the hold at once, so the test need not wait out the 5000 ms.
    button.StartTimedState(0);
    button.OnStateCommand(3);
    EXPECT_EQ(button.GetState(), 3);
}

TEST_F(CMyButtonTest, PushingSplitsTheColoursLower) {
    button.SetState(4); // grey above green
    // At a height of 20 this is row 11, just below the middle. It is green while the button is up
    // and grey once pushed, while row 13 stays green, so the split moves down by one or two rows.
    const int row = button.height() / 2 + 1;
    const int x = 3; // clear of the edges and of the text
    EXPECT_EQ(button.grab().toImage().pixelColor(x, row), QColor(0, 192, 0));
    button.setDown(true);
    EXPECT_EQ(button.grab().toImage().pixelColor(x, row), QColor(192, 192, 192));
    EXPECT_EQ(button.grab().toImage().pixelColor(x, row + 2), QColor(0, 192, 0));
}

struct SMoveCase {
    const char* label;
    int caret;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // For the other codes FocusMove must carry this value and the caret must stay where it was.
    int code; // 0: the field keeps the key
};

class QuorvelEditMoves : public ::testing::TestWithParam<SMoveCase> {};

TEST_P(QuorvelEditMoves, AnswersTheKeyWithItsCode) {
    const SMoveCase& c = GetParam();
    QWidget window;
    auto* edit = new CQuorvelEdit(10000, &window);
    edit->setText(u"100"_s);
    edit->setCursorPosition(c.caret);
    QSignalSpy spy(edit, &CQuorvelEdit::FocusMove);
    QTest::keyClick(edit, c.key, c.modifiers);
    if (c.code == 0) {
        EXPECT_EQ(spy.count(), 0);
        // The key has to do its normal work here: a caret that did not move would mean it was
        // swallowed silently.
        EXPECT_NE(edit->cursorPosition(), c.caret);
    } else {
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.at(0).at(0).toInt(), c.code);
        EXPECT_EQ(edit->cursorPosition(), c.caret);
    }
}

// The text 100 has caret places 0 to 3. Right is reported from 3 and Left from 0, while inside the
// text they move the caret. Up, Down, Tab and Shift+Tab are tried from 1, so they are reported
// without being at an edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuorvelEditMoves,
    ::testing::Values(SMoveCase{"RightInside", 2, Qt::Key_Right, {}, 0},
                      SMoveCase{"RightAtEnd", 3, Qt::Key_Right, {}, 0x1009},
                      SMoveCase{"LeftInside", 1, Qt::Key_Left, {}, 0},
                      SMoveCase{"LeftAtStart", 0, Qt::Key_Left, {}, 0x1109},
                      SMoveCase{"Up", 1, Qt::Key_Up, {}, 0x26}, SMoveCase{"Down", 1, Qt::Key_Down, {}, 0x28},
                      SMoveCase{"Tab", 1, Qt::Key_Tab, {}, 9},
                      SMoveCase{"ShiftTab", 1, Qt::Key_Backtab, Qt::ShiftModifier, 0x109}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CQuorvelComboBoxTest, ReportsTheArrowAndStillMovesTheSelection) {
    QWidget window;
    auto* box = new CQuorvelComboBox(10100, &window);
    box->addItems({u"a"_s, u"b"_s, u"c"_s});
    QSignalSpy spy(box, &CQuorvelComboBox::FocusMove);
    QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 0x28);
    EXPECT_EQ(box->currentIndex(), 1);
    QTest::keyClick(box, Qt::Key_A);
    // A letter is not a focus move, so the count stays at one.
    EXPECT_EQ(spy.count(), 1);
}

} // namespace
