#include "devices/controls/ControlRecords.h"

#include <array>

namespace ControlRecords {

QString NemaText(int rating) {
    static constexpr std::array<const char*, 4> kTexts = {"1", "4", "12", "4X"};
    if (rating < 0 || rating >= static_cast<int>(kTexts.size()))
        rating = 0;
    return QLatin1String(kTexts[static_cast<std::size_t>(rating)]);
}

void ReadNemaText(const QString& value, int& rating) {
    const QString text = value.trimmed();
    if (text == u"1")
        rating = 0;
    else if (text == u"4")
        rating = 1;
}

QString VoltageSuffix(int voltage) {
    if (voltage == 1)
        return QStringLiteral(" DV");
    if (voltage == 2)
        return QStringLiteral(" 347V");
    return QString();
}

QString MountingSuffix(int mounting) {
    if (mounting == 0)
        return QStringLiteral(" FM");
    if (mounting == 1)
        return QStringLiteral(" SM");
    return QStringLiteral(" --");
}

QString NemaSuffix(int rating) {
    if (rating == 0)
        return QStringLiteral(" NE1");
    if (rating == 1)
        return QStringLiteral(" NE4");
    return QStringLiteral(" ---");
}

} // namespace ControlRecords
