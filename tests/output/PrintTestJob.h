#pragma once

#include "CPdfPages.h"
#include "CScriptedPrompt.h"
#include "document/CBolvarDoc.h"
#include "output/CDevicePrintout.h"

#include <QStringList>

// A job on a bus whose devices the tests print one by one, as their forms do.
struct PrintTestJob {
    CScriptedPrompt prompt;
    CBolvarDoc doc{prompt};

    template <typename Doc> Doc* At(int a) { return dynamic_cast<Doc*>(doc.GetItem(a)); }

    // Prints the device on its own; the number of pages drawn.
    static int PrintDevice(CBusItemDoc& device, CPdfPages& pdf) {
        CDevicePrintout printout(device);
        return pdf.PrintDirect(printout);
    }
};

// The non-empty lines of a page's text, blanks squeezed.
inline QStringList SimpleLines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        const QString simple = line.simplified();
        if (!simple.isEmpty())
            lines.append(simple);
    }
    return lines;
}

// TRUE when every expected text stands in the text in that order; the first missing one
// goes to missing.
inline bool InOrder(const QString& text, const QStringList& expected, QString& missing) {
    qsizetype at = 0;
    for (const QString& e : expected) {
        const qsizetype found = text.indexOf(e, at);
        if (found < 0) {
            missing = e;
            return false;
        }
        at = found + e.size();
    }
    return true;
}
