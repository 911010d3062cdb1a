#pragma once

#include <QString>

// Enclosure texts that the contact-input device and the interface card share, in their job
// file records and their part numbers.
namespace ControlRecords {

// "1", "4", "12" or "4X" for the ratings 0..3; "1" for any other.
QString NemaText(int rating);
// The stored text trimmed: "1" gives 0, "4" gives 1; every other text keeps the rating.
void ReadNemaText(const QString& value, int& rating);

// " DV" for supply 1, " 347V" for supply 2, else nothing.
QString VoltageSuffix(int voltage);
// " FM" flush, " SM" surface, else " --".
QString MountingSuffix(int mounting);
// " NE1", " NE4", else " ---".
QString NemaSuffix(int rating);

} // namespace ControlRecords
