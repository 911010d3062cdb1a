#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <ostream>

class CDxfFile;

// Readable failure messages for the texts the DXF tests compare.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << "{\n";
    for (const QString& text : list)
        *out << "  \"" << text.toStdString() << "\"\n";
    *out << "}";
}

// What the independent reader made of a drawing.
struct SEzdxfReport {
    bool bRead = false;
    // The reader's complaint when it could not read the file at all.
    QString strFailure;
    QStringList errors;
    QStringList fixes;
    // One line per model space entity in file order, coordinates in hundredths.
    QStringList entities;
    // The TEXT entities as "x,y text", at the alignment point of a justified text.
    QStringList texts;
    // In units: $EXTMIN and $EXTMAX, and the box around the points the entities are drawn
    // through (line ends, circles, vertices, text insertion points), each as min x, min y,
    // max x, max y; the active viewport's centre x and y, height and width over height.
    QList<double> extent;
    QList<double> drawn;
    QList<double> view;
};

// Runs the ezdxf checker on a file, or on drawing bytes written to a temporary file.
SEzdxfReport ReadWithEzdxf(const QString& path);
SEzdxfReport ReadDrawingWithEzdxf(const QByteArray& drawing);

// The reader's view of entities drawn on their own: the drawing template around them. The
// test fails when the reader cannot read them or its audit finds an error.
SEzdxfReport ReadEntitiesWithEzdxf(const CDxfFile& entities);

// The drawing's pairs as "code value" lines; FALSE in ok when a line is not ended by CR LF.
QStringList DxfPairs(QByteArrayView drawing, bool* ok = nullptr);
// The highest entity handle (groups 5 and 105) and the $HANDSEED value of a drawing.
quint32 HighestHandle(QByteArrayView drawing);
quint32 HandleSeed(QByteArrayView drawing);
