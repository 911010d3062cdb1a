#pragma once

#include <QString>

// The lighting-control system notes under the riser diagram: a heading and fourteen
// numbered paragraphs, separated by MTEXT paragraph codes.
class CDxfNotes {
public:
    // The maker's contact line ends the last paragraph after a comma; without one the
    // paragraph ends with a full stop.
    static QString Text(const QString& makerContact);
};
