#pragma once

#include <QPixmap>

#include <optional>

class CSwitchDoc;

// The picture of a switch's faceplate: a line drawing of the plate with its buttons in their
// places, the pilot and locator lights, and the key-operated switch beside the plate when the
// switch has one. One gang is 90 pixels wide, 146 with the key switch; the multi-gang plates
// of the family that has them are 180 and 270.
namespace CFacePlate {

struct SKey {
    int nType = 0;
    int nPositions = 0;
    bool bRocker = false;
    bool bKeySwitch = false;
    bool operator==(const SKey&) const = default;
};

// The plate the switch shows; none for a position count the drawings do not have (the
// picture then stays as it was).
std::optional<SKey> KeyOf(const CSwitchDoc& device);
QPixmap Draw(const SKey& key);

} // namespace CFacePlate
