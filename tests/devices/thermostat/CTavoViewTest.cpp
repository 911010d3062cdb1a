/*
 * Drives the thermostat interface form through its controls, found by numeric id, and checks what
 * reaches the CTavoDoc behind it. Each test puts a device on the bus, opens the view on it, types
 * or chooses values, then compares device fields and control texts. A refusal prompt has to be
 * announced with prompt.Expect before the input that raises it. counter.nMarks tells stored edits
 * from refused ones.
 */
#include "devices/thermostat/CTavoView.h"
#include "controls/ControlFormTest.h"
#include "devices/thermostat/CTavoDoc.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class CTavoViewTest : public ControlFormTest {
protected:
    // Clears the marks left by adding the device, so a test counts just those that its own edits
    // cause.
    CTavoDoc* Add(int address, int count) {
        bus.AddThermostatInterface(address, count);
        counter.nMarks = 0;
        return dynamic_cast<CTavoDoc*>(bus.GetItem(address));
    }
    // The texts follow this id list, set points before limits, which is not the member order of
    // m_Tstats.
    QStringList Temperatures() const {
        QStringList texts;
        for (int id : {1185, 1188, 1187, 1189, 1193, 1195, 1194, 1196})
            texts.append(Field<CMyEdit>(id)->text());
        return texts;
    }
};

TEST_F(CTavoViewTest, SetPointsStayWithinTheirLimits) {
    CTavoDoc* device = Add(40, 8);
    Open<CTavoView>(device);
    prompt.Expect(u"Please enter value within min and max limit."_s);
    TypeAndEnter(Field<CMyEdit>(1185), u"80"_s);
    EXPECT_EQ(device->m_Tstats[0].nDayCool, 72);
    EXPECT_EQ(Field<CMyEdit>(1185)->text(), u"72");
    EXPECT_EQ(counter.nMarks, 0);
    // Raising the lower limit to 75 does not touch the day set point of 72, which now lies below
    // it; limits are checked when a set point is typed.
    TypeAndEnter(Field<CMyEdit>(1193), u"75"_s);
    EXPECT_EQ(device->m_Tstats[0].nCoolMin, 75);
    EXPECT_EQ(device->m_Tstats[0].nDayCool, 72);
    TypeAndEnter(Field<CMyEdit>(1188), u"76"_s);
    EXPECT_EQ(device->m_Tstats[0].nNightCool, 76);
    EXPECT_EQ(counter.nMarks, 2);

    // The selector shows another thermostat's settings.
    ChooseText(Field<CMyComboBox>(1186), u"Thermostat 3"_s);
    // Thermostat 3 is index 2. It still shows 68, since the 75 went to index 0 alone.
    EXPECT_EQ(Field<CMyEdit>(1193)->text(), u"68");
    ChooseText(Field<CMyComboBox>(1190), u"COOL"_s);
    EXPECT_EQ(device->m_Tstats[2].nMode, 3);
    EXPECT_EQ(device->m_Tstats[0].nMode, 2);
}

TEST_F(CTavoViewTest, DisplayUnitConvertsTheTemperatures) {
    CTavoDoc* device = Add(40, 8);
    Open<CTavoView>(device);
    // Conversion drops the fraction both ways: 72 F is 22.2 and shows 22, and 22 C is 71.6 and
    // returns as 71. The round trip therefore loses a degree here.
    ChooseText(Field<CMyComboBox>(1224), u"C"_s);
    EXPECT_EQ(Temperatures(),
              (QStringList{u"22"_s, u"25"_s, u"21"_s, u"15"_s, u"20"_s, u"25"_s, u"15"_s, u"25"_s}));
    EXPECT_EQ(Field<QLabel>(1210)->text(), u"C");
    EXPECT_EQ(Field<QLabel>(1217)->text(), u"C");
    ChooseText(Field<CMyComboBox>(1224), u"F"_s);
    EXPECT_EQ(Temperatures(),
              (QStringList{u"71"_s, u"77"_s, u"69"_s, u"59"_s, u"68"_s, u"77"_s, u"59"_s, u"77"_s}));
    EXPECT_EQ(counter.nMarks, 2);
}

TEST_F(CTavoViewTest, ColdRoomsBelowZeroShowAndTakeTheirSign) {
    CTavoDoc* device = Add(40, 8);
    // Set before the form opens, because opening is what fills the fields.
    device->m_Tstats[0] = {-2, -10, 5, -4, -6, -12, 8, -12, 2, 1, 1, 1, 1};
    Open<CTavoView>(device);
    EXPECT_EQ(Temperatures(),
              (QStringList{u"-2"_s, u"-4"_s, u"-6"_s, u"-12"_s, u"-10"_s, u"5"_s, u"-12"_s, u"8"_s}));
    TypeAndEnter(Field<CMyEdit>(1196), u"-1"_s);
    EXPECT_EQ(device->m_Tstats[0].nHeatMax, -1);
    // Only digits and a leading minus go in, the heat-high field too.
    TypeAndEnter(Field<CMyEdit>(1196), u"abc"_s);
    EXPECT_EQ(device->m_Tstats[0].nHeatMax, -1);
    EXPECT_EQ(Field<CMyEdit>(1196)->text(), u"-1");
    EXPECT_EQ(counter.nMarks, 1);
}

TEST_F(CTavoViewTest, CountTakesTheAddressesItNeedsOrIsRefused) {
    CTavoDoc* device = Add(40, 8);
    Open<CTavoView>(device);
    // Row ids are a base plus the thermostat index, so + 8 is the ninth row, disabled while the
    // count is 8.
    EXPECT_FALSE(Field(1241 + 8)->isEnabled());
    TypeAndEnter(Field<CMyEdit>(1035), u"9"_s);
    EXPECT_EQ(device->m_nTstatCount, 9);
    EXPECT_EQ(device->m_nAddressCount, 2);
    EXPECT_EQ(Field<CMyComboBox>(1186)->count(), 9);
    EXPECT_TRUE(Field(1275 + 8)->isEnabled());
    EXPECT_EQ(counter.nMarks, 1);
    for (const QString& typed : {u"0"_s, u"33"_s}) {
        prompt.Expect(u"Valid number of T-Stats is 1 to 32"_s);
        TypeAndEnter(Field<CMyEdit>(1035), typed);
    }

    // Under a panel at the top of the bus there is no room for a third address.
    ASSERT_TRUE(bus.AddRelayPanel(122, 48));
    CTavoDoc* top = Add(120, 9);
    Open<CTavoView>(top);
    prompt.Expect(u"Address limit is exceeded!"_s);
    TypeAndEnter(Field<CMyEdit>(1035), u"24"_s);
    EXPECT_EQ(top->m_nTstatCount, 9);
    EXPECT_EQ(top->m_nAddressCount, 2);
    EXPECT_EQ(Field<CMyEdit>(1035)->text(), u"9");
    EXPECT_EQ(counter.nMarks, 0);
}

// An empty message means the number is accepted; index is the zero-based value expected
// afterwards.
struct SLcp {
    const char* typed;
    const char* message;
    int index;
};

class CTavoLcpTest : public CTavoViewTest, public ::testing::WithParamInterface<SLcp> {};

TEST_P(CTavoLcpTest, LcpNumberFollowsTheJobRules) {
    const SLcp& l = GetParam();
    ASSERT_TRUE(bus.AddRelayPanel(1, 8));
    // Index 2 is number 3, which makes the typed "3" a duplicate.
    bus.GetItem(1)->m_nLcpIndex = 2;
    CTavoDoc* device = Add(40, 8);
    device->m_nLcpIndex = 4;
    Open<CTavoView>(device);
    if (*l.message)
        prompt.Expect(QLatin1String(l.message));
    TypeAndEnter(Field<CMyEdit>(1228), QLatin1String(l.typed));
    EXPECT_EQ(device->m_nLcpIndex, l.index);
    EXPECT_EQ(Field<CMyEdit>(1228)->text(), QString::number(l.index + 1));
    // Retyping the device's own number 5 leaves index 4 and marks nothing; typing 4 stores index 3
    // and marks once.
    EXPECT_EQ(counter.nMarks, l.index == 4 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Numbers, CTavoLcpTest,
                         ::testing::Values(SLcp{"0", "LCP number must be greater than zero.", 4},
                                           SLcp{"65", "LCP number must be between 1 and 64.", 4},
                                           SLcp{"3", "This LCP number is already assigned.", 4},
                                           SLcp{"5", "", 4}, SLcp{"4", "", 3}));

TEST_F(CTavoViewTest, CaseOnlyEditsAreStored) {
    CTavoDoc* device = Add(40, 8);
    device->m_strName = u"tstat"_s;
    device->m_strComments = u"north"_s;
    device->m_strTstatLocation[2] = u"hall"_s;
    Open<CTavoView>(device);
    TypeAndEnter(Field<CMyEdit>(1033), u"TSTAT"_s);
    TypeAndEnter(Field<CMyEdit>(1275 + 2), u"HALL"_s);
    // Ctrl+A makes the typed text replace the old one, and losing the focus is what commits this
    // field.
    Field(1043)->setFocus();
    QTest::keyClick(Field(1043), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Field(1043), u"North"_s);
    Field(1043)->clearFocus();
    EXPECT_EQ(device->m_strName, u"TSTAT");
    EXPECT_EQ(device->m_strTstatLocation[2], u"HALL");
    EXPECT_EQ(device->m_strComments, u"North");
    EXPECT_EQ(counter.nMarks, 3);
}

} // namespace
