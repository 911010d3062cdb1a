// The contact-input device on paper: its schedule page.
#include "devices/contact/CContaktDoc.h"
#include "devices/controls/CControlPage.h"
#include "devices/controls/ControlRecords.h"
#include "document/COptionLists.h"
#include "output/CPrintDC.h"

#include <algorithm>

// Works down the page by subtraction. T, H and E are the tops of the head lines, the input table
// and the enclosure block; each is derived from the one above, so moving T shifts all that
// follows.
void CContaktDoc::PrintSchedule(CPrintDC& dc, CPrintInfo&) {
    using P = CSchedulePage;
    const QPoint origin = dc.GetCurrentPosition();
    const int L = origin.x() + 400;
    CControlPage page(dc, L);
    page.PutTitle(origin.y(), QStringLiteral("Contakt Schedule"));
    const int T = origin.y() - 1000;
    page.PutHeadLines(T, {{QStringLiteral("Job Name:"), P::JobName(*this)},
                          {QStringLiteral("Contakt Location:"), CControlPage::PlaceLine(*this, m_strBoardLocation)},
                          {QStringLiteral("Contakt Name:"), m_strName},
                          {QStringLiteral("Model #:"), GetPartNumber()},
                          {QStringLiteral("Supply Circuit:"), m_strCircuit}});
    page.PutComments(T, m_strComments, 6);

    const int H = T - 1135;
    page.SelectThick();
    page.SelectFont(P::LabelFont);
    page.Box(L, H, L + 7600, H - 480);
    // These lines split the width at 550, 1250 and 6500, and each heading is centred in its span:
    // 3875 is halfway between 1250 and 6500.
    for (const int line : {550, 1250, 6500})
        page.Line(L + line, H, L + line, H - 465);
    page.Put(L + 275, H - 270, P::Centre, QStringLiteral("Input #"));
    page.Put(L + 900, H - 270, P::Centre, QStringLiteral("Function"));
    page.Put(L + 3875, H - 270, P::Centre, QStringLiteral("Zones or Relays Controlled"));
    page.Put(L + 7050, H - 270, P::Centre, QStringLiteral("Input Name"));

    page.SelectFont(P::TextFont);
    // The rows and E share this clamped count, so the enclosure block follows the rows really
    // printed.
    const int inputs = std::clamp(m_nInputCount, 0, kInputs);
    for (int i = 0; i < inputs; ++i) {
        // Input 1 stands at H - 650 and input 14 at H - 3250.
        const int y = H - 650 - 200 * i;
        QString mode;
        QString targets;
        GetModeName(i, mode);
        FormatTargets(i, targets);
        page.Put(L + 275, y, P::Centre, QString::number(i + 1));
        page.Put(L + 900, y, P::Centre, mode);
        // Left-aligned text starts 50 inside its column line: 1300 against 1250 here, 6550 against
        // 6500 for the name.
        page.Put(L + 1300, y, P::Left, targets);
        page.Put(L + 6550, y, P::Left, m_strInputName[static_cast<std::size_t>(i)]);
    }

    // The step of 200 has to match the loop's. With 14 inputs E is H - 3750 and with 6 it is H -
    // 2150, both 500 below the last row.
    const int E = H - 650 - 200 * inputs - 300;
    page.PutEnclosure(E, {{QStringLiteral("Dimensions:"), m_strDimension},
                          {QStringLiteral("Mounting:"), CControlPage::MountingText(m_nMounting)},
                          {QStringLiteral("NEMA Rating:"), ControlRecords::NemaText(m_nNema)},
                          {QStringLiteral("Door Type:"), CControlPage::DoorText(m_nDoorType)},
                          {QStringLiteral("Power Supply:"),
                           theOptionLists.GetListText(QStringLiteral("CONTAKT_POWERSUPPLY"), m_nVoltage)}});
    page.PutProgrammingBox(E, m_strSerialNumber, QString::number(m_nFirstAddress));
}
