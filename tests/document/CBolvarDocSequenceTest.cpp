// Seeded random sequences of the bus document's own operations, as the windows will call
// them, with the table's rules and the undo ring checked after every step.
#include "CScriptedPrompt.h"
#include "devices/relay/CRelayDoc.h"
#include "document/CBolvarDoc.h"
#include "document/CBusItemDoc.h"
#include "document/CJobArchive.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <random>
#include <string>
#include <vector>

namespace {

const QString kRevisionQuestion = QStringLiteral("Would you like to create a new revision?");
const QString kLimitMessage = QStringLiteral("Address limit is exceeded!");
const QString kMasterQuestion = QStringLiteral("Do you want to delete master panel?");

// With the 200 seeds at the end of the file this makes up to 6000 checked steps. A run ends
// earlier only on a fatal failure.
constexpr int kSteps = 30;

// The item must not be null; callers test it first. In the terms of Add, these types are the relay
// panel, breaker panel, dimmer panel and thermostat interface.
bool TakesLcpNumber(const CBusItemDoc* item) {
    const int type = item->m_nType;
    return type == 2 || type == 7 || type == 8 || type == 9;
}

// Drives one document through random operations and uses its saved bytes as the measure of what
// each did. Step draws an operation and compares the job before and after it, and Run then checks
// the address table. m_current holds the bytes after the last step, so a path that changes the job
// must refresh it before the next step reads it.
class Sequence {
public:
    // Odd seeds answer the revision question with Yes, even ones with No. m_current is filled here
    // because the first Step already takes it as its "before".
    explicit Sequence(unsigned seed) : m_rng(seed) {
        m_prompt.Allow(kLimitMessage);
        m_prompt.Allow(kRevisionQuestion, seed % 2 ? CPrompt::Answer::Yes : CPrompt::Answer::No);
        m_doc.OnNewDocument();
        m_strPath = m_dir.filePath(QStringLiteral("job.bus2"));
        m_current = Saved();
    }

    void Run() {
        // A failed ASSERT leaves only the function it stands in, so the loop asks for fatal
        // failures itself. Failed EXPECTs are reported and the sequence goes on.
        for (int step = 0; step < kSteps && !::testing::Test::HasFatalFailure(); ++step) {
            const std::string name = Step();
            m_log += std::to_string(step) + ' ' + name + '\n';
            SCOPED_TRACE(m_log);
            CheckTable();
        }
    }

private:
    // n must be positive. The standard fixes the output of mt19937, and the plain remainder keeps
    // the draws the same with every library, which the distribution classes do not promise. An
    // added or removed draw shifts everything after it for the same seed.
    int Pick(int n) { return static_cast<int>(m_rng() % static_cast<unsigned>(n)); }
    // Both ends are included: Between(1, 6) is 1 + Pick(6), so 1 to 6.
    int Between(int low, int high) { return low + Pick(high - low + 1); }
    template <typename T, std::size_t N> T Choose(const std::array<T, N>& values) {
        return values[static_cast<std::size_t>(Pick(static_cast<int>(N)))];
    }
    // Mostly an address of the bus, now and then one a faulty caller would pass.
    int Address() {
        static constexpr std::array<int, 5> kHostile = {0, 128, -1, INT_MAX, INT_MIN};
        return Pick(20) == 0 ? Choose(kHostile) : Between(1, 127);
    }
    // The first address of a device of the bus, or -1 for an empty bus.
    int AnyDevice(bool lcpOnly = false) {
        // An empty bus takes no draw and gives -1. The move, resize and delete steps hand that -1
        // straight to the document, so its handling is exercised too.
        std::vector<int> addresses;
        for (int a = 0; a < CBolvarDoc::kAddressCount; ++a) {
            const CBusItemDoc* item = m_doc.GetItem(a);
            if (item && (!lcpOnly || TakesLcpNumber(item)))
                addresses.push_back(a);
        }
        return addresses.empty()
                   ? -1
                   : addresses[static_cast<std::size_t>(Pick(static_cast<int>(addresses.size())))];
    }

    // The first line where two saved jobs differ, for the failure message.
    static std::string FirstDifference(const QByteArray& x, const QByteArray& y) {
        const QList<QByteArray> a = x.split('\n');
        const QList<QByteArray> b = y.split('\n');
        // QList::value gives an empty array outside the list. The surplus lines of the longer job
        // are therefore compared with nothing, and the "after" part is empty for a difference in
        // the first line.
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
            const QByteArray left = a.value(i);
            const QByteArray right = b.value(i);
            if (left != right)
                return "line " + std::to_string(i + 1) + ": " + left.trimmed().toStdString() + " / " +
                       right.trimmed().toStdString() + " (after " + a.value(i - 1).trimmed().toStdString() +
                       ")";
        }
        return "same";
    }

    QByteArray Saved() {
        CJobArchive ar = CJobArchive::ForStoring();
        m_doc.Serialize(ar);
        return ar.Data();
    }

    // One operation; its name and arguments for the trace. The saved bytes of the job after
    // it become the next step's "before".
    std::string Step() {
        const QByteArray before = m_current;
        // The limits below are cumulative percentages: add 30, move 12, resize 8, compact 5,
        // delete 9, sort 4, LCP number 8, renumber 3, undo 9, redo 6, reopen 6.
        const int choice = Pick(100);
        std::string name;
        bool changed = false;
        if (choice < 30) {
            changed = Add(name);
        } else if (choice < 42) {
            const int from = AnyDevice();
            const int to = Address();
            name = "move " + std::to_string(from) + " to " + std::to_string(to);
            changed = m_doc.MoveItem(from, to, false) >= 1;
        } else if (choice < 50) {
            // Only the devices that carry LCP numbers keep their address count in the job file;
            // the others derive it from their model.
            const int a = AnyDevice(true);
            // One resize in ten asks for INT_MAX addresses, where adding a first address of 1 or
            // more would overflow an int.
            const int count = Pick(10) == 0 ? INT_MAX : Between(1, 6);
            name = "resize " + std::to_string(a) + " to " + std::to_string(count);
            // On an empty bus a is -1, and an answer of -1 would then look like success. Without
            // the second test the step would mark the job and wait for a snapshot of a change that
            // did not happen.
            changed = Marked(m_doc.ResizeItem(a, count) == a && a >= 0);
        } else if (choice < 55) {
            name = "compact";
            // No result is read and the step counts as a change, so a snapshot is required even
            // when the addresses were packed already. A single undo has to take back both calls.
            m_doc.PackAddresses(false);
            m_doc.PackAddresses(true);
            changed = true;
        } else if (choice < 64) {
            changed = Delete(name);
        } else if (choice < 68) {
            const int mode = Between(1, 2);
            name = "sort " + std::to_string(mode);
            // changed stays false, so sorting must leave the saved bytes as they were.
            m_doc.SortItems(mode);
            CheckSortedList();
        } else if (choice < 76) {
            changed = TypeLcpNumber(name);
        } else if (choice < 79) {
            name = "renumber";
            // Also expected to leave the saved job alone, since the numbers already follow the
            // devices.
            m_doc.AssignLcpNumbers(nullptr, 0);
        } else if (choice < 88) {
            name = "undo";
            // Returns early, because UndoStep refreshes m_current itself and the comparison below
            // would take the intended change for an error.
            UndoStep(true);
            return name;
        } else if (choice < 94) {
            name = "redo";
            UndoStep(false);
            return name;
        } else {
            name = "save and reopen";
            SaveAndReopen(before);
            return name;
        }
        SCOPED_TRACE(m_log + name);
        // Must come before CheckUndoRedo, which expects the redo to arrive at these bytes.
        m_current = Saved();
        if (changed)
            CheckUndoRedo(before);
        else
            EXPECT_EQ(m_current, before) << "unchanged: " << FirstDifference(m_current, before);
        return name;
    }

    // Completes a resize or a typed LCP number, which leave the free-address map and the modified
    // mark to their caller. Add, move and delete do not pass through here, so they must take their
    // own snapshot to satisfy CheckUndoRedo.
    bool Marked(bool changed) {
        if (changed) {
            m_doc.UpdateFreeAddresses();
            m_doc.SetModifiedFlag(true);
        }
        return changed;
    }

    bool Add(std::string& name) {
        const int type = Between(1, 9);
        // Most types may start as high as 127, where a device of several addresses does not fit.
        // CheckTable fails if one ends up past the last address, and a false result must leave the
        // job unchanged.
        const int a = type == 9 ? Between(1, 120) : Between(1, 127);
        name = "add type " + std::to_string(type) + " at " + std::to_string(a);
        switch (type) {
        case 1:
            // The clock belongs at ID#0, so the address drawn above is unused for it, though the
            // trace still prints it. An occupied ID#0 counts as no change.
            return !m_doc.GetItem(0) && m_doc.AddDTCClock(false);
        case 2:
            return m_doc.AddRelayPanel(a, Choose(std::array{4, 8, 16, 32, 48}));
        case 3:
            return m_doc.AddSwitch(a, Between(1, 6));
        case 4:
            return m_doc.AddContactInput(a, Choose(std::array{8, 14}));
        case 5:
            return m_doc.AddPhotocell(a);
        case 6:
            return m_doc.AddInterfaceCard(a);
        case 7:
            return m_doc.AddBreakerPanel(a, Choose(std::array{30, 42}));
        case 8:
            return m_doc.AddDimmerPanel(a, Choose(std::array{4, 8}));
        default:
            return m_doc.AddThermostatInterface(a, Between(1, 32));
        }
    }

    bool Delete(std::string& name) {
        const int a = AnyDevice();
        name = "delete " + std::to_string(a);
        const auto* relay = dynamic_cast<const CRelayDoc*>(m_doc.GetItem(a));
        // Drawn even when no question follows, so the number of draws does not depend on the
        // device found.
        const bool yes = Pick(2) == 0;
        if (relay && relay->m_nClockOption == CRelayDoc::ClockDtcModem)
            m_prompt.Expect(kMasterQuestion, yes ? CPrompt::Answer::Yes : CPrompt::Answer::No);
        return m_doc.DeleteItem(a);
    }

    // As a panel form does: only a number that differs is passed on, and an accepted one
    // marks the job.
    bool TypeLcpNumber(std::string& name) {
        const int a = AnyDevice(true);
        CBusItemDoc* item = m_doc.GetItem(a);
        const int index = Pick(8) == 0 ? Choose(std::array{64, 70, -1, INT_MAX}) : Between(0, 63);
        name = "LCP index " + std::to_string(index) + " for " + std::to_string(a);
        if (!item || item->m_nLcpIndex == index)
            return false;
        // The call is made for a bad index too, but that counts as no change whatever it returns,
        // so the job must come out byte for byte the same. Within the range, -1 means accepted.
        return Marked(m_doc.AssignLcpNumbers(item, index) == -1 && index >= 0 &&
                      index < CBolvarDoc::kLcpCount);
    }

    // A step that changed the job took one snapshot: undo gives the job before it, redo the
    // job after it, and the revision offer is used up in both.
    void CheckUndoRedo(const QByteArray& before) {
        // With A saved before the step and B after it, undo must give A and redo B. The document
        // ends at B again, where the next step expects it.
        EXPECT_FALSE(m_doc.m_revisions.m_bPending);
        ASSERT_TRUE(m_doc.Undo(true));
        ExpectSaved(before, "undo");
        CheckTable();
        ASSERT_TRUE(m_doc.Redo(true));
        ExpectSaved(m_current, "redo");
        EXPECT_FALSE(m_doc.m_revisions.m_bPending);
    }

    void ExpectSaved(const QByteArray& expected, const char* what) {
        const QByteArray saved = Saved();
        EXPECT_EQ(saved, expected) << what << ": " << FirstDifference(saved, expected);
    }

    // An undo (or redo) step is itself undone by the other one.
    void UndoStep(bool undo) {
        // With false the call only asks whether there is a step to take; with true it takes it.
        if (!(undo ? m_doc.Undo(false) : m_doc.Redo(false)))
            return;
        // From state 2, an undo goes to 1, the redo must return to 2, and the last undo ends at 1.
        // The document stays one step back, which gives later redo steps something to do.
        const QByteArray before = m_current;
        ASSERT_TRUE(undo ? m_doc.Undo(true) : m_doc.Redo(true));
        m_current = Saved();
        CheckTable();
        ASSERT_TRUE(undo ? m_doc.Redo(true) : m_doc.Undo(true));
        ExpectSaved(before, undo ? "redo after undo" : "undo after redo");
        CheckTable();
        ASSERT_TRUE(undo ? m_doc.Undo(true) : m_doc.Redo(true));
        ExpectSaved(m_current, undo ? "undo again" : "redo again");
    }

    void SaveAndReopen(const QByteArray& before) {
        ASSERT_TRUE(m_doc.OnSaveDocument(m_strPath));
        ASSERT_TRUE(m_doc.OnOpenDocument(m_strPath));
        // Reading and writing again must reproduce the same bytes. The opened job starts
        // unmodified and with nothing to undo.
        m_current = Saved();
        EXPECT_EQ(m_current, before) << "read back: " << FirstDifference(m_current, before);
        EXPECT_FALSE(m_doc.IsModified());
        EXPECT_FALSE(m_doc.Undo(false));
    }

    // Entry a starts at a, nothing overlaps or runs past ID#127, the clock only at ID#0, the
    // LCP table follows the devices, and the free-address map answers what it is read for
    // (a clock at ID#0, an empty bus; compaction leaves the rest stale by design).
    void CheckTable() {
        std::array<bool, CBolvarDoc::kAddressCount> covered{};
        std::array<bool, CBolvarDoc::kLcpCount> held{};
        for (int a = 0; a < CBolvarDoc::kAddressCount; ++a) {
            const CBusItemDoc* item = m_doc.GetItem(a);
            if (!item)
                continue;
            ASSERT_EQ(item->m_nFirstAddress, a);
            ASSERT_EQ(item->GetBusDoc(), &m_doc) << a;
            // Works both ways: a clock at 5 fails, and so does any other type at 0.
            ASSERT_EQ(item->m_nType == 1, a == 0)
                << "clock only at ID#0, found type " << item->m_nType << " at " << a;
            ASSERT_GE(item->m_nAddressCount, 1) << a;
            // The count is checked before the loop below, which uses each address as an index into
            // covered. A device at 5 with 3 addresses covers 5 to 7, so another one starting at 7
            // is reported as an overlap.
            ASSERT_LE(a + item->m_nAddressCount - 1, 127) << "runs past ID#127: " << a;
            for (int c = a; c < a + item->m_nAddressCount; ++c) {
                ASSERT_FALSE(covered[static_cast<std::size_t>(c)]) << "overlap at " << c;
                covered[static_cast<std::size_t>(c)] = true;
            }
            // An index outside the table, such as the -1 of a device without a number, claims no
            // entry.
            const int lcp = item->m_nLcpIndex;
            if (TakesLcpNumber(item) && lcp >= 0 && lcp < CBolvarDoc::kLcpCount)
                held[static_cast<std::size_t>(lcp)] = true;
        }
        for (int i = 0; i < CBolvarDoc::kLcpCount; ++i)
            EXPECT_EQ(m_doc.IsLcpTaken(i), held[static_cast<std::size_t>(i)]) << "LCP " << i + 1;
        EXPECT_EQ(m_doc.IsAddressFree(0), !covered[0]);
        EXPECT_EQ(m_doc.IsBusEmpty(), std::find(covered.begin(), covered.end(), true) == covered.end());
    }

    void CheckSortedList() {
        std::vector<const CBusItemDoc*> sorted;
        for (int i = 0; i < CBolvarDoc::kAddressCount; ++i) {
            if (const CBusItemDoc* item = m_doc.GetSortedItem(i))
                sorted.push_back(item);
        }
        std::vector<const CBusItemDoc*> items;
        for (int a = 0; a < CBolvarDoc::kAddressCount; ++a) {
            if (const CBusItemDoc* item = m_doc.GetItem(a))
                items.push_back(item);
        }
        // Sorting both lists by pointer removes the display order, so this checks that each device
        // is listed exactly once, not that the order is right.
        std::sort(sorted.begin(), sorted.end());
        std::sort(items.begin(), items.end());
        EXPECT_EQ(sorted, items);
    }

    std::mt19937 m_rng;
    // Declared before m_doc, which is built with it and is destroyed first.
    CScriptedPrompt m_prompt;
    CBolvarDoc m_doc{m_prompt};
    QTemporaryDir m_dir;
    QString m_strPath;
    QByteArray m_current;
    std::string m_log;
};

class CBolvarDocSequenceTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(CBolvarDocSequenceTest, KeepsTheTableAndTheUndoRingExact) {
    Sequence(GetParam()).Run();
}

// The end of the range is excluded, so the seeds are 1 to 200, half of them for each revision
// answer.
INSTANTIATE_TEST_SUITE_P(Seeds, CBolvarDocSequenceTest, ::testing::Range(1u, 201u));

} // namespace
