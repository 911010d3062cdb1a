/*
 * Prints the blocks that the control devices' pages have in common, each placed from the left edge
 * and a line position given by the caller. Positions fall as the print moves down the page, in
 * steps of 200 for running lines. Each block selects the fonts it needs before putting text, so
 * the blocks don't rely on one another's font.
 */
#include "devices/controls/CControlPage.h"

#include "document/CBusItemDoc.h"
#include "platform/TextRules.h"

#include <array>

void CControlPage::PutTitle(int y0, const QString& title) {
    SelectFont(TitleFont);
    Put(m_nLeft + 3800, y0 - 500, Centre, title);
    Put(m_nLeft + 3800, y0 - 700, Centre, QStringLiteral("By Quorvel"));
}

void CControlPage::PutHeadLines(int y, std::initializer_list<SHeadLine> lines) {
    for (const SHeadLine& line : lines) {
        SelectFont(LabelFont);
        Put(m_nLeft + 1150, y, Right, line.strLabel);
        SelectFont(TextFont);
        Put(m_nLeft + 1200, y, Left, line.strValue);
        y -= 200;
    }
}

void CControlPage::PutComments(int y, const QString& comments, int maxLines) {
    SelectFont(LabelFont);
    Put(m_nLeft + 4775, y, Right, QStringLiteral("Comments:"));
    PutCommentLines(m_nLeft + 4825, y, comments, maxLines);
}

// An empty line uses up a place like any other. Five lines with maxLines 3 print at y, y - 200 and
// y - 400, and 3 is returned.
int CControlPage::PutCommentLines(int x, int y, const QString& comments, int maxLines) {
    SelectFont(TextFont);
    int printed = 0;
    for (const QStringView line : TextRules::SplitLines(comments)) {
        if (printed == maxLines)
            break;
        Put(x, y - 200 * printed, Left, line.toString());
        ++printed;
    }
    return printed;
}

void CControlPage::PutEnclosure(int e, std::initializer_list<SHeadLine> lines) {
    SelectFont(TitleFont);
    Put(m_nLeft + 750, e, Right, QStringLiteral("Enclosure:"));
    SelectFont(TextFont);
    for (const SHeadLine& line : lines) {
        // Stepping down before printing keeps line e for the heading, so the first value stands at
        // e - 200.
        e -= 200;
        Put(m_nLeft + 750, e, Right, line.strLabel);
        Put(m_nLeft + 800, e, Left, line.strValue);
    }
}

void CControlPage::PutProgrammingBox(int e, const QString& serial, const QString& address) {
    SelectThick();
    Box(m_nLeft + 5000, e + 170, m_nLeft + 7600, e - 530);
    SelectFont(TitleFont);
    // 6300 is the middle of the box, which runs from 5000 to 7600.
    Put(m_nLeft + 6300, e - 30, Centre, QStringLiteral("Programming Section Only"));
    SelectFont(TextFont);
    Put(m_nLeft + 7000, e - 230, Right, QStringLiteral("Serial #:"));
    Put(m_nLeft + 7000, e - 430, Right, QStringLiteral("Control Card Address:"));
    Put(m_nLeft + 7050, e - 230, Left, serial);
    Put(m_nLeft + 7050, e - 430, Left, address);
}

QString CControlPage::PlaceLine(const CBusItemDoc& device, const QString& boardLocation) {
    return LocationLine(boardLocation.isEmpty() ? device.m_strLocation : boardLocation, device.m_strFloor);
}

QString CControlPage::MountingText(int mounting) {
    if (mounting == 0)
        return QStringLiteral("Flush");
    return mounting == 1 ? QStringLiteral("Surface") : QString();
}

QString CControlPage::DoorText(int door) {
    static constexpr std::array<const char*, 3> kDoors = {"Screw Cover", "Hinged, Locking", "Hinged"};
    // The range is checked before the index is used, so a stored door type of -1 or 3 prints
    // nothing.
    if (door < 0 || door >= static_cast<int>(kDoors.size()))
        return QString();
    return QLatin1String(kDoors[static_cast<std::size_t>(door)]);
}
