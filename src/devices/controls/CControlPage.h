#pragma once

#include "output/CSchedulePage.h"

#include <QString>

#include <initializer_list>

// The parts that the printed pages of the control devices share, from the page's left
// edge L (400 right of the origin): the centred title over "By Quorvel", head lines with
// their labels ending at L + 1150 and values from L + 1200, the comment beside them and the
// boxed programming section with the bus address.
class CControlPage : public CSchedulePage {
public:
    struct SHeadLine {
        QString strLabel;
        QString strValue;
    };

    CControlPage(CPrintDC& dc, int left) : CSchedulePage(dc), m_nLeft(left) {}

    int LeftEdge() const { return m_nLeft; }

    // The title 500 and "By Quorvel" 700 below y0.
    void PutTitle(int y0, const QString& title);
    // One head line per entry down from y, 200 apart.
    void PutHeadLines(int y, std::initializer_list<SHeadLine> lines);
    // "Comments:" ending at L + 4775 on y, the comment's lines from L + 4825 down from y.
    void PutComments(int y, const QString& comments, int maxLines);
    // The comment's lines from x down from y, 200 apart: each line whole, an empty one
    // counted, at most maxLines. The number printed.
    int PutCommentLines(int x, int y, const QString& comments, int maxLines);
    // "Enclosure:" over the labelled values, on line e and 200 apart below it, labels ending at
    // L + 750 and values from L + 800.
    void PutEnclosure(int e, std::initializer_list<SHeadLine> lines);
    // The programming box from 170 above line e to 530 below it, its title 30 below, the
    // serial number 230 and the address 430 below.
    void PutProgrammingBox(int e, const QString& serial, const QString& address);

    // The board location of a device housed in a panel, else the device's location; then the
    // floor as the location line has it.
    static QString PlaceLine(const CBusItemDoc& device, const QString& boardLocation);
    // The enclosure texts of a mounting and a door type; empty outside their values.
    static QString MountingText(int mounting);
    static QString DoorText(int door);

private:
    int m_nLeft;
};
