/*
 * Holds a contact-input device: its model, its enclosure, and the mode, load lists and name of
 * each input. The model picks the input count, the standard dimension text and the form of the
 * part number, while the count alone bounds which inputs are read back, drawn and printed. The
 * input arrays keep their full 14 entries, so lowering the count hides data without erasing it. In
 * a saved record the count has to come before the input list.
 */
#include "devices/contact/CContaktDoc.h"

#include "devices/controls/ControlRecords.h"
#include "document/CBolvarDoc.h"
#include "document/CDeviceClass.h"
#include "document/CJobArchive.h"
#include "document/COptionLists.h"
#include "platform/TextRules.h"

#include <algorithm>

const CDeviceClass CContaktDoc::Class{"CContaktDoc", 4, &CreateDevice<CContaktDoc>};

namespace {

constexpr int kModelObsolete = 0;
constexpr int kModelStandard = 1;
constexpr int kModelKt512 = 2;
constexpr int kModelWrec = 3;
constexpr int kModelPanel14 = 5;
constexpr int kModelPanel6 = 6;

// A count other than 6 or 14, such as 8, gives the dashes.
QString CountSuffix(int count) {
    switch (count) {
    case 6:
        return QStringLiteral(" D6");
    case 14:
        return QStringLiteral(" D14");
    default:
        return QStringLiteral(" ---");
    }
}

} // namespace

CContaktDoc::CContaktDoc(CBolvarDoc* bus) : CBusItemDoc(bus), m_strDimension(DimensionFor(kModelStandard)) {
    // Without this the inputs would start at 0, which is OnMode.
    m_nInputMode.fill(Maintain);
    for (int i = 0; i < kInputs; ++i)
        m_strInputName[static_cast<std::size_t>(i)] = QStringLiteral("INPUT %1").arg(i + 1);
}

// The form compares the stored text with these to tell a standard dimension from a typed one. If a
// wording changes here, devices that hold the old one count as typed.
QString CContaktDoc::DimensionFor(int model) {
    return model == kModelKt512 ? QStringLiteral("8.4\"H x 8.4\"W x 3.125\"D")
                                : QStringLiteral("8\"H x 9\"W x 4\"D");
}

// Works from m_nModel, so the new model has to be stored before the call.
void CContaktDoc::UpdateInputCount() {
    if (m_nModel == kModelObsolete)
        m_nInputCount = 8;
    else if (m_nModel == kModelPanel6)
        m_nInputCount = 6;
    else
        m_nInputCount = kInputs;
}

// An index outside 0..13 leaves the caller's text as it was.
void CContaktDoc::GetModeName(int i, QString& text) const {
    if (i >= 0 && i < kInputs)
        text = ControlRecords::ModeName(*this, m_nInputMode[static_cast<std::size_t>(i)]);
}

void CContaktDoc::FormatTargets(int i, QString& text) const {
    if (i < 0 || i >= kInputs)
        return;
    const auto k = static_cast<std::size_t>(i);
    const int mode = m_nInputMode[k];
    // Mode 5 gives GROUP1 and mode 36 gives GROUP32.
    if (mode >= FirstGroupMode)
        text = QStringLiteral("GROUP%1").arg(mode - FirstGroupMode + 1);
    else if (mode == MixMode)
        text = QStringLiteral("On:") + m_strOnLoads[k] + QStringLiteral("   Off:") + m_strOffLoads[k];
    else
        text = m_strOnLoads[k];
}

QString CContaktDoc::GetPartNumber() const {
    const QString voltage = ControlRecords::VoltageSuffix(m_nVoltage);
    const QString enclosure =
        ControlRecords::MountingSuffix(m_nMounting) + ControlRecords::NemaSuffix(m_nNema);
    switch (m_nModel) {
    case kModelStandard:
        return QStringLiteral("TK5100 CONTAKT") + voltage + CountSuffix(m_nInputCount) + enclosure;
    case kModelKt512:
        return QStringLiteral("TK5100 KT 512A") + voltage + enclosure;
    case kModelWrec:
        return QStringLiteral("TK5100 WREC");
    case kModelPanel14:
    case kModelPanel6:
        return QStringLiteral("TK3100 CONTAKT") + CountSuffix(m_nInputCount);
    default:
        // Models 0 and 4, and numbers outside the known ones, take their name from the option
        // list.
        return theOptionLists.GetListText(QStringLiteral("CONTAKT_TYPE"), m_nModel);
    }
}

bool CContaktDoc::CopyFrom(const CBusItemDoc* source, bool all) {
    CBusItemDoc::CopyFrom(source, all);
    const auto* s = dynamic_cast<const CContaktDoc*>(source);
    // A source of another class has passed on its common fields by now, which still counts as
    // success.
    if (!s)
        return true;
    // The count is copied along with the model, so a count that differs from the model's own
    // survives the copy.
    m_nInputCount = s->m_nInputCount;
    m_strBoardLocation = s->m_strBoardLocation;
    m_strComments = s->m_strComments;
    m_strSerialNumber = s->m_strSerialNumber;
    m_nInputMode = s->m_nInputMode;
    m_strOnLoads = s->m_strOnLoads;
    m_strOffLoads = s->m_strOffLoads;
    m_strInputName = s->m_strInputName;
    m_strDimension = s->m_strDimension;
    m_nVoltage = s->m_nVoltage;
    m_nMounting = s->m_nMounting;
    m_nDoorType = s->m_nDoorType;
    m_nNema = s->m_nNema;
    m_nModel = s->m_nModel;
    m_strCircuit = s->m_strCircuit;
    return true;
}

// Every one of the 14 inputs is written, whatever the count.
void CContaktDoc::WriteRecordFields(CJobArchive& ar) {
    const auto u = [](int v) { return static_cast<quint32>(v); };
    ar.WriteTextField(16, m_strBoardLocation);
    // Goes out before the list, so that the count is known when ReadInputs runs.
    ar.WriteUIntField(17, u(m_nInputCount));
    ControlRecords::WriteEnclosure(ar, Enclosure());
    ar.WriteTextField(30, m_strComments);
    ar.WriteUIntField(31, u(m_nModel));
    ar.WriteList(4, u"INPUTS", u"INPUT", kInputs, [&](int i) {
        const auto k = static_cast<std::size_t>(i);
        ar.WriteUIntField(13, u(m_nInputMode[k]));
        ar.WriteTextField(14, m_strOnLoads[k]);
        ar.WriteTextField(15, m_strOffLoads[k]);
        ar.WriteTextField(16, m_strInputName[k]);
    });
}

bool CContaktDoc::ReadRecordField(CJobArchive& ar, int code, const QString& value) {
    // The label fields get the first claim on a code; only what they refuse reaches the switch.
    if (ReadLabelField(code, value))
        return true;
    switch (code) {
    case 4:
        return ReadInputs(ar);
    case 17:
        // A count the input table cannot hold keeps the one the device has.
        CJobArchive::StoreInRange(m_nInputCount, value, 0, kInputs);
        break;
    case 31:
        // The count is not derived again here, since the record carries it under code 17.
        m_nModel = TextRules::ReadDecimal(value);
        break;
    default:
        ControlRecords::ReadEnclosureField(Enclosure(), code, value);
        break;
    }
    return true;
}

ControlRecords::SEnclosure CContaktDoc::Enclosure() {
    // The order has to match SEnclosure's members: door type and mounting are neighbours and both
    // int, so a swap would still compile.
    return {m_strBoardLocation, m_nDoorType, m_nMounting,  m_strCircuit, m_strDimension, m_nNema,
            m_strSerialNumber,  m_nVoltage,  m_strComments};
}

// Inputs beyond the count read so far are passed over whole.
bool CContaktDoc::ReadInputs(CJobArchive& ar) {
    return ar.ReadElements(
        4, std::clamp(m_nInputCount, 0, kInputs),
        [&](int input, int code, const QString& value) { return ReadInputField(input, code, value); });
}

// FALSE for an input field before the record's number.
bool CContaktDoc::ReadInputField(int input, int code, const QString& value) {
    // Tested before the input number, so a field of another code is accepted even when no number
    // has been read yet.
    if (code < 13 || code > 16)
        return true;
    if (input < 0)
        return false;
    // There is no upper check here; the bound rests on the limit ReadInputs passes to
    // ReadElements.
    const auto k = static_cast<std::size_t>(input);
    switch (code) {
    case 13:
        CJobArchive::StoreInRange(m_nInputMode[k], value, OnMode, kLastMode);
        break;
    case 14:
        m_strOnLoads[k] = value;
        break;
    case 15:
        m_strOffLoads[k] = value;
        break;
    default:
        m_strInputName[k] = value;
        break;
    }
    return true;
}
