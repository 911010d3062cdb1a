#pragma once

#include <QString>

class CBusItemDoc;

// The name, LCP number and bus address of a relay, breaker or dimmer panel as its form
// commits them: each rule takes the text the user typed, refuses through the prompt service
// what the job cannot take, stores what it can and answers what the field shows afterwards.
class CPanelIdentity {
public:
    // What the field does after the commit.
    enum class ESelect { None, Select, SelectAndFocus };

    struct SAnswer {
        // The text the field shows.
        QString text;
        // The panel took the value: its node in the bus tree shows it from now on.
        bool bChanged = false;
        ESelect select = ESelect::None;
    };

    static constexpr int kLcpLast = 64;

    explicit CPanelIdentity(CBusItemDoc& panel) : m_panel(panel) {}

    // ':' and ';' become blanks, blanks around the name go; the name must not be blank and no
    // other panel may carry it in any letter case.
    SAnswer CommitName(const QString& typed);
    // A number from 1 to 64 that no other panel holds. A default name "LCP %u" follows it.
    SAnswer CommitLcpNumber(const QString& typed);
    // A move to ID#1 .. ID#127; the bus document refuses a move that does not fit.
    SAnswer CommitAddress(const QString& typed);

    QString LcpText() const;
    QString AddressText() const;

private:
    CBusItemDoc& m_panel;
};
