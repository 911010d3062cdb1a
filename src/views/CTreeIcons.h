#pragma once

#include <QIcon>

// The bus tree's 16-pixel images, drawn anew at each call: 0 the bus, 1 the clock, 2 a relay
// panel, 3 to 8 switches of 1 to 6 positions, 9 a contact-input device, 10 a photocell card,
// 11 an interface card, 12 a breaker panel, 13 a dimmer panel, 14 a TARVIL card, 15 a
// thermostat interface.
class CTreeIcons {
public:
    static constexpr int kCount = 16;
    static QIcon Image(int index);
};
