#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// A set of relay references for the memory images: panel byte × 256 + relay number (1-based).
// It reads and writes the reduced load-list text the modules' converters speak, clauses of
// "LCP n:" with relay numbers and ranges, joined by ";". Whoever fills the set decides what
// the panel byte holds: text parsed here gives the number written (the LCP number), and the
// text written gives the panel byte + 1, so the read side stores LCP indexes.
class CListHelper {
public:
    static constexpr quint16 kNone = 0xFFFF;

    CListHelper() = default;
    virtual ~CListHelper() = default;

    // Appends a reference not yet in the set; the set is no longer sorted.
    void Add(quint16 reference);
    int GetCount() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.isEmpty(); }
    // The reference at index; kNone outside the set.
    quint16 GetAt(int index) const;
    // The reference itself when the set holds it, else kNone.
    quint16 Find(quint16 reference) const;
    void Sort();
    // TRUE when a reference names relay 0, as a zone item reads: a load no module can hold.
    bool HoldsZoneItem() const;

    // Adds what each "label:items" clause names: the panel is the number read from the
    // label's characters 3..15, so "LCP 12" gives 12 and a label without one gives 0; items
    // are numbers and low-high ranges. Only the low 8 bits of every number count, and a zone
    // ("Z3") reads as relay 0.
    void ParseAddressList(const QString& text);
    // Appends the set's text to text, sorted: "LCP 1:1-4,6;LCP 2:2".
    void FormatAddressList(QString& text);

private:
    void ParseClause(QStringView clause);
    void AddRange(int panel, QStringView item);

    bool m_bSorted = false;
    QList<quint16> m_items;
};
