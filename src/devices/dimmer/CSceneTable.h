#pragma once

#include <QString>

#include <array>

class CJobArchive;

// The scenes of a dimmer panel: 12 scenes, numbered 5 to 16 for the user, each setting the
// panel's 8 outputs to levels, fades and photocell-driven behaviour. The table holds 16
// records; records 12 to 15 hold no scene but travel with the table.
class CSceneTable {
public:
    static constexpr int kRecordCount = 16;
    static constexpr int kSceneCount = 12;
    static constexpr int kOutputCount = 8;
    static constexpr int kPhysicalOutputs = 4;
    // The number the user sees for record 0.
    static constexpr int kFirstSceneNumber = 5;

    // Output kinds of a scene's output setting.
    enum EKind { KindDimmer = 0, KindHid = 1, KindRelay = 2 };

    // What one scene does with one output. Source words hold -1 for none, 0 to 3 for the
    // board's inputs, else bus address x 256 + photocell channel.
    struct SOutputSetting {
        // clang-format off
        enum EWord {
            SceneIndex, OutputIndex,
            Kind,           // follows the panel's output kind; never stored in the file
            Mode,           // 0 not in the scene, 1 photocell, 2 fixed level, 3 raise, 4 lower,
                            // 5 on, 6 off, 7 photocell binding the next output, 8 bound
            Level, Source,
            FadeUpMinutes, FadeUpSeconds, FadeDownMinutes, FadeDownSeconds,
            CurveStart, CurveMiddle, CurveEnd,
            EndAction,      // 0 "End", 1 "Off"
            OffMinutes, OffSeconds,
            MustOn,
            FirstFrom, FirstTo, SecondFrom, SecondTo,
            IgnoredOutput,  // -1 none, else an output number 1 to 4
            WordCount
        };
        // clang-format on
        std::array<int, WordCount> anWord{};

        bool operator==(const SOutputSetting&) const = default;
    };

    // One scene: its header words, its two texts and one setting per output. The words
    // Name and Comments keep the numbering of the header; their texts live in strName and
    // strComments.
    struct SSceneRecord {
        // clang-format off
        enum EWord {
            Name, Index,
            Type,           // 0 "Scene" ... 9 "LINK"
            InputType,      // -1 "N/A", 0 "Maintain", 1 "Toggle", 2 "Momentary", 3 "Bus"
            Comments,
            LinkScene,      // the scene a "Lower" scene follows, or a "Raise" scene's maximum; -1 none
            Trigger,        // 0 "INPUT", 1 "RELAY"
            FreezeScene,    // the scene a "Freeze" scene freezes or a "LINK" scene shares
            ScheduleEnd,    // 0 "OFF OK", 1 "NO OFF"
            FadeMinutes, FadeSeconds,
            Timer, TimerHours, TimerMinutes, TimerSeconds,
            InputMode,      // 0 "Override", 1 "Monitor"
            OverrideBand, Source, TapJump, Minimum, LocalPercent, MonitorPercent,
            WordCount
        };
        // clang-format on
        std::array<int, WordCount> anWord{};
        QString strName;
        QString strComments;
        std::array<SOutputSetting, kOutputCount> aOutput{};

        bool operator==(const SSceneRecord&) const = default;
    };

    CSceneTable();

    // Writes the kind into every scene's setting of that output; an output without a
    // physical channel of its own is always a relay in the scenes.
    void SetOutputState(int output, int kind);
    // The kind of an output as the first scene holds it.
    int GetOutputState(int output) const;

    // The SCENES block, from its start to its end.
    void Write(CJobArchive& ar) const;
    // Reads the SCENES block after its start pair; FALSE when the record must stop.
    bool ReadScenes(CJobArchive& ar);

    bool operator==(const CSceneTable&) const = default;

    int m_nSceneCount = kSceneCount;
    int m_nOutputsPerScene = kOutputCount;
    int m_nPhysicalOutputs = kPhysicalOutputs;
    std::array<SSceneRecord, kRecordCount> m_aRecord{};

private:
    int SceneCount() const;
    bool ReadScene(CJobArchive& ar);
    // Reads a DIMMERRELAYS block into the record (none: read and dropped).
    static void ReadOutputSettings(CJobArchive& ar, SSceneRecord* record);
};
