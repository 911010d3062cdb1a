#pragma once

#include <QString>

#include <array>

class CJobArchive;

// The twelve settings every load of a relay, breaker or dimmer panel carries for its timer,
// blink warning and horn, in word order (file keys 20 to 31).
struct CLoadProperties {
    enum EWord {
        TimerMode,
        TimerHours,
        TimerMinutes,
        TimerSeconds,
        Blink,
        BlinkOneMinutes,
        BlinkOneSeconds,
        BlinkTwoMinutes,
        BlinkTwoSeconds,
        Horn,
        HornOneSeconds,
        HornTwoSeconds,
        WordCount
    };
    static constexpr int kFirstKey = 20;

    // Timer disabled with a preset of 2:00:00, blink and horn disabled.
    std::array<int, WordCount> anWord{0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

    // Keys 20 to 31, each word as an unsigned decimal number.
    void Write(CJobArchive& ar) const;
    // Key 20 + w stores word w as read, without a range check; FALSE for any other key.
    bool ReadKey(int code, const QString& value);

    bool operator==(const CLoadProperties&) const = default;
};
