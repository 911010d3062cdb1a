/*
 * Checks what a bus device keeps of its own identity when it is named, cloned, pasted onto or
 * changed. The first three tests work on loose devices from the factory, which are given a
 * document but not entered in its table. The last one enters a device, because it follows a change
 * from there up to the document's modified flag and undo position.
 */
#include "document/CBusItemDoc.h"
#include "CScriptedPrompt.h"
#include "devices/relay/CRelayDoc.h"
#include "document/CBolvarDoc.h"
#include "document/CDeviceFactory.h"

#include <gtest/gtest.h>

namespace {

TEST(CBusItemDocTest, DefaultNameIsTheLcpLabelWhenThereIsOne) {
    CScriptedPrompt prompt;
    CBolvarDoc doc(prompt);
    std::unique_ptr<CBusItemDoc> panel = CDeviceFactory::Create(2, &doc);
    panel->m_strName = QStringLiteral("MAIN");
    EXPECT_EQ(panel->GetDefaultName(), u"MAIN");
    // The index counts from zero, so 4 reads as "LCP 5", and the label wins over the name still
    // stored.
    panel->m_nLcpIndex = 4;
    EXPECT_EQ(panel->GetDefaultName(), u"LCP 5");
}

TEST(CBusItemDocTest, ClipboardCloneKeepsTypeAndSizeButNotTheHead) {
    CScriptedPrompt prompt;
    CBolvarDoc doc(prompt);
    std::unique_ptr<CBusItemDoc> panel = CDeviceFactory::Create(2, &doc);
    panel->m_nAddressCount = 6;
    panel->m_strName = QStringLiteral("LCP 3");
    panel->m_nLcpIndex = 2;
    panel->m_strLocation = QStringLiteral("Basement");
    const std::unique_ptr<CBusItemDoc> clip = panel->Clone(false);
    // The clone comes back as a base pointer; the cast shows that the derived class was kept.
    ASSERT_NE(dynamic_cast<CRelayDoc*>(clip.get()), nullptr);
    EXPECT_EQ(clip->m_nType, 2);
    EXPECT_EQ(clip->m_nAddressCount, 6);
    EXPECT_TRUE(clip->m_strName.isEmpty());
    EXPECT_EQ(clip->m_nLcpIndex, -1);
    EXPECT_TRUE(clip->m_strLocation.isEmpty());

    const std::unique_ptr<CBusItemDoc> whole = panel->Clone(true);
    EXPECT_EQ(whole->m_strName, u"LCP 3");
    EXPECT_EQ(whole->m_nLcpIndex, 2);
    EXPECT_EQ(whole->m_strLocation, u"Basement");
}

TEST(CBusItemDocTest, PasteOntoADeviceKeepsItsHead) {
    CScriptedPrompt prompt;
    CBolvarDoc doc(prompt);
    std::unique_ptr<CBusItemDoc> source = CDeviceFactory::Create(3, &doc);
    source->m_strName = QStringLiteral("Source");
    std::unique_ptr<CBusItemDoc> target = CDeviceFactory::Create(3, &doc);
    target->m_strName = QStringLiteral("Target");
    // Differs from the source's address, so a copied head would show.
    target->m_nFirstAddress = 9;
    EXPECT_TRUE(target->CopyFrom(source.get(), false));
    EXPECT_EQ(target->m_strName, u"Target");
    EXPECT_EQ(target->m_nFirstAddress, 9);
}

TEST(CBusItemDocTest, ADeviceChangeMarksTheJobAndTakesASnapshot) {
    CScriptedPrompt prompt;
    CBolvarDoc doc(prompt);
    doc.OnNewDocument();
    doc.EnterItem(3, CDeviceFactory::Create(3, &doc));
    // The document owns the device now, so it is fetched back. Entering it has not marked it as
    // modified.
    CBusItemDoc* item = doc.GetItem(3);
    EXPECT_FALSE(item->IsModified());
    item->SetModifiedFlag(true);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(item->IsModified());
    EXPECT_EQ(doc.UndoPosition(), 1);
}

} // namespace
