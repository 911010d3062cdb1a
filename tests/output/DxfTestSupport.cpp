/*
 * Reads DXF drawings back for the tests in two ways: an external Python process examines them with
 * ezdxf, and the functions at the end split the raw bytes into code and value lines. Loose
 * entities are first wrapped in the drawing template, drawing bytes go through a temporary file,
 * and the checker's JSON answer fills an SEzdxfReport. The pair list and the two handle searches
 * share one line splitter, whose views point into the caller's bytes and must not outlive them.
 */
#include "DxfTestSupport.h"

#include "output/CDxfFile.h"
#include "output/CDxfTemplate.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryFile>

namespace {

// A missing key or a value that is no array gives an empty list, not an error.
QStringList Strings(const QJsonValue& value) {
    QStringList list;
    for (const QJsonValue& item : value.toArray())
        list << item.toString();
    return list;
}

QList<double> Numbers(const QJsonValue& value) {
    QList<double> list;
    for (const QJsonValue& item : value.toArray())
        list << item.toDouble();
    return list;
}

// Cuts at CR LF and stops at the first line that ends otherwise, keeping the lines before it. ok
// also needs an even count, as DXF pairs a code with a value: "0\r\nEOF\r\n" gives two lines and
// true.
QList<QByteArrayView> Lines(QByteArrayView drawing, bool* ok) {
    QList<QByteArrayView> lines;
    bool allEnded = true;
    qsizetype start = 0;
    while (start < drawing.size()) {
        const qsizetype end = drawing.indexOf('\n', start);
        // The test for end == start comes before the look at end - 1, which would lie outside the
        // line. An empty value still passes, since its CR puts end one past start.
        if (end < 0 || end == start || drawing[end - 1] != '\r') {
            allEnded = false;
            break;
        }
        lines << drawing.sliced(start, end - 1 - start);
        start = end + 1;
    }
    if (ok)
        *ok = allEnded && lines.size() % 2 == 0;
    return lines;
}

} // namespace

SEzdxfReport ReadWithEzdxf(const QString& path) {
    SEzdxfReport report;
    const QString python = QStringLiteral(BOLVAR_EZDXF_PYTHON);
    if (python.isEmpty()) {
        report.strFailure = QStringLiteral("no Python 3 with ezdxf was found when the build was configured; "
                                           "run scripts/install-deps and configure again");
        return report;
    }
    QProcess process;
    process.start(python, {QStringLiteral(BOLVAR_DXF_CHECK), path});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        report.strFailure = QString::fromUtf8(process.readAllStandardError());
        return report;
    }
    const QJsonObject json = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    // Output that is no JSON object parses to an empty one, which leaves bRead false and the lists
    // empty.
    report.bRead = !json.isEmpty();
    report.errors = Strings(json[QStringLiteral("errors")]);
    report.fixes = Strings(json[QStringLiteral("fixes")]);
    report.entities = Strings(json[QStringLiteral("entities")]);
    report.texts = Strings(json[QStringLiteral("texts")]);
    report.extent = Numbers(json[QStringLiteral("extent")]);
    report.drawn = Numbers(json[QStringLiteral("drawn")]);
    report.view = Numbers(json[QStringLiteral("view")]);
    return report;
}

SEzdxfReport ReadDrawingWithEzdxf(const QByteArray& drawing) {
    QTemporaryFile file(QStringLiteral("bolvar-XXXXXX.dxf"));
    if (!file.open() || file.write(drawing) != drawing.size() || !file.flush()) {
        SEzdxfReport failed;
        failed.strFailure = QStringLiteral("cannot write a temporary file");
        return failed;
    }
    // The file is removed when it goes out of scope, so the checker has to finish before this
    // function returns.
    return ReadWithEzdxf(file.fileName());
}

SEzdxfReport ReadEntitiesWithEzdxf(const CDxfFile& entities) {
    CDxfFile drawing;
    CDxfTemplate::WriteHead(drawing, 0xFFFFF);
    drawing.Append(entities);
    CDxfTemplate::WriteTail(drawing);
    SEzdxfReport report = ReadDrawingWithEzdxf(drawing.Data());
    EXPECT_TRUE(report.bRead) << report.strFailure.toStdString();
    EXPECT_TRUE(report.errors.isEmpty()) << report.errors.join(u'\n').toStdString();
    return report;
}

QStringList DxfPairs(QByteArrayView drawing, bool* ok) {
    const QList<QByteArrayView> lines = Lines(drawing, ok);
    QStringList pairs;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
        pairs << QString::fromLatin1(lines[i].toByteArray().trimmed() + ' ' + lines[i + 1].toByteArray());
    return pairs;
}

quint32 HighestHandle(QByteArrayView drawing) {
    const QList<QByteArrayView> lines = Lines(drawing, nullptr);
    quint32 highest = 0;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        const QByteArray code = lines[i].toByteArray().trimmed();
        if (code == "5" || code == "105") {
            // The header stores the seed under code 5 too, right after its name; counted as a
            // handle, it would hide the highest real one.
            const bool isSeed = i >= 2 && lines[i - 1] == "$HANDSEED";
            if (!isSeed)
                highest = std::max(highest, lines[i + 1].toByteArray().toUInt(nullptr, 16));
        }
    }
    return highest;
}

quint32 HandleSeed(QByteArrayView drawing) {
    const QList<QByteArrayView> lines = Lines(drawing, nullptr);
    // From the pair holding the name, the seed is the next pair's value, hence i + 3. A drawing
    // without it gives 0.
    for (qsizetype i = 0; i + 3 < lines.size(); i += 2) {
        if (lines[i + 1] == "$HANDSEED")
            return lines[i + 3].toByteArray().toUInt(nullptr, 16);
    }
    return 0;
}
