#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class CPrintable;
class QPdfWriter;

// A printout rendered to a Letter PDF with quarter-inch margins and read back by the
// poppler tools: page count, text per page, and every word with its box in the page's
// logical units (1/1000 inch from the printable area's top-left corner, y up as the pages
// are drawn, so words below the origin have negative y).
class CPdfPages {
public:
    static constexpr double kMarginInch = 0.25;

    struct SWord {
        int nPage;
        double dLeft;
        double dRight;
        double dTop;
        double dBottom;
        QString strText;
        double Centre() const { return (dLeft + dRight) / 2; }
    };

    CPdfPages();

    // A writer on the PDF file with the fixed page layout.
    static void SetUpWriter(QPdfWriter& writer);
    // Prints the printable without a dialog; the number of pages drawn.
    int PrintDirect(CPrintable& printable);
    QString Path() const { return m_strPath; }
    bool Exists() const;

    int PageCount() const;
    // The text of one page (from 1) in reading order, with layout kept.
    QString PageText(int page) const;
    QString Text() const;
    QList<SWord> Words() const;
    // The first word with that text, on any page when page is 0.
    const SWord* Find(const QString& text, int page = 0) const;
    // The pairs of words on one page whose boxes overlap by more than slack units each way,
    // each as "first | second". The tools' boxes run from the font's ascent to its descent.
    QStringList OverlappingWords(double slack) const;

private:
    QTemporaryDir m_dir;
    QString m_strPath;
    mutable QList<SWord> m_words;
    mutable bool m_bWordsRead = false;
};

// Runs a poppler tool and returns what it printed; empty on failure.
QString RunPoppler(const QString& program, const QStringList& arguments);
