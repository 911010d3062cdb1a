#pragma once

class QWidget;

// The row grids of the device forms: one row of controls per output, control id = base +
// step x row + column. Up and Down in a state button or an edit field move the focus to the
// same control one row up or down, as far as the form's document has rows.
class CFormGrid {
public:
    enum class ERange { None, RelayRows, ZoneButtons, SwitchRows, InputRows, PhotocellRows, BreakerRows };

    static ERange RangeOf(int id);
    // The same control one row up (rows < 0) or down (rows > 0) on control's form; none when
    // there is no such row or the range does not move between rows.
    static QWidget* Neighbour(const QWidget* control, int rows);
};
