#pragma once

#include "comm/wire/CCommPort.h"
#include "comm/wire/CLineQueue.h"
#include "comm/wire/CPortSession.h"

#include <QByteArray>
#include <QList>

#include <chrono>
#include <condition_variable>
#include <mutex>

// The least a session does, for driving the transports alone: it keeps the lines its
// transport delivers, notes a lost link, and on disconnect queues one farewell line.
class CRecordingSession final : public CPortSession {
public:
    static constexpr int kReceivedSlots = 64;

    explicit CRecordingSession(QByteArray farewell = QByteArray()) : m_farewell(std::move(farewell)) {
        m_lines.Init(kReceivedSlots);
    }

    bool AttachConnection(CCommPort* port) override {
        m_pPort = port;
        return true;
    }
    bool Connect() override { return true; }
    void Disconnect() override {
        if (m_pPort && !m_farewell.isEmpty())
            m_pPort->QueueSend(m_farewell);
    }
    CLineQueue& ReceivedLines() override { return m_lines; }
    void LinkLost() override {
        {
            std::lock_guard guard(m_lock);
            m_bLinkLost = true;
        }
        m_changed.notify_all();
    }

    // Every line up to and including the first one equal to last, or all that came within
    // the bound when last did not.
    QList<QByteArray> LinesUntil(const QByteArray& last, std::chrono::milliseconds bound = std::chrono::seconds(5)) {
        QList<QByteArray> lines;
        const auto deadline = std::chrono::steady_clock::now() + bound;
        QByteArray line;
        while (std::chrono::steady_clock::now() < deadline) {
            if (!m_lines.Get(line, std::chrono::milliseconds(50)))
                continue;
            lines.append(line);
            if (line == last)
                break;
        }
        return lines;
    }
    bool WaitLinkLost(std::chrono::milliseconds bound = std::chrono::seconds(5)) {
        std::unique_lock guard(m_lock);
        return m_changed.wait_for(guard, bound, [this] { return m_bLinkLost; });
    }

private:
    CLineQueue m_lines;
    QByteArray m_farewell;
    CCommPort* m_pPort = nullptr;
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_bLinkLost = false;
};
