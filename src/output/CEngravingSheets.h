#pragma once

#include "document/COptionLists.h"
#include "output/CDxfFile.h"

#include <QString>

class CBolvarDoc;
class CBusItemDoc;
class CSwitchDoc;

// The engraving artwork of the switches' buttons: numbered sheets "<base>_<n>.<ext>", each a
// grid of button outlines from the option file's ENGRAVE section with every button's
// engraving centred in its outline. A sheet is written whole once it is full or the last
// button is placed, so a sheet that cannot be written leaves nothing half done.
class CEngravingSheets {
public:
    CEngravingSheets(CBolvarDoc& doc, const CEngraveParams& params);

    // Writes the sheets for the path chosen; FALSE when a sheet could not be written (the
    // sheets before it stay).
    bool Export(const QString& chosenPath);

    // The sheet name pattern of a chosen path: the base before the file name's last '.', and
    // the extension after it ("dxf" when the name has none).
    static void SplitSheetName(const QString& chosenPath, QString& base, QString& extension);
    // The sheet's fixed head and tail around its entities.
    static bool WriteHead(CDxfFile& file);
    static bool WriteTail(CDxfFile& file);

private:
    bool PlaceButton(CSwitchDoc& device, int button);
    void DrawButton(CBusItemDoc& writer, const QString& line1, const QString& line2, int x, int y);
    void DrawLine(CBusItemDoc& writer, const QString& text, int left, int x, int centreY);
    bool StartSheet(CBusItemDoc& writer);
    bool FinishSheet();
    int Column() const;
    int Row() const;

    CBolvarDoc& m_doc;
    const CEngraveParams& m_params;
    QString m_strBase;
    QString m_strExtension;
    CDxfFile m_sheet;
    bool m_bOpen = false;
    int m_nSheet = 1;
    int m_nColumn = 0;
    int m_nRow = 0;
};
