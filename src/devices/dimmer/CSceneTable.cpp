#include "devices/dimmer/CSceneTable.h"

#include "document/CJobArchive.h"
#include "platform/TextRules.h"

#include <algorithm>
#include <limits>

namespace {

using Header = CSceneTable::SSceneRecord;
using Setting = CSceneTable::SOutputSetting;

// A fresh scene: type "Scene", fade 0:03, no timer with a preset of 0:03:00, override band
// 25, no source, no tap jump, minimum off, triggered by its input, no freeze or link scene.
constexpr std::array<int, Header::WordCount> kHeaderDefaults = {
    0, 0, 0, 0, 0, -1, 0, -1, 0, 0, 3, 0, 0, 3, 0, 0, 25, -1, -1, 0, 0, 0,
};

// A fresh output setting: not in the scene, fades of 0:20, photocell curve 50/100/150 with
// "Off" at its end, must-on 200, time from off 5:00, ranges 1000-500 and 500-0.
constexpr std::array<int, Setting::WordCount> kSettingDefaults = {
    0, 0, 0, 0, 0, -1, 0, 20, 0, 20, 50, 100, 150, 1, 5, 0, 200, 1000, 500, 500, 0, -1,
};

// File keys 101 to 119 of a scene, in key order, and the header word each one holds.
constexpr int kFirstHeaderKey = 101;
constexpr std::array<int, 19> kHeaderWordForKey = {
    Header::Type,       Header::FadeMinutes,  Header::FadeSeconds,    Header::InputType, Header::Timer,
    Header::TimerHours, Header::TimerMinutes, Header::TimerSeconds,   Header::InputMode, Header::OverrideBand,
    Header::Source,     Header::LocalPercent, Header::MonitorPercent, Header::Minimum,   Header::TapJump,
    Header::LinkScene,  Header::FreezeScene,  Header::ScheduleEnd,    Header::Trigger,
};
constexpr int kNameKey = 120;
constexpr int kCommentsKey = 122;

// File keys 201 to 219 of an output setting, in key order, and the word each one holds.
constexpr int kFirstSettingKey = 201;
constexpr std::array<int, 19> kSettingWordForKey = {
    Setting::Mode,          Setting::Source,          Setting::FadeUpMinutes,
    Setting::FadeUpSeconds, Setting::FadeDownMinutes, Setting::FadeDownSeconds,
    Setting::MustOn,        Setting::CurveStart,      Setting::CurveMiddle,
    Setting::CurveEnd,      Setting::EndAction,       Setting::OffMinutes,
    Setting::OffSeconds,    Setting::Level,           Setting::FirstFrom,
    Setting::FirstTo,       Setting::SecondFrom,      Setting::SecondTo,
    Setting::IgnoredOutput,
};

// Scene values are signed; a number that saturated on reading stands for -1.
int ReadSceneValue(const QString& value) {
    const int n = TextRules::ReadDecimal(value);
    if (n == std::numeric_limits<int>::max() || n == std::numeric_limits<int>::min())
        return -1;
    return n;
}

quint32 Stored(int word) {
    return static_cast<quint32>(word);
}

template <std::size_t N> int WordForKey(const std::array<int, N>& table, int firstKey, int code) {
    const int k = code - firstKey;
    return (k >= 0 && k < static_cast<int>(N)) ? table[static_cast<std::size_t>(k)] : -1;
}

void StoreHeaderField(Header& record, int code, const QString& value) {
    if (code == kNameKey)
        record.strName = value;
    else if (code == kCommentsKey)
        record.strComments = value;
    else if (const int w = WordForKey(kHeaderWordForKey, kFirstHeaderKey, code); w >= 0)
        record.anWord[static_cast<std::size_t>(w)] = ReadSceneValue(value);
}

} // namespace

CSceneTable::CSceneTable() {
    for (int s = 0; s < kSceneCount; ++s) {
        SSceneRecord& record = m_aRecord[static_cast<std::size_t>(s)];
        record.anWord = kHeaderDefaults;
        record.anWord[SSceneRecord::Index] = s;
        for (int m = 0; m < kOutputCount; ++m) {
            auto& words = record.aOutput[static_cast<std::size_t>(m)].anWord;
            words = kSettingDefaults;
            words[Setting::SceneIndex] = s;
            words[Setting::OutputIndex] = m;
            words[Setting::Kind] = m < kPhysicalOutputs ? KindDimmer : KindRelay;
        }
    }
}

int CSceneTable::SceneCount() const {
    return std::clamp(m_nSceneCount, 0, kSceneCount);
}

void CSceneTable::SetOutputState(int output, int kind) {
    if (output < 0 || output >= kOutputCount)
        return;
    if (output >= m_nPhysicalOutputs)
        kind = KindRelay;
    for (int s = 0; s < SceneCount(); ++s)
        m_aRecord[static_cast<std::size_t>(s)]
            .aOutput[static_cast<std::size_t>(output)]
            .anWord[Setting::Kind] = kind;
}

int CSceneTable::GetOutputState(int output) const {
    if (output < 0 || output >= kOutputCount)
        return KindRelay;
    return m_aRecord[0].aOutput[static_cast<std::size_t>(output)].anWord[Setting::Kind];
}

void CSceneTable::Write(CJobArchive& ar) const {
    ar.WriteTextField(8, u"SCENES");
    for (int s = 0; s < SceneCount(); ++s) {
        const SSceneRecord& record = m_aRecord[static_cast<std::size_t>(s)];
        const auto number = static_cast<quint32>(s + 1);
        ar.WriteUIntField(10, number, u"SCENE");
        ar.WriteUIntField(100, number);
        for (std::size_t k = 0; k < kHeaderWordForKey.size(); ++k)
            ar.WriteUIntField(kFirstHeaderKey + static_cast<int>(k),
                              Stored(record.anWord[kHeaderWordForKey[k]]));
        ar.WriteTextField(kNameKey, record.strName);
        ar.WriteTextField(kCommentsKey, record.strComments);
        ar.WriteTextField(1000, u"DIMMERRELAYS");
        for (int m = 0; m < kOutputCount; ++m) {
            const SOutputSetting& setting = record.aOutput[static_cast<std::size_t>(m)];
            const auto output = static_cast<quint32>(m + 1);
            ar.WriteUIntField(1002, output, u"DIMMERRELAY");
            ar.WriteUIntField(200, output);
            for (std::size_t k = 0; k < kSettingWordForKey.size(); ++k)
                ar.WriteUIntField(kFirstSettingKey + static_cast<int>(k),
                                  Stored(setting.anWord[kSettingWordForKey[k]]));
            ar.WriteUIntField(1003, output, u"ENDDIMMERRELAY");
        }
        ar.WriteTextField(1001, u"ENDDIMMERRELAYS");
        ar.WriteTextField(11, u"ENDSCENE");
    }
    ar.WriteTextField(9, u"ENDSCENES");
}

bool CSceneTable::ReadScenes(CJobArchive& ar) {
    return ar.ReadList(8, [&] { return ReadScene(ar); });
}

// A scene's values are taken as they come; only its number must name one of the 12 scenes.
bool CSceneTable::ReadScene(CJobArchive& ar) {
    SSceneRecord* record = nullptr;
    QString value;
    for (;;) {
        const int code = ar.ReadField(value, 11);
        if (code == 11)
            return true;
        if (code < 11)
            return false;
        if (code == 100) {
            const int s = ReadSceneValue(value) - 1;
            if (s < 0 || s >= kSceneCount)
                return false;
            record = &m_aRecord[static_cast<std::size_t>(s)];
        } else if (code == 1000) {
            ReadOutputSettings(ar, record);
        } else if (record) {
            StoreHeaderField(*record, code, value);
        }
    }
}

// One loop covers all elements of the block: each element's number selects the output the
// keys after it go to. A block that does not open with an element is taken as empty; a bad
// output number ends the block, and the scene passes over what is left of it.
void CSceneTable::ReadOutputSettings(CJobArchive& ar, SSceneRecord* record) {
    QString value;
    if (ar.ReadPair(value) != 1002)
        return;
    SOutputSetting* setting = nullptr;
    for (;;) {
        const int code = ar.ReadField(value, 11);
        if (code == 1001 || code <= 10)
            return;
        if (code == 200) {
            const int m = ReadSceneValue(value) - 1;
            if (m < 0 || m >= kOutputCount)
                return;
            setting = record ? &record->aOutput[static_cast<std::size_t>(m)] : nullptr;
        } else if (setting) {
            if (const int w = WordForKey(kSettingWordForKey, kFirstSettingKey, code); w >= 0)
                setting->anWord[static_cast<std::size_t>(w)] = ReadSceneValue(value);
        }
    }
}
