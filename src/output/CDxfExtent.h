#pragma once

#include <algorithm>
#include <limits>

// The box, in drawing units, around every coordinate a drawing holds; empty until the first
// coordinate. X and y arrive apart, as the group codes that carry them do.
struct CDxfExtent {
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();

    bool IsEmpty() const { return minX > maxX || minY > maxY; }
    void IncludeX(double x) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }
    void IncludeY(double y) {
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    void Include(const CDxfExtent& other) {
        minX = std::min(minX, other.minX);
        minY = std::min(minY, other.minY);
        maxX = std::max(maxX, other.maxX);
        maxY = std::max(maxY, other.maxY);
    }
};
