/*
 * Prepares test data for the dimmer panel: a panel filled with recognisable values, and the bytes
 * an item writes when it is stored. MakeFullPanel gets its document from the device factory, fills
 * the panel fields, then the outputs, then the scene table, and brings the scene kinds into line
 * last. RecordOf works on any CBusItemDoc.
 */
#include "DimmerTestPanels.h"

#include "document/CDeviceFactory.h"
#include "document/CJobArchive.h"

std::unique_ptr<CDimmerDoc> MakeFullPanel(CBolvarDoc* bus) {
    // Ownership passes from the factory's pointer to the new one through release(). The
    // static_cast is unchecked, so type 8 has to yield a CDimmerDoc.
    std::unique_ptr<CDimmerDoc> d(static_cast<CDimmerDoc*>(CDeviceFactory::Create(8, bus).release()));
    d->m_strName = QStringLiteral("DIM 8");
    d->m_strLocation = QStringLiteral("Plant");
    d->m_strFloor = QStringLiteral("3");
    d->m_nAddressCount = 3;
    d->m_nLcpIndex = 6;
    d->m_nBoardType = CDimmerDoc::BoardRelay8;
    d->m_nClockOption = CDimmerDoc::ClockDtcModem;
    d->m_nDoor = 2;
    d->m_nMounting = CDimmerDoc::MountingFlush;
    d->m_strComments = QStringLiteral("two\r\nlines");
    // Both arrays are indexed up to kMaxOutputs, so they need an entry for each output.
    const int relayTypes[] = {6, 0, 4, 0, 128, 3, 9, 8};
    const int kinds[] = {1, 2, 0, 1, 2, 2, 2, 2};
    for (int i = 0; i < CDimmerDoc::kMaxOutputs; ++i) {
        const auto o = static_cast<std::size_t>(i);
        d->m_astrLineFeedPanel[o] = QStringLiteral("LP%1").arg(i);
        d->m_astrLineFeedCircuit[o] = QString::number(10 + i);
        d->m_anOutputKind[o] = kinds[i];
        d->m_astrZoneText[o] = QStringLiteral("Z%1").arg(i);
        d->m_anRelayType[o] = relayTypes[i];
        // Runs through 1 to 5 and starts again, so output 5 gets 1 like output 0.
        d->m_anVoltage[o] = 1 + i % 5;
        d->m_astrLoadName[o] = QStringLiteral("Load %1").arg(i + 1);
        // Output and word can be read back from the number: output 2, word 1 holds 204.
        for (int w = 0; w < CLoadProperties::WordCount; ++w)
            d->m_aLoadProperties[o].anWord[static_cast<std::size_t>(w)] = 100 * i + w + 3;
    }
    d->m_strDimensions = QStringLiteral("36x24x8");
    d->m_nNemaRating = 3;
    d->m_nEmergencyEnclosure = 1;
    d->m_strPartnerName = QStringLiteral("OTHER");
    d->m_strSerialNumber = QStringLiteral("SN-4711");
    d->m_nPolarity = CDimmerDoc::PolarityNO;
    d->m_nPanelMode = 2;
    d->m_strPowerSupplyCircuit = QStringLiteral("PP-12");
    d->m_nSupplyVoltage = 5;
    d->m_anInputType = {0, 4, 5, 7};
    d->m_astrInputComment = {QStringLiteral("north"), QStringLiteral("south"), QStringLiteral("east"),
                             QStringLiteral("west")};
    // Every stored word of the 12 scenes gets a value of its own; the words the file does not
    // hold (texts' slots, record and output indexes, kinds) keep theirs.
    using Header = CSceneTable::SSceneRecord;
    using Setting = CSceneTable::SOutputSetting;
    for (int s = 0; s < CSceneTable::kSceneCount; ++s) {
        Header& record = d->m_sceneTable.m_aRecord[static_cast<std::size_t>(s)];
        record.strName = QStringLiteral("Scene %1").arg(s + CSceneTable::kFirstSceneNumber);
        record.strComments = QStringLiteral("note %1").arg(s);
        // Scene 2, word 9 gets 1209. The Comments slot is passed over because that text lives in
        // strComments.
        for (int w = Header::Type; w < Header::WordCount; ++w) {
            if (w != Header::Comments)
                record.anWord[static_cast<std::size_t>(w)] = 1000 + 100 * s + w;
        }
        for (std::size_t m = 0; m < record.aOutput.size(); ++m) {
            // Scene 1, output 2, word 5 gets 3125.
            for (int w = Setting::Mode; w < Setting::WordCount; ++w)
                record.aOutput[m].anWord[static_cast<std::size_t>(w)] =
                    3000 + 100 * s + 10 * static_cast<int>(m) + w;
        }
    }
    // Has to follow the filling of m_anOutputKind. Without it the scenes would keep the kinds they
    // were built with, four dimmers and then relays.
    d->AlignSceneOutputKinds();
    return d;
}

QByteArray RecordOf(CBusItemDoc& item) {
    CJobArchive ar = CJobArchive::ForStoring();
    item.Serialize(ar);
    return ar.Data();
}
