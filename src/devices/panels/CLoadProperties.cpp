/*
 * Converts between words and numbered file keys by a fixed offset: key 23 is word 3, TimerSeconds.
 * Other keys are refused and leave the words unchanged.
 */
#include "devices/panels/CLoadProperties.h"

#include "document/CJobArchive.h"
#include "platform/TextRules.h"

void CLoadProperties::Write(CJobArchive& ar) const {
    for (int w = 0; w < WordCount; ++w)
        ar.WriteUIntField(kFirstKey + w, static_cast<quint32>(anWord[static_cast<std::size_t>(w)]));
}

bool CLoadProperties::ReadKey(int code, const QString& value) {
    const int w = code - kFirstKey;
    if (w < 0 || w >= WordCount)
        return false;
    anWord[static_cast<std::size_t>(w)] = TextRules::ReadDecimal(value);
    return true;
}
