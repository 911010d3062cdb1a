/*
 * Puts a clock peer with the sample bus on a pty, adds the modem front on request, and throws when
 * the bus file fails to load.
 */
#include "CSimClock.h"

#include <stdexcept>

CSimClock::CSimClock(bool modem)
    : m_sim(std::make_unique<sim::PtyWire>()), m_peer(m_sim, SampleBus()),
      m_strPath(QString::fromStdString(m_sim.wire<sim::PtyWire>().path())) {
    if (modem)
        m_pModem = std::make_unique<sim::ModemFront>(m_sim, m_peer);
}

sim::SimBus CSimClock::SampleBus() {
    sim::SimBus bus;
    std::string error;
    if (!bus.load(BOLVAR_SIM_BUSES "/sample.json", error))
        throw std::runtime_error(error);
    return bus;
}
