/*
 * Lays the engravings of the switches' buttons out on a grid and writes each full grid as a
 * numbered DXF file. Export walks the addresses and hands every button to PlaceButton, which opens
 * a sheet when none is open, draws, moves to the next place and finishes the sheet after the last
 * one. The open sheet, the grid position and the sheet number are members shared by these steps.
 */
#include "output/CEngravingSheets.h"

#include "devices/switch/CSwitchDoc.h"
#include "document/CBolvarDoc.h"
#include "output/CDxfExport.h"
#include "output/CDxfRect.h"

#include <QSaveFile>

#include <algorithm>

namespace {

constexpr int kSwitchType = 3;
constexpr int kOutlineLayer = 0;
constexpr int kTextLayer = 1;

// The first two tokens of a line split at any of the separators; runs of separators count
// as one, and separators in front are passed over.
QStringList FirstTokens(const QString& text, const QString& separators) {
    // With "/" as separator, "/Hall//Main/Off" gives "Hall" and "Main"; the rest is dropped.
    QStringList tokens;
    qsizetype i = 0;
    while (tokens.size() < 2) {
        while (i < text.size() && separators.contains(text[i]))
            ++i;
        // Only separators were left, so "Hall/" gives one token and no empty second one.
        if (i == text.size())
            break;
        const qsizetype start = i;
        while (i < text.size() && !separators.contains(text[i]))
            ++i;
        tokens << text.mid(start, i - start);
    }
    return tokens;
}

} // namespace

CEngravingSheets::CEngravingSheets(CBolvarDoc& doc, const CEngraveParams& params)
    : m_doc(doc), m_params(params) {}

void CEngravingSheets::SplitSheetName(const QString& chosenPath, QString& base, QString& extension) {
    const qsizetype nameStart = chosenPath.lastIndexOf(u'/') + 1;
    const qsizetype dot = chosenPath.lastIndexOf(u'.');
    // A dot in a folder name does not count: "/v1.2/sheet" keeps its whole path and gets "dxf".
    // With neither slash nor dot this compares -1 with 0.
    if (dot < nameStart) {
        base = chosenPath;
        extension = QStringLiteral("dxf");
        return;
    }
    base = chosenPath.left(dot);
    extension = chosenPath.mid(dot + 1);
}

bool CEngravingSheets::WriteHead(CDxfFile& file) {
    return file.WriteBytes(0, "SECTION") && file.WriteBytes(2, "HEADER") && file.WriteBytes(9, "$EXTMIN") &&
           file.WriteBytes(10, "-0.000000") && file.WriteBytes(20, "0.772333") &&
           file.WriteBytes(9, "$EXTMAX") && file.WriteBytes(10, "7.314916") &&
           file.WriteBytes(20, "5.000000") && file.WriteBytes(9, "$TEXTSIZE") &&
           file.WriteBytes(40, "0.075") && file.WriteBytes(9, "$TEXTSTYLE") && file.WriteBytes(7, "GOTHIC") &&
           file.WriteBytes(0, "ENDSEC") && file.WriteBytes(0, "SECTION") && file.WriteBytes(2, "TABLES") &&
           file.WriteBytes(0, "ENDSEC") && file.WriteBytes(0, "SECTION") && file.WriteBytes(2, "ENTITIES");
}

bool CEngravingSheets::WriteTail(CDxfFile& file) {
    return file.WriteBytes(0, "ENDSEC") && file.WriteBytes(0, "EOF");
}

bool CEngravingSheets::Export(const QString& chosenPath) {
    SplitSheetName(chosenPath, m_strBase, m_strExtension);
    for (int a = 0; a < CBolvarDoc::kAddressCount; ++a) {
        CBusItemDoc* item = m_doc.GetItem(a);
        auto* device = item && item->m_nType == kSwitchType ? dynamic_cast<CSwitchDoc*>(item) : nullptr;
        if (!device)
            continue;
        // Kept within kButtons because the number indexes the engraving texts.
        const int buttons = std::clamp(device->m_nButtonCount, 0, CSwitchDoc::kButtons);
        for (int b = 0; b < buttons; ++b) {
            if (!PlaceButton(*device, b))
                return false;
        }
    }
    // A sheet filled by the last button is already written and closed, so no empty one follows.
    return !m_bOpen || FinishSheet();
}

int CEngravingSheets::Column() const {
    return m_nColumn < m_params.nColCount ? m_params.anCol[std::size_t(m_nColumn)] : 0;
}

int CEngravingSheets::Row() const {
    return m_nRow < m_params.nRowCount ? m_params.anRow[std::size_t(m_nRow)] : 0;
}

bool CEngravingSheets::StartSheet(CBusItemDoc& writer) {
    m_sheet = CDxfFile();
    // The counter lives in the document, so each sheet has to set it back to number its entities
    // from 0xC2.
    m_doc.m_nDxfHandle = CDxfExport::kFirstHandle;
    m_bOpen = true;
    // The square in the corner marks the sheet's origin.
    return WriteHead(m_sheet) && writer.DxfRectangle(m_sheet, 0, 0, 1, 1, kOutlineLayer);
}

bool CEngravingSheets::FinishSheet() {
    m_bOpen = false;
    QSaveFile file(QStringLiteral("%1_%2.%3").arg(m_strBase).arg(m_nSheet).arg(m_strExtension));
    ++m_nSheet;
    // DrawButton returns nothing, but a failed write in it shows here, since the sheet then
    // refuses the tail as well.
    if (!WriteTail(m_sheet))
        return false;
    const QByteArray bytes = m_sheet.Data();
    // QSaveFile replaces an existing file only on commit, so a short write leaves the old one in
    // place.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

bool CEngravingSheets::PlaceButton(CSwitchDoc& device, int button) {
    if (!m_bOpen && !StartSheet(device))
        return false;
    const auto b = std::size_t(button);
    // A button without a first line draws nothing but still uses up its place, so the others keep
    // theirs.
    if (!device.m_strEngraving1[b].isEmpty())
        DrawButton(device, device.m_strEngraving1[b], device.m_strEngraving2[b], Column(), Row());
    if (++m_nColumn < m_params.nColCount)
        return true;
    m_nColumn = 0;
    if (++m_nRow < m_params.nRowCount)
        return true;
    m_nRow = 0;
    return FinishSheet();
}

void CEngravingSheets::DrawLine(CBusItemDoc& writer, const QString& text, int left, int x, int centreY) {
    const CDxfRect frame{left, centreY, x, centreY + m_params.nTextH};
    writer.DxfText(m_sheet, frame, m_params.nScaleX * 0.001, kTextLayer, text, m_params.strFont);
}

void CEngravingSheets::DrawButton(CBusItemDoc& writer, const QString& line1, const QString& line2, int x,
                                  int y) {
    const CEngraveParams& p = m_params;
    const int halfWidth = p.nButtonW / 2;
    const int halfHeight = p.nButtonH / 2;
    // With y growing upwards, top is the smaller y and thus the lower edge; the first line
    // therefore gets the largest y.
    const int top = y - halfHeight;
    const int bottom = y + halfHeight;
    const int left = x - halfWidth;
    // The outline is in hundredths, the texts in thousandths.
    writer.DxfRectangle(m_sheet, left / 10, top / 10, (x + halfWidth) / 10, bottom / 10, kOutlineLayer);
    if (line2.isEmpty()) {
        DrawLine(writer, line1, left, x, y);
        return;
    }
    const QStringList tokens = FirstTokens(line2, p.strLineSep);
    const int halfText = p.nTextH / 2;
    if (tokens.size() < 2) {
        // For height 1000, text 200, gap 100 and y 5000 the margin is 250, and the lines get y
        // 4850 and 5150.
        const int margin = (p.nButtonH - 2 * p.nTextH - p.nLineGapY) / 2;
        DrawLine(writer, line2, left, x, top + margin + halfText);
        DrawLine(writer, line1, left, x, bottom - margin - p.nTextH + halfText);
        return;
    }
    // The same button with three lines has margin 100 and step 300: y 4700, 5000 and 5300.
    const int margin = (p.nButtonH - 3 * p.nTextH - 2 * p.nLineGapY) / 2;
    const int lowest = top + margin + halfText;
    const int step = p.nTextH + p.nLineGapY;
    DrawLine(writer, tokens[1], left, x, lowest);
    DrawLine(writer, tokens[0], left, x, lowest + step);
    DrawLine(writer, line1, left, x, lowest + 2 * step);
}
