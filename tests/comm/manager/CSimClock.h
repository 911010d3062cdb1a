#pragma once

#include "ClockPeer.h"
#include "ModemFront.h"
#include "PtyWire.h"
#include "SimBus.h"
#include "Simulator.h"

#include <QString>

#include <memory>

// A simulated clock on a pty of its own, serving the sample bus, optionally behind a dial-up
// modem.
class CSimClock {
public:
    explicit CSimClock(bool modem = false);

    // The link the program opens.
    QString Path() const { return m_strPath; }
    sim::Simulator& Sim() { return m_sim; }
    sim::ClockPeer& Peer() { return m_peer; }
    sim::Transcript& Wire() { return m_sim.transcript(); }
    sim::ModemFront& Modem() { return *m_pModem; }

    // The bus of tests/sim/buses/sample.json.
    static sim::SimBus SampleBus();

private:
    sim::Simulator m_sim;
    sim::ClockPeer m_peer;
    std::unique_ptr<sim::ModemFront> m_pModem;
    QString m_strPath;
};
