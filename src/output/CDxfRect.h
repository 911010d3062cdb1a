#pragma once

// Four edges of a drawing rectangle in the drawing's integer units, y growing upwards: a
// riser block's extent relative to its origin (top above bottom), or the frame of one
// engraving text line.
struct CDxfRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    bool operator==(const CDxfRect&) const = default;
};
