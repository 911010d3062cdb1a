/*
 * Moves job bytes in and out of a test's own document through one Serialize call, whose direction
 * the archive decides, and wraps a single record in the smallest job text that loads.
 */
#include "ControlTestJob.h"

#include "document/CJobArchive.h"

#include <QFile>

CLoadReport ControlTestJob::Load(const QByteArray& bytes) {
    CJobArchive ar = CJobArchive::ForLoading(bytes);
    return doc.Serialize(ar);
}

QByteArray ControlTestJob::Save() {
    CJobArchive ar = CJobArchive::ForStoring();
    doc.Serialize(ar);
    return ar.Data();
}

CLoadReport ControlTestJob::LoadFixture(const char* name) {
    QFile file(QStringLiteral(BOLVAR_TEST_DATA "/") + QLatin1String(name));
    // An unreadable fixture is reported like a load that broke off, so a test that checks the
    // outcome fails there.
    if (!file.open(QIODevice::ReadOnly))
        return {CLoadReport::Outcome::StoppedEarly};
    return Load(file.readAll());
}

QByteArray JobWithRecord(int address, int type, const QByteArray& lines) {
    QByteArray text = "0\nBUSITEMS\n2\nBUSITEM\n12\n" + QByteArray::number(address) + "\n13\n" +
                      QByteArray::number(type) + "\n";
    for (const QByteArray& line : lines.split('\n')) {
        if (line.isEmpty())
            continue;
        // The first blank splits the line: "120 Late name" gives code 120 and the value "Late
        // name".
        const qsizetype blank = line.indexOf(' ');
        text += (blank < 0 ? line : line.left(blank)) + '\n' +
                (blank < 0 ? QByteArray() : line.mid(blank + 1)) + '\n';
    }
    return text + "3\nENDBUSITEM\n1\nENDBUSITEMS\n0\nEOF\n";
}
