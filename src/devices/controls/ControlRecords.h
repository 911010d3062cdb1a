#pragma once

#include <QString>

class CBusItemDoc;
class CJobArchive;

// Enclosure texts that the contact-input device and the interface card share, in their job
// file records and their part numbers.
namespace ControlRecords {

// "1", "4", "12" or "4X" for the ratings 0..3; "1" for any other.
QString NemaText(int rating);
// The stored text trimmed: "1" gives 0, "4" gives 1; every other text keeps the rating.
void ReadNemaText(const QString& value, int& rating);

// The name of a button's or an input's mode: "On Mode", "Off Mode", "Mix Mode", "Toggle" or
// "Maintain" for 0..4, the short type name of group mode - 4 for 5..36; empty otherwise.
QString ModeName(const CBusItemDoc& device, int mode);
// The short type name of group number 1..32 of the device's job; empty without one.
QString GroupTypeName(const CBusItemDoc& device, int group);

// TRUE when a board location names the panel that houses the device: neither empty nor
// "External Mounting".
bool IsInPanel(const QString& boardLocation);

// " DV" for supply 1, " 347V" for supply 2, else nothing.
QString VoltageSuffix(int voltage);
// " FM" flush, " SM" surface, else " --".
QString MountingSuffix(int mounting);
// " NE1", " NE4", else " ---".
QString NemaSuffix(int rating);

// The enclosure fields that the contact-input device and the interface card keep under the same codes of
// their records.
struct SEnclosure {
    QString& strBoardLocation; // 16
    int& nDoorType;            // 19
    int& nMounting;            // 20
    QString& strCircuit;       // 22
    QString& strDimension;     // 24
    int& nNema;                // 25
    QString& strSerialNumber;  // 26
    int& nVoltage;             // 27
    QString& strComments;      // 30
};

// The codes 19 to 27 in order; the location and the comments stand apart from them in the
// record, among the device's own fields.
void WriteEnclosure(CJobArchive& ar, const SEnclosure& enclosure);
// TRUE when the code is one of the enclosure's.
bool ReadEnclosureField(const SEnclosure& enclosure, int code, const QString& value);

} // namespace ControlRecords
