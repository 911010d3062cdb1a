#pragma once

#include "SimBus.h"
#include "Simulator.h"
#include "UdpWire.h"

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace sim {

// A PC-link interface card on a simulator's wire, with the bus behind it. The PC sends lines
// of hexadecimal packets separated by CR (an LF is dropped); the card checks every packet's
// check byte, takes the fixed control packets without a word, and answers commands with a
// line that begins "3F", one character, then uppercase pairs. After the first keep-alive it
// streams the clock's screen as "38" packets: blocks of 16 characters and a status packet.
// On a pty it runs at 115200 baud; on UDP it answers the port that sent.
class CardPeer {
public:
    static constexpr int kPageBytes = 512;
    static constexpr int kClockBytes = 2048;
    static constexpr int kClockFirstBlock = 32;

    struct Options {
        int shortDescribeAt = -1;      // the describe answer of this address lacks its last digit
        int wrongCheckAt = -1;         // ... or carries a wrong check byte
        int busyPolls = 0;             // status answers busy this often after each load or store
        bool otherPage = false;        // status shows a page of another module in the buffer
        bool silentLoad = false;       // a load is neither answered nor carried out
        int truncatedReads = 0;        // this many read answers lose their last 8 digits
        bool twoSwitchAnswers = false; // the repeated switch packet is answered too
    };

    // A module at its first address: the four bytes of its describe answer.
    struct Module {
        std::array<uint8_t, 4> describe{};
    };

    // The clock's screen as the card mirrors it.
    struct Screen {
        std::string text;
        uint8_t cursorStart = 0xFF;
        uint8_t cursorEnd = 0xFF;
        uint8_t mode = 0;
        uint32_t indicators = 0;
    };

    explicit CardPeer(Simulator& simulator);
    ~CardPeer();

    CardPeer(const CardPeer&) = delete;
    CardPeer& operator=(const CardPeer&) = delete;

    void setOptions(const Options& options);
    // Puts the card in front of bus, in place of what it had: every module with the describe
    // bytes of the clock's scan reply (T, S, N, M), the pages the clock's memory window serves,
    // the inputs and relays, the clock's schedules and its display as the screen.
    void load(const SimBus& bus);
    void addModule(int address, std::array<uint8_t, 4> describe);
    // A page by the block number the card uses (page x 32); absent pages read as zeros.
    void setPage(int address, int block, const Bytes& bytes);
    Bytes page(int address, int block) const;
    // The buffer holds that page, as after a load, ready.
    void holdPage(int address, int block);
    void setClockMemory(const Bytes& bytes);
    Bytes clockMemory() const;
    void setInput(int address, int index, uint8_t state);
    // A relay by the address of its board and its index there (0..7): 0, 1, or -1 never set.
    int relay(int board, int index) const;
    void setRelay(int board, int index, bool on);

    // Changes the screen; the changed blocks and the status follow while streaming.
    void setScreen(const Screen& screen);
    // The next answer is preceded by this line (a "38" packet, say), once.
    void injectBeforeAnswer(const Bytes& line);
    // A line of the card's own, its CR added.
    void sendLine(const Bytes& line);
    // Where the following answers leave from (UDP only).
    void answerFrom(UdpWire::Source source);

    // Every packet the PC sent, in order, without line ends.
    std::vector<Bytes> packets() const;
    // How many packets equal text (a control packet, say).
    int count(const Bytes& text) const;
    int badPackets() const;
    // The masks of the key packets, in order (the keep-alive's 0xFF among them).
    std::vector<uint8_t> keys() const;
    // The input test packets' index bytes for address, in order (bit 7 set: release).
    std::vector<uint8_t> inputTests(int address) const;
    bool streaming() const;

    // "38" packets in uppercase pairs with their check byte.
    static Bytes screenPacket(int block, const std::string& sixteen);
    static Bytes statusPacket(const Screen& screen);
    static Bytes hex(const std::vector<uint8_t>& bytes);
    static uint8_t sum(const std::vector<uint8_t>& bytes);

private:
    struct Buffer {
        bool bLoaded = false;
        int address = 0;
        int block = 0;
    };

    void loadModules(const SimBus& bus);
    Bytes answerLine(const Bytes& line);
    Bytes answerPacket(const Bytes& text);
    Bytes answerCommand(const std::vector<uint8_t>& p);
    Bytes answerDescribe(int address);
    Bytes answerStatus();
    Bytes answerLoad(const std::vector<uint8_t>& p);
    Bytes answerRead();
    Bytes readKey(const std::vector<uint8_t>& p);
    Bytes screenLinesLocked(const Screen& before, bool all) const;
    Bytes& pageLocked(int address, int block);

    Simulator& m_simulator;
    bool m_bUdp = false;
    mutable std::mutex m_lock;
    Options m_options;
    std::map<int, Module> m_modules;
    std::map<std::pair<int, int>, Bytes> m_pages;
    Bytes m_clock;
    std::map<std::pair<int, int>, uint8_t> m_inputs;
    std::map<std::pair<int, int>, int> m_relays;
    Screen m_screen;
    Bytes m_inject;

    Buffer m_buffer;
    Bytes m_bufferBytes;
    int m_nBusyLeft = 0;
    int m_nSelected = 0;
    bool m_bClockSelected = false;
    bool m_bStreaming = false;

    std::vector<Bytes> m_packets;
    int m_nBad = 0;
    std::vector<uint8_t> m_keys;
    std::map<int, std::vector<uint8_t>> m_inputTests;
};

} // namespace sim
