/*
 * Prints into a PDF in a temporary folder and reads it back by running pdfinfo and pdftotext on
 * it. Print before asking for anything: the text and page count are read afresh on each call, but
 * the word boxes are parsed once and kept. Find and OverlappingWords work on that kept list, so a
 * second print into the same object does not show in them.
 */
#include "CPdfPages.h"

#include "output/CPrintJob.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

namespace {

constexpr double kPointsPerInch = 72.0;

// Points to inches, less the margin, times 1000: 90 points are 1.25 inches, which gives 1000
// units, and 18 points, the margin itself, give 0.
double ToUnits(double points) {
    return (points / kPointsPerInch - CPdfPages::kMarginInch) * 1000.0;
}

QString Unescape(QString text) {
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    // The ampersand comes last; done first, it would turn "&amp;lt;" into "&lt;" and then into
    // "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

} // namespace

QString RunPoppler(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A program that cannot be started, runs past 60 seconds or exits with an error ends up here.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

CPdfPages::CPdfPages() : m_strPath(m_dir.filePath(QStringLiteral("pages.pdf"))) {}

void CPdfPages::SetUpWriter(QPdfWriter& writer) {
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(kMarginInch, kMarginInch, kMarginInch, kMarginInch),
                                     QPageLayout::Inch));
}

int CPdfPages::PrintDirect(CPrintable& printable) {
    QPdfWriter writer(m_strPath);
    SetUpWriter(writer);
    return CPrintJob::PrintDirect(printable, writer);
}

bool CPdfPages::Exists() const {
    // An empty file counts as no printout.
    return QFile::exists(m_strPath) && QFile(m_strPath).size() > 0;
}

int CPdfPages::PageCount() const {
    const QString info = RunPoppler(QStringLiteral("pdfinfo"), {m_strPath});
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // A failed pdfinfo run gives empty text, so it also ends as -1.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString CPdfPages::PageText(int page) const {
    return RunPoppler(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                       QStringLiteral("-l"), QString::number(page), m_strPath, QStringLiteral("-")});
}

QString CPdfPages::Text() const {
    return RunPoppler(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), m_strPath, QStringLiteral("-")});
}

QList<CPdfPages::SWord> CPdfPages::Words() const {
    if (m_bWordsRead)
        return m_words;
    // Set before the read, so a failed run is remembered as an empty list and not tried again.
    m_bWordsRead = true;
    const QString html =
        RunPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), m_strPath, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int page = 0;
    qsizetype at = 0;
    for (;;) {
        const qsizetype nextPage = html.indexOf(QStringLiteral("<page "), at);
        const QRegularExpressionMatch m = word.match(html, at);
        if (!m.hasMatch() && nextPage < 0)
            break;
        // Whichever comes first in the text is taken, the next page tag or the next word. Pages
        // without words are therefore still counted: two page tags in a row bring page to 2 before
        // the next word is stored.
        if (nextPage >= 0 && (!m.hasMatch() || nextPage < m.capturedStart())) {
            ++page;
            at = nextPage + 1;
            continue;
        }
        // The tool measures y downwards, so both are negated: yMin 36 and yMax 54 become a top of
        // -250 and a bottom of -500.
        m_words.append({page, ToUnits(m.captured(1).toDouble()), ToUnits(m.captured(3).toDouble()),
                        -ToUnits(m.captured(2).toDouble()), -ToUnits(m.captured(4).toDouble()),
                        Unescape(m.captured(5))});
        at = m.capturedEnd();
    }
    return m_words;
}

const CPdfPages::SWord* CPdfPages::Find(const QString& text, int page) const {
    // Called to fill m_words; the returned pointer aims into that list and must not outlive this
    // object.
    Words();
    for (const SWord& w : m_words) {
        if (w.strText == text && (page == 0 || w.nPage == page))
            return &w;
    }
    return nullptr;
}

QStringList CPdfPages::OverlappingWords(double slack) const {
    Words();
    QStringList pairs;
    for (qsizetype i = 0; i < m_words.size(); ++i) {
        // Starting at i + 1 names a pair once and never sets a word against itself.
        for (qsizetype j = i + 1; j < m_words.size(); ++j) {
            const SWord& a = m_words[i];
            const SWord& b = m_words[j];
            if (a.nPage == b.nPage && a.dRight > b.dLeft + slack && b.dRight > a.dLeft + slack &&
                a.dTop > b.dBottom + slack && b.dTop > a.dBottom + slack)
                pairs.append(a.strText + QStringLiteral(" | ") + b.strText);
        }
    }
    return pairs;
}
