#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QJsonValue;

namespace sim {

// The clock's schedule memory: 32 records of 64 bytes, each 32 words stored high byte first.
// Word 1 is the group, words 2 and 3 the first and last day as the day of a 366-day year less
// one, word 4 holds 127; word 5 + d has the on and off event flags of day d (Monday .. Sunday,
// "Holiday 1", "Holiday 2") in its high and low byte, words 14 + 2d and 15 + 2d their values.
// An event's flags byte: its kind in bits 0..1 (0 time of day, 1 dawn, 2 dusk, 3 none), on the
// two holidays the holiday state in bits 2..3 (0 omitted, 1 the event applies, 2 not omitted,
// 3 none), and bit 16 of a time in bit 6. A time is counted in seconds, an offset from dusk
// or dawn in units of 5 seconds.
constexpr int kScheduleBytes = 2048;

// Lays the bus file's "schedules" out as the clock's schedule memory holds them. Each entry:
// "schedule" 1..32, "group" 0..31, "from" and "to" ("Mar 1"), and "days", naming days or
// ranges of them ("Mon", "Sat-Sun", "Holiday 1") with their on and off event: "07:30",
// "23:59:59", "dusk-30", "dawn+15", "none", and for a holiday's on event also "Omitted" or
// "Not Omitted". Days left out have no events; schedules left out are zeros. FALSE with a
// reason for a malformed entry.
bool readSchedules(const QJsonValue& schedules, std::vector<uint8_t>& bytes, std::string& error);

} // namespace sim
