/*
 * Drives CBolvarDoc through the life of a job: new, changed, undone, opened, saved and refused,
 * with questions and messages answered by a CScriptedPrompt. Job files are built line by line with
 * Lines and WriteFile in a temporary folder, opened through the document, and the fields are then
 * compared with what was written. SetModifiedFlag(true) after an edit is what closes an undo step
 * and sets off the revision offer, so tests edit fields first and call it afterwards. An expected
 * answer has to be queued before the call that asks for it. The later tests also attach a host
 * that records what the document asks of the windows and in which order.
 */
#include "CScriptedPrompt.h"
#include "devices/groups/CGroup.h"
#include "devices/relay/CRelayDoc.h"
#include "devices/switch/CSwitchDoc.h"
#include "document/CAutoSavePause.h"
#include "document/CBolvarDoc.h"
#include "document/CBusItemDoc.h"
#include "document/CDeviceFactory.h"
#include "document/CDocumentHost.h"
#include "document/CJobArchive.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>

#include <unistd.h>

namespace {

// Cases of the tables below print as their names.
template <typename Case>
requires requires(const Case& c) {
    // Only checked for validity, not run: the operator takes part just for case types whose name
    // converts to std::string. RevisionNumbersCase has no name and so keeps the default printing.
    std::string(c.name);
}
std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.name;
}

// Builds job file bytes with CRLF after each entry. Entries go in pairs, a code line and then its
// value line, so "39", "3" is one record; leaving out one string shifts every pair after it.
QByteArray Lines(std::initializer_list<const char*> lines) {
    QByteArray bytes;
    for (const char* line : lines)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

void WriteFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    // A failed ASSERT leaves only this helper, not the test that called it. The test then goes on
    // without the file and fails at its own checks.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// Gives the bytes of the job without touching a file, the path or the modified state, so two
// states can be compared as a whole.
QByteArray Save(CBolvarDoc& doc) {
    CJobArchive ar = CJobArchive::ForStoring();
    doc.Serialize(ar);
    return ar.Data();
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // A file that can't be opened gives the same empty array as an empty file. A test that
    // compares two reads should first make sure that one of them isn't empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A job created with New whose first change already made revision 1.
struct NewJob {
    // Declared before doc because doc is built with a reference to it and goes on asking it
    // questions. Members are destroyed in reverse order, so the prompt outlives the document.
    CScriptedPrompt prompt;
    CBolvarDoc doc{prompt};
    NewJob() { doc.OnNewDocument(); }

    // Makes one undoable change. Besides the name, the type of group 0 changes on every call: any
    // value but 1 becomes 1, and 1 becomes 2, so 0 runs 1, 2, 1 and so on.
    void Change(const QString& name) {
        doc.GetGroup(0)->m_nType = doc.GetGroup(0)->m_nType == 1 ? 2 : 1;
        doc.m_astrCover[CBolvarDoc::CoverJobName] = name;
        doc.SetModifiedFlag(true);
    }
    QString Name() const { return doc.m_astrCover[CBolvarDoc::CoverJobName]; }
};

// The history holds five states, the current one and four to go back to. After step 6 the undos
// give steps 5, 4, 3 and 2; step 1 and the empty new job have dropped out.
TEST(CBolvarDocLifecycleTest, FourUndoStepsAfterSixChangesThenRedoAndItsCut) {
    NewJob job;
    for (int i = 1; i <= 6; ++i)
        job.Change(QStringLiteral("step %1").arg(i));
    for (int i = 5; i >= 2; --i) {
        // With false the call only tells whether a step is available; with true it takes the step.
        // The name is therefore still unchanged after this line and moves on the next one.
        ASSERT_TRUE(job.doc.Undo(false));
        EXPECT_TRUE(job.doc.Undo(true));
        EXPECT_EQ(job.Name(), QStringLiteral("step %1").arg(i));
    }
    EXPECT_FALSE(job.doc.Undo(false));
    EXPECT_FALSE(job.doc.Undo(true));

    EXPECT_TRUE(job.doc.Redo(true));
    EXPECT_EQ(job.Name(), u"step 3");
    // The job stands at step 3, so steps 4 to 6 can still be redone. This makes the refusal after
    // the new change below meaningful.
    EXPECT_TRUE(job.doc.Redo(false));

    // A new change after undo ends the redo line.
    job.Change(QStringLiteral("branch"));
    EXPECT_FALSE(job.doc.Redo(false));
    EXPECT_TRUE(job.doc.Undo(true));
    EXPECT_EQ(job.Name(), u"step 3");
}

// The history here is the empty job, the relay at address 5, then the switch at address 5. Since
// the types differ, undo can't reuse the object at the address and has to put one of the other
// class there.
TEST(CBolvarDocLifecycleTest, UndoAcrossADeviceTypeChangeAtOneAddress) {
    NewJob job;
    std::unique_ptr<CBusItemDoc> panel = CDeviceFactory::Create(2, &job.doc);
    panel->m_strName = QStringLiteral("Lobby");
    panel->m_nLcpIndex = 4;
    // Ownership of the device passes to the document here, so panel is empty afterwards and the
    // device is reached through GetItem(5).
    job.doc.EnterItem(5, std::move(panel));
    job.doc.UpdateFreeAddresses();
    job.doc.SetModifiedFlag(true);

    job.doc.DiscardItem(5);
    std::unique_ptr<CBusItemDoc> sw = CDeviceFactory::Create(3, &job.doc);
    sw->m_nLcpIndex = 7; // a stray index from a bad file: switches take no LCP number
    job.doc.EnterItem(5, std::move(sw));
    job.doc.SetModifiedFlag(true);
    ASSERT_NE(dynamic_cast<CSwitchDoc*>(job.doc.GetItem(5)), nullptr);

    ASSERT_TRUE(job.doc.Undo(true));
    auto* restored = dynamic_cast<CRelayDoc*>(job.doc.GetItem(5));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->m_strName, u"Lobby");
    // The restored device must belong to the live document and not to the stored copy it came
    // from, or its later calls would work on the wrong job.
    EXPECT_EQ(restored->GetBusDoc(), &job.doc);
    // The LCP table follows the restored indexes without renumbering.
    EXPECT_TRUE(job.doc.IsLcpTaken(4));

    ASSERT_TRUE(job.doc.Redo(true));
    EXPECT_FALSE(job.doc.IsLcpTaken(4));
    // Number 7 stays free even though the switch carries it in m_nLcpIndex: the table is built
    // from devices that take an LCP number, not from each index found.
    EXPECT_FALSE(job.doc.IsLcpTaken(7));

    // The first undo goes from the switch back to the relay, the second from the relay to the job
    // as new, where address 5 is empty and number 4 is free again.
    ASSERT_TRUE(job.doc.Undo(true));
    ASSERT_TRUE(job.doc.Undo(true));
    EXPECT_EQ(job.doc.GetItem(5), nullptr);
    EXPECT_FALSE(job.doc.IsLcpTaken(4));
}

// When the type at an address is the same in both states, undo writes the old fields into the
// existing object. Code that holds the pointer, such as a bound form, stays valid and sees the
// name go back to empty.
TEST(CBolvarDocLifecycleTest, UndoKeepsTheDeviceObjectOfTheSameType) {
    NewJob job;
    job.doc.EnterItem(5, CDeviceFactory::Create(3, &job.doc));
    job.doc.SetModifiedFlag(true);
    CBusItemDoc* shown = job.doc.GetItem(5); // a form is bound to this object
    shown->m_strName = QStringLiteral("Renamed");
    job.doc.SetModifiedFlag(true);
    ASSERT_TRUE(job.doc.Undo(true));
    EXPECT_EQ(job.doc.GetItem(5), shown);
    EXPECT_TRUE(shown->m_strName.isEmpty());
}

// A transfer keeps automatic saves off while it runs and leaves the user's choice as it was.
TEST(CBolvarDocLifecycleTest, AutoSaveIsOffWhileAPauseLasts) {
    // The value 0 matters as much as 1: a pause that simply switched saving on at its end would
    // pass for 1 and fail for 0.
    for (const int chosen : {1, 0}) {
        NewJob job;
        job.doc.m_nAutoSave = chosen;
        {
            const CAutoSavePause pause(job.doc);
            EXPECT_EQ(job.doc.m_nAutoSave, 0);
            // The document is changed while the pause lasts, so the value checked after the block
            // has to come from what the pause remembered.
            job.doc.ClearCoverPage();
        }
        // The pause has left its block and been destroyed here, which is the moment the earlier
        // value comes back.
        EXPECT_EQ(job.doc.m_nAutoSave, chosen);
    }
}

// No answer is scripted, since a new job gets its first revision without a question. The second
// change adds none, so the count stays at 1 and index 1 has no entry.
TEST(CBolvarDocLifecycleTest, FirstChangeAfterNewMakesRevisionOneWithoutAsking) {
    NewJob job;
    job.Change(QStringLiteral("a"));
    job.Change(QStringLiteral("b"));
    EXPECT_EQ(job.doc.m_revisions.m_nCount, 1);
    QString entry;
    ASSERT_TRUE(job.doc.GetRevision(0, entry));
    const QString date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_TRUE(entry.startsWith(date + QStringLiteral(" Rev 1 "))) << entry.toStdString();
    EXPECT_TRUE(entry.contains(u'\\'));
    EXPECT_FALSE(job.doc.GetRevision(1, entry));
    // Filled beforehand so that an empty result shows that the call wrote to it and didn't just
    // leave it alone.
    QString note = QStringLiteral("x");
    ASSERT_TRUE(job.doc.GetRevisionNote(0, note));
    EXPECT_TRUE(note.isEmpty());
}

TEST(CBolvarDocLifecycleTest, ReopenedJobAsksForANewRevision) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.bus2"));
    // Records 39 and 40 give the revision count and the first index, 41 to 43 the entries of
    // revisions 1 to 3. Record 59 is the note of the third one, read back below at index 2.
    WriteFile(path, Lines({"0", "HEADER", "39", "3", "40", "0", "41", "r1", "42", "r2", "43", "r3", "59",
                           "old note", "100", "33555465", "1", "ENDHEADER"}));
    for (CPrompt::Answer answer : {CPrompt::Answer::Yes, CPrompt::Answer::No}) {
        CScriptedPrompt prompt;
        CBolvarDoc doc(prompt);
        ASSERT_TRUE(doc.OnOpenDocument(path));
        EXPECT_FALSE(doc.IsModified());
        // Queued only after opening, as the question belongs to the first change and not to the
        // load.
        prompt.Expect(QStringLiteral("Would you like to create a new revision?"), answer);
        doc.m_astrCover[0] = QStringLiteral("changed");
        doc.SetModifiedFlag(true);
        doc.SetModifiedFlag(true); // asked once per open
        QString entry;
        if (answer == CPrompt::Answer::Yes) {
            EXPECT_EQ(doc.m_revisions.m_nCount, 4);
            ASSERT_TRUE(doc.GetRevision(3, entry));
            // The entry at index 3 is numbered 4: with a first index of 0, the number is the index
            // plus one.
            EXPECT_TRUE(entry.contains(QStringLiteral(" Rev 4 ")));
            QString note = QStringLiteral("x");
            doc.GetRevisionNote(3, note);
            EXPECT_TRUE(note.isEmpty());
        } else {
            EXPECT_EQ(doc.m_revisions.m_nCount, 3);
        }
        // Checked for both answers: neither accepting nor declining the offer may disturb the
        // notes that came with the file.
        doc.GetRevisionNote(2, entry);
        EXPECT_EQ(entry, u"old note");
    }
}

// The revision made by the first change is part of every later snapshot: undoing a later
// change keeps it and the used-up offer, so the job is never asked twice.
struct RevisionUndoCase {
    // Used both for printing the case and as part of the test name, so it must be unique and hold
    // only letters, digits or underscores.
    const char* name;
    bool opened; // a job read with one revision, else a new job
    int count;   // revisions after the first change
};

class RevisionUndoTest : public ::testing::TestWithParam<RevisionUndoCase> {};

TEST_P(RevisionUndoTest, UndoOfALaterChangeKeepsTheRevision) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("one.bus2"));
    WriteFile(path, Lines({"0", "HEADER", "39", "1", "40", "0", "41", "r1", "1", "ENDHEADER"}));
    NewJob job;
    // The job starts as new in both cases. Opening the file replaces it and its history, after
    // which the first change asks a question that needs a scripted answer.
    if (GetParam().opened) {
        ASSERT_TRUE(job.doc.OnOpenDocument(path));
        job.prompt.Expect(QStringLiteral("Would you like to create a new revision?"), CPrompt::Answer::Yes);
    }
    job.Change(QStringLiteral("A"));
    const QString rev = QStringLiteral(" Rev %1 ").arg(GetParam().count);
    job.Change(QStringLiteral("B"));
    // Goes back from B to A. The revision was made during change A, before that state was stored,
    // so it's part of what comes back.
    ASSERT_TRUE(job.doc.Undo(true));
    EXPECT_EQ(job.Name(), u"A");
    EXPECT_EQ(job.doc.m_revisions.m_nCount, GetParam().count);
    QString entry;
    ASSERT_TRUE(job.doc.GetRevision(GetParam().count - 1, entry));
    EXPECT_TRUE(entry.contains(rev)) << entry.toStdString();
    job.Change(QStringLiteral("C")); // no second question
    EXPECT_EQ(job.doc.m_revisions.m_nCount, GetParam().count);
    // Confirms that the queued answer was really used in the opened case; otherwise a job that
    // never asked could slip through.
    EXPECT_TRUE(job.prompt.AllAnswered());
}

// The count is what the job began with plus the one made by the first change: 1 + 1 = 2 for the
// file, 0 + 1 = 1 for the new job.
INSTANTIATE_TEST_SUITE_P(CBolvarDocLifecycleTest, RevisionUndoTest,
                         ::testing::Values(RevisionUndoCase{"OpenedJob", true, 2},
                                           RevisionUndoCase{"NewJob", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The highest revision count a file may give still leaves room for one more revision.
TEST(CBolvarDocLifecycleTest, RevisionCountAtTheTopOfTheRangeTakesOneMore) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("top.bus2"));
    WriteFile(path, Lines({"0", "HEADER", "39", "2147483647", "40", "0", "1", "ENDHEADER"}));
    CScriptedPrompt prompt;
    CBolvarDoc doc(prompt);
    ASSERT_TRUE(doc.OnOpenDocument(path));
    // The value from the file is lowered by one while reading, so that adding a revision reaches
    // INT_MAX and doesn't overflow.
    EXPECT_EQ(doc.m_revisions.m_nCount, INT_MAX - 1);
    prompt.Expect(QStringLiteral("Would you like to create a new revision?"), CPrompt::Answer::Yes);
    doc.SetModifiedFlag(true);
    EXPECT_EQ(doc.m_revisions.m_nCount, INT_MAX);
    QString entry;
    // Only 16 entries are kept, so index 15 is the newest one however large the count is.
    ASSERT_TRUE(doc.GetRevision(15, entry));
    EXPECT_TRUE(entry.contains(QStringLiteral(" Rev 2147483647 "))) << entry.toStdString();
}

TEST(CBolvarDocLifecycleTest, SixteenEntryWindowKeepsTheOldestAndDropsTheSecond) {
    NewJob job;
    // Fills all 16 places by hand, so the next revision has to push one out. The first index is
    // still 0 at this point.
    job.doc.m_revisions.m_nCount = 16;
    for (int i = 0; i < 16; ++i)
        job.doc.m_revisions.m_astrEntry[static_cast<std::size_t>(i)] = QStringLiteral("Rev %1").arg(i + 1);
    job.prompt.Expect(QStringLiteral("Would you like to create a new revision?"), CPrompt::Answer::Yes);
    job.doc.CreateRevision();
    EXPECT_EQ(job.doc.m_revisions.m_nCount, 17);
    // The count of 17 is one more than the window holds, so the first index becomes 17 - 16 = 1.
    // Index 0 keeps revision 1; an index i above it holds revision first + i + 1, so index 1 gives
    // 3 and index 15 gives 17.
    EXPECT_EQ(job.doc.m_revisions.m_nFirst, 1);
    QString entry;
    job.doc.GetRevision(0, entry);
    EXPECT_EQ(entry, u"Rev 1");
    job.doc.GetRevision(1, entry);
    EXPECT_EQ(entry, u"Rev 3");
    job.doc.GetRevision(15, entry);
    EXPECT_TRUE(entry.contains(QStringLiteral(" Rev 17 ")));
}

// Count and first index as text, just as they stand in the file, which allows values that don't
// fit an int.
struct RevisionNumbersCase {
    const char* count;
    const char* first;
    int expectedCount;
    int expectedFirst;
};

class RevisionNumbersTest : public ::testing::TestWithParam<RevisionNumbersCase> {};

TEST_P(RevisionNumbersTest, NumbersFromAFileAreValidated) {
    const RevisionNumbersCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.bus2"));
    WriteFile(path, Lines({"0", "HEADER", "39", c.count, "40", c.first, "1", "ENDHEADER"}));
    CScriptedPrompt prompt;
    CBolvarDoc doc(prompt);
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(doc.m_revisions.m_nCount, c.expectedCount);
    EXPECT_EQ(doc.m_revisions.m_nFirst, c.expectedFirst);
}

// A negative count or first index becomes 0, and a first index beyond the count is cut to it, so 9
// with a count of 4 gives 4. Above 16 revisions the first index is worked out as count - 16: 40
// gives 24, and the capped INT_MAX - 1 gives INT_MAX - 17. A count too large for an int ends up as
// 0.
INSTANTIATE_TEST_SUITE_P(Cases, RevisionNumbersTest,
                         ::testing::Values(RevisionNumbersCase{"5", "2", 5, 2},
                                           RevisionNumbersCase{"-3", "0", 0, 0},
                                           RevisionNumbersCase{"4", "-1", 4, 0},
                                           RevisionNumbersCase{"4", "9", 4, 4},
                                           RevisionNumbersCase{"40", "3", 40, 24},
                                           RevisionNumbersCase{"2147483647", "0", INT_MAX - 1, INT_MAX - 17},
                                           RevisionNumbersCase{"4294967295", "0", 0, 0}));

TEST(CBolvarDocLifecycleTest, OpeningResetsTheRevisionsOfThePreviousJob) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain.bus2"));
    // Has no HEADER section at all, so nothing in the file overwrites the old revisions; they have
    // to be cleared before reading.
    WriteFile(path, Lines({"0", "BUSITEMS", "1", "ENDBUSITEMS"}));
    NewJob job;
    job.Change(QStringLiteral("a")); // revision 1 of the new job
    ASSERT_TRUE(job.doc.OnOpenDocument(path));
    EXPECT_EQ(job.doc.m_revisions.m_nCount, 0);
    EXPECT_TRUE(job.doc.m_revisions.m_astrEntry[0].isEmpty());
    // The opened job is the first state of a fresh history, so there's no way back into the job
    // that was open before.
    EXPECT_EQ(job.doc.UndoPosition(), 0);
    EXPECT_FALSE(job.doc.Undo(false));
}

// The first snapshot is the job just begun or just read: undoing back to it brings back
// neither the revisions nor the used-up revision offer of the job it replaced.
TEST(CBolvarDocLifecycleTest, UndoToTheFirstSnapshotGivesTheJobAsNewOrOpened) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("three.bus2"));
    WriteFile(path, Lines({"0", "HEADER", "39", "3", "40", "0", "41", "r1", "42", "r2", "43", "r3", "1",
                           "ENDHEADER"}));
    const QString question = QStringLiteral("Would you like to create a new revision?");

    NewJob job;
    ASSERT_TRUE(job.doc.OnOpenDocument(path));
    // Answering No uses up the offer of this job without adding a revision. The new job below must
    // start with its own offer all the same.
    job.prompt.Expect(question, CPrompt::Answer::No);
    job.Change(QStringLiteral("three changed"));
    ASSERT_TRUE(job.doc.OnNewDocument());
    job.Change(QStringLiteral("new")); // revision 1 of the new job, without a question
    ASSERT_TRUE(job.doc.Undo(true));
    EXPECT_EQ(job.doc.m_revisions.m_nCount, 0);
    EXPECT_TRUE(job.doc.m_revisions.m_astrEntry[0].isEmpty());
    job.Change(QStringLiteral("new again"));
    // Undo took the job back to zero revisions with the offer unused, so the next change makes
    // revision 1 again and not revision 2.
    EXPECT_EQ(job.doc.m_revisions.m_nCount, 1);

    ASSERT_TRUE(job.doc.OnOpenDocument(path));
    job.prompt.Expect(question, CPrompt::Answer::No);
    job.Change(QStringLiteral("opened"));
    ASSERT_TRUE(job.doc.Undo(true));
    // The offer was declined before the undo, yet it's made again, because the state returned to
    // is the job as read. Accepting it now takes the count from 3 to 4.
    job.prompt.Expect(question, CPrompt::Answer::Yes);
    job.Change(QStringLiteral("opened again"));
    EXPECT_EQ(job.doc.m_revisions.m_nCount, 4);
}

TEST(CBolvarDocLifecycleTest, OldFilesAreSavedUnderTheBus2Extension) {
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("JOB.bus"));
    const QByteArray oldBytes = Lines({"0", "HEADER", "13", "2.00", "16", "Old", "1", "ENDHEADER"});
    WriteFile(old, oldBytes);
    CScriptedPrompt prompt;
    CBolvarDoc doc(prompt);
    ASSERT_TRUE(doc.OnOpenDocument(old));
    // A stamp of 0 marks a job read from an old file. It decides the renaming on save, not the
    // extension by itself.
    EXPECT_EQ(doc.m_nFileStamp, 0);
    ASSERT_TRUE(doc.OnSaveDocument(old));
    // The save was asked for under the old name but went to a new file beside it, so the old file
    // must still hold its bytes unchanged.
    EXPECT_EQ(ReadFile(old), oldBytes);
    const QString renamed = dir.filePath(QStringLiteral("JOB.BUS2"));
    EXPECT_TRUE(ReadFile(renamed).startsWith("0\r\nHEADER\r\n"));
    EXPECT_EQ(doc.GetPathName(), renamed);
    EXPECT_EQ(doc.GetTitle(), u"JOB.BUS2");
    // Saving brings the stamp up to date, which is why the next save no longer changes the name.
    EXPECT_EQ(doc.m_nFileStamp, CBolvarDoc::kFileStamp);
    // Saved once with the current stamp, the job keeps the name it is given.
    const QString other = dir.filePath(QStringLiteral("B.txt"));
    ASSERT_TRUE(doc.OnSaveDocument(other));
    EXPECT_EQ(doc.GetPathName(), other);
}

TEST(CBolvarDocLifecycleTest, RenamingLooksAtTheFileNameOnlyAndAsksBeforeReplacing) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("site.v2")));
    // The only dot is in the folder name. Looking for the extension in the whole path would cut it
    // at "site" and save in the wrong place; a file name without a dot is kept as it is.
    const QString noDot = dir.filePath(QStringLiteral("site.v2/JOB"));
    CScriptedPrompt prompt;
    CBolvarDoc doc(prompt);
    doc.m_nFileStamp = 0; // as read from a file without a stamp
    ASSERT_TRUE(doc.OnSaveDocument(noDot));
    EXPECT_EQ(doc.GetPathName(), noDot);

    // Set back by hand because the successful save above made the stamp current, and a current
    // stamp would skip the renaming.
    doc.m_nFileStamp = 0;
    const QString existing = dir.filePath(QStringLiteral("JOB.BUS2"));
    WriteFile(existing, "keep me");
    const QString question = QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(existing);
    prompt.Expect(question, CPrompt::Answer::No);
    // The question names the file after renaming, JOB.BUS2, and not the JOB.bus that was passed
    // in. Declining makes the save return false and leaves both the file and the document's path
    // alone.
    EXPECT_FALSE(doc.OnSaveDocument(dir.filePath(QStringLiteral("JOB.bus"))));
    EXPECT_EQ(ReadFile(existing), "keep me");
    EXPECT_EQ(doc.GetPathName(), noDot);
    prompt.Expect(question, CPrompt::Answer::Yes);
    EXPECT_TRUE(doc.OnSaveDocument(dir.filePath(QStringLiteral("JOB.bus"))));
    EXPECT_EQ(doc.GetPathName(), existing);
}

TEST(CBolvarDocLifecycleTest, AFailedSaveKeepsThePreviousFileAndPath) {
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.bus2"));
    NewJob job;
    ASSERT_TRUE(job.doc.OnSaveDocument(good));
    const QByteArray saved = ReadFile(good);
    job.Change(QStringLiteral("changed"));
    // Guards the comparisons below: were the first save empty or unreadable, two empty reads would
    // count as equal.
    ASSERT_FALSE(saved.isEmpty());

    // Each target fails for its own reason: a folder that doesn't exist, a name taken by a folder,
    // and a folder that can't be written to.
    std::vector<QString> targets = {dir.filePath(QStringLiteral("vanished/job.bus2"))};
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("is-a-folder.bus2")));
    targets.push_back(dir.filePath(QStringLiteral("is-a-folder.bus2")));
    if (geteuid() != 0) { // a read-only folder stops everyone but root
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("locked")));
        // Read and execute let the owner list and enter the folder, but without write permission
        // no file can be created in it.
        QFile::setPermissions(dir.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner);
        targets.push_back(dir.filePath(QStringLiteral("locked/job.bus2")));
    }
    for (const QString& target : targets) {
        // Only the start of the message is compared, up to the target path, as the text after it
        // may differ with the cause.
        job.prompt.ExpectStartingWith(QStringLiteral("Failed to save document.\n") + target);
        EXPECT_FALSE(job.doc.OnSaveDocument(target)) << target.toStdString();
        EXPECT_EQ(job.doc.GetPathName(), good);
        // The change must still count as unsaved after a failure, or the user could close the job
        // and lose it.
        EXPECT_TRUE(job.doc.IsModified());
        EXPECT_EQ(ReadFile(good), saved);
    }
}

TEST(CBolvarDocLifecycleTest, PartialLoadKeepsWhatWasReadAndWarns) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.bus2"));
    // Names address 5 twice and ends without the closing ENDBUSITEMS record. The device at address
    // 5 must still be there afterwards.
    WriteFile(path, Lines({"0", "BUSITEMS", "2", "BUSITEM", "12", "5", "13", "3", "3", "ENDBUSITEM", "2",
                           "BUSITEM", "12", "5", "13", "3", "3", "ENDBUSITEM"}));
    CScriptedPrompt prompt;
    prompt.Expect(
        QStringLiteral("The file could not be read completely. Only the part before the error was loaded."));
    CBolvarDoc doc(prompt);
    // A partial load counts as success: the result is true and the path is set, with the warning
    // as the only sign that something is absent. A refused file, by contrast, returns false.
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_NE(doc.GetItem(5), nullptr);
    EXPECT_EQ(prompt.Messages().back().icon, CPrompt::Icon::Warning);
    EXPECT_EQ(doc.GetPathName(), path);
}

TEST(CBolvarDocLifecycleTest, RefusedHeaderGivesANewEmptyJob) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pre.bus2"));
    // The value "Pre" comes before the 1.00 that gets the file refused, so it may already have
    // been read. The empty cover field below shows that nothing of it stays behind.
    WriteFile(path, Lines({"0", "HEADER", "16", "Pre", "13", "1.00", "1", "ENDHEADER"}));
    CScriptedPrompt prompt;
    prompt.Expect(
        QStringLiteral("The file was created with a pre-release version of this program.\nIt cannot be "
                       "loaded into this version."));
    CBolvarDoc doc(prompt);
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_TRUE(doc.m_astrCover[0].isEmpty());
    EXPECT_TRUE(doc.GetPathName().isEmpty());
    EXPECT_FALSE(doc.IsModified());
}

// Records what the document asks of the windows.
struct CRecordingHost : CDocumentHost {
    QStringList calls;
    // Kept apart from the call list, so countdown changes don't disturb the order checks. The
    // start value of -1 can't be mistaken for a countdown that was set to 0.
    int nCountdown = -1;
    void ShowCoverPage() override { calls << QStringLiteral("cover"); }
    void RefreshInputForm() override { calls << QStringLiteral("form"); }
    void DetachForm() override { calls << QStringLiteral("detach"); }
    void RefreshAll() override { calls << QStringLiteral("all"); }
    void SetAutoSaveCountdown(int ticks) override { nCountdown = ticks; }
    void RunEditGroupsDialog() override { calls << QStringLiteral("groups"); }
    void RunEditScheduleDialog() override { calls << QStringLiteral("schedules"); }
};

TEST(CBolvarDocLifecycleTest, TheWindowsFollowTheDocument) {
    CScriptedPrompt prompt;
    CBolvarDoc doc(prompt);
    CRecordingHost host;
    doc.SetHost(&host);
    doc.OnNewDocument();
    // The form is let go before the cover page is shown, while the devices it refers to are still
    // there.
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("detach"), QStringLiteral("cover")}));
    doc.SetModifiedFlag(true);
    // A change starts the countdown at 300 ticks, and clearing the modified flag stops it with 0.
    EXPECT_EQ(host.nCountdown, 300);
    doc.SetModifiedFlag(false);
    EXPECT_EQ(host.nCountdown, 0);
    host.calls.clear();
    ASSERT_TRUE(doc.Undo(true));
    // There was a single change, so a second undo has nowhere to go. It must leave the windows
    // alone, and the list below has no entries for it.
    EXPECT_FALSE(doc.Undo(true));
    ASSERT_TRUE(doc.Redo(true));
    doc.OnEditGroups();
    // Needed for the next call: without a clock on the bus the schedule dialog isn't run and a
    // message appears instead.
    doc.AddDTCClock(false);
    doc.OnEditTimeSchedule();
    EXPECT_EQ(host.calls,
              (QStringList{QStringLiteral("detach"), QStringLiteral("all"), QStringLiteral("detach"),
                           QStringLiteral("all"), QStringLiteral("groups"), QStringLiteral("form"),
                           QStringLiteral("schedules"), QStringLiteral("form")}));
}

// The right pane shows the device at one address, as the main window does: it lets go of the
// form when told and binds a form again by address afterwards.
struct CFormHost : CRecordingHost {
    CBolvarDoc* pDoc = nullptr;
    int nAddress = 0;
    // Not owned; it points into the document and is valid only until the device at that address is
    // replaced or removed. DetachForm clears it.
    CBusItemDoc* pShown = nullptr;
    QString strShown;
    QStringList astrAtDetach;

    void Bind() {
        // Always looked up by address and never kept across a whole copy of the job. An empty
        // address gives null and an empty name.
        pShown = pDoc->GetItem(nAddress);
        strShown = pShown ? pShown->m_strName : QString();
    }
    // The device the form shows is still the one at its address, with its own fields.
    void DetachForm() override {
        CRecordingHost::DetachForm();
        // The order of the tests matters: the pointer is compared with the device now at the
        // address before its name is read, so an object that is already gone is never touched.
        const bool intact = pShown && pDoc->GetItem(nAddress) == pShown && pShown->m_strName == strShown;
        astrAtDetach << (intact ? strShown : QStringLiteral("replaced"));
        pShown = nullptr;
    }
    void RefreshAll() override {
        CRecordingHost::RefreshAll();
        Bind();
    }
};

struct WholeCopyCase {
    const char* name;
    // Redo needs an undone step to return to, so that case goes back once before the form is
    // bound.
    bool undoFirst; // undo before the form is bound
    std::function<bool(CBolvarDoc&, const QString& file)> step;
    const char* shownBefore; // the device at ID#10 before and after the step ("" for none)
    const char* shownAfter;
};

class WholeCopyTest : public ::testing::TestWithParam<WholeCopyCase> {};

// B moved onto A's address pushes A, so undo and redo rewrite the object at ID#10 with the
// other device's fields; every whole copy of the job first lets the form go.
TEST_P(WholeCopyTest, TheFormIsLetGoBeforeAnyDeviceChanges) {
    const WholeCopyCase& c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("other.bus2"));
    WriteFile(file, Lines({"0", "BUSITEMS", "2", "BUSITEM", "12", "10", "13", "3", "15", "OTHER", "3",
                           "ENDBUSITEM", "1", "ENDBUSITEMS"}));
    NewJob job;
    // Puts switch A at address 10 and switch B at 30, each closed as its own step once the name is
    // set.
    for (auto [a, name] : {std::pair{10, "A"}, std::pair{30, "B"}}) {
        ASSERT_TRUE(job.doc.AddSwitch(a, 2));
        job.doc.GetItem(a)->m_strName = QString::fromLatin1(name);
        job.doc.SetModifiedFlag(true);
    }
    // B now stands at 10 and A has been pushed away. The move enters the history without a
    // SetModifiedFlag call here, as the Redo case relies on getting back to B.
    ASSERT_EQ(job.doc.MoveItem(30, 10, false), 10);
    if (c.undoFirst) {
        ASSERT_TRUE(job.doc.Undo(true));
    }

    CFormHost host;
    host.pDoc = &job.doc;
    host.nAddress = 10;
    host.Bind();
    ASSERT_EQ(host.strShown, QString::fromLatin1(c.shownBefore));
    // Attached only after the setup and the binding, so the recorded calls come from the tested
    // step alone.
    job.doc.SetHost(&host);
    ASSERT_TRUE(c.step(job.doc, file));
    // The host is declared after the job and so is destroyed first; the link is cut while both
    // still exist.
    job.doc.SetHost(nullptr);
    ASSERT_FALSE(host.calls.isEmpty());
    EXPECT_EQ(host.calls.front(), u"detach");
    // The list must have exactly one entry: the form was let go once, and at that moment the
    // device still had its own name. "replaced" here would mean the copying began too early.
    EXPECT_EQ(host.astrAtDetach, QStringList{QString::fromLatin1(c.shownBefore)});
    const CBusItemDoc* after = job.doc.GetItem(10);
    // An empty address gives a null QString, which compares equal to the empty text expected in
    // the New case.
    EXPECT_EQ(after ? after->m_strName : QString(), QString::fromLatin1(c.shownAfter));
    // Steps that don't refresh the windows leave the form unbound, so binding again is checked
    // only where a refresh was asked for.
    if (host.calls.contains(u"all")) {
        EXPECT_EQ(host.pShown, after);
    }
}

// Undo and Redo swap B and A at address 10, New leaves it empty, and Open fills it from the file
// prepared in the test.
INSTANTIATE_TEST_SUITE_P(
    CBolvarDocLifecycleTest, WholeCopyTest,
    ::testing::Values(
        WholeCopyCase{"Undo", false, [](CBolvarDoc& doc, const QString&) { return doc.Undo(true); }, "B",
                      "A"},
        WholeCopyCase{"Redo", true, [](CBolvarDoc& doc, const QString&) { return doc.Redo(true); }, "A", "B"},
        WholeCopyCase{"New", false, [](CBolvarDoc& doc, const QString&) { return doc.OnNewDocument(); }, "B",
                      ""},
        WholeCopyCase{"Open", false,
                      [](CBolvarDoc& doc, const QString& file) { return doc.OnOpenDocument(file); }, "B",
                      "OTHER"}),
    [](const auto& info) { return std::string(info.param.name); });

// Groups travel whole with the job's copies: undo of a group edit brings back its name and
// the seven further numbers, and a clone saves the same bytes as the job.
TEST(CBolvarDocLifecycleTest, WholeCopiesCarryEveryGroupField) {
    NewJob job;
    job.Change(QStringLiteral("before"));
    CGroup* group = job.doc.GetGroup(2);
    group->m_strName = QStringLiteral("Lobby after hours");
    group->m_nType = 4;
    group->m_strOnLoads = QStringLiteral("LCP 1:1-4");
    // Gives the seven numbers the different values 11 to 17, so that a field skipped or swapped
    // while copying shows up.
    for (std::size_t i = 0; i < group->m_nExtra.size(); ++i)
        group->m_nExtra[i] = static_cast<int>(i) + 11;
    job.doc.SetModifiedFlag(true);

    const QByteArray edited = Save(job.doc);
    // Comparing saved bytes covers every field that is written to a file in one go, but says
    // nothing about fields that aren't saved.
    EXPECT_EQ(Save(*job.doc.Clone()), edited);

    ASSERT_TRUE(job.doc.Undo(true));
    // Fetched again after the undo instead of relying on the pointer taken before it.
    group = job.doc.GetGroup(2);
    // Index 2 is group number 3, as groups are numbered from 1. The undone state has the default
    // name, type 0 and seven zeros.
    EXPECT_EQ(group->m_strName, u"GROUP 3");
    EXPECT_EQ(group->m_nType, 0);
    EXPECT_EQ(group->m_nExtra, (std::array<int, 7>{}));
    EXPECT_EQ(group->m_nNumber, 3);
    ASSERT_TRUE(job.doc.Redo(true));
    EXPECT_EQ(Save(job.doc), edited);
}

TEST(CBolvarDocLifecycleTest, EditSchedulesNeedsAClock) {
    CScriptedPrompt prompt;
    // Queued before the call, since the document shows this message at once when no clock is
    // found. No host is attached here, so no dialog is involved.
    prompt.Expect(QStringLiteral("There is no DTC Clock present on the bus.\nPlease add one first."));
    CBolvarDoc doc(prompt);
    doc.OnEditTimeSchedule();
}

} // namespace
