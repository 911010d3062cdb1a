// The interface card on paper: its schedule page.
#include "devices/controls/CControlPage.h"
#include "devices/controls/ControlRecords.h"
#include "devices/interface/CInterfaceDoc.h"
#include "output/CPrintDC.h"

// Lays the page out from the current print position, in steps that shrink y as the page goes down.
// The heading and comment positions are fixed offsets from that origin; the enclosure block and
// programming box share one height that depends on how long the comments turn out.
void CInterfaceDoc::PrintSchedule(CPrintDC& dc, CPrintInfo&) {
    using P = CSchedulePage;
    const QPoint origin = dc.GetCurrentPosition();
    const int L = origin.x() + 400;
    CControlPage page(dc, L);
    page.PutTitle(origin.y(), QStringLiteral("Netvane Schedule"));
    const int T = origin.y() - 1000;
    page.PutHeadLines(T, {{QStringLiteral("Job Name:"), P::JobName(*this)},
                          {QStringLiteral("Netvane Location:"), CControlPage::PlaceLine(*this, m_strBoardLocation)},
                          {QStringLiteral("Netvane Name:"), m_strName},
                          {QStringLiteral("Interface to:"), GetPartNumber()},
                          {QStringLiteral("Supply Circuit:"), m_strSupplyCircuit}});
    page.SelectFont(P::LabelFont);
    page.Put(L + 1150, T - 1200, P::Right, QStringLiteral("Comments:"));
    constexpr int kCommentLines = 35;
    const int lines = page.PutCommentLines(L + 1200, T - 1200, m_strComments, kCommentLines);
    // The comments grow downwards at 200 per line, so the blocks below must wait for the line
    // count. One line gives E = T - 1600; the full 35 lines give T - 1200 - 6800 - 400 = T - 8400.
    const int E = T - 1200 - 200 * (lines - 1) - 400;
    page.PutEnclosure(E, {{QStringLiteral("Dimensions:"), m_strDimensions},
                          {QStringLiteral("Mounting:"), CControlPage::MountingText(m_nMounting)},
                          {QStringLiteral("NEMA Rating:"), ControlRecords::NemaText(m_nNema)},
                          {QStringLiteral("Door Type:"), CControlPage::DoorText(m_nDoorType)}});
    page.PutProgrammingBox(E, m_strSerialNumber, QString::number(m_nFirstAddress));
}
