/*
 * Checks how CConnectionManager opens and closes sessions, and how it collects ports and modems.
 * Opening and closing run asynchronously and report through CNotifyEvent, which CReceiver gathers
 * while the test runs the event loop. The rest concerns the port records: finding them by name,
 * listing them anew, and reading modems and extra paths from a profile kept in a temporary folder.
 * The opening tests name a device that does not exist, so they need no hardware.
 */
#include "comm/CConnectionManager.h"
#include "platform/CNotifyEvent.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Collects the notifications posted to it.
class CReceiver : public QObject {
public:
    // The type is compared before the cast, as only an event of that type is a CNotifyEvent.
    // Everything else goes to QObject as usual.
    bool event(QEvent* event) override {
        if (event->type() != CNotifyEvent::EventType())
            return QObject::event(event);
        const auto* notify = static_cast<CNotifyEvent*>(event);
        received.append({notify->WParam(), notify->LParam()});
        return true;
    }

    // Waits for count notifications, at most a generous while.
    bool WaitFor(qsizetype count) {
        // Posted events are delivered only from an event loop, so the wait has to run one itself.
        // It returns as soon as enough have arrived.
        QElapsedTimer clock;
        clock.start();
        while (received.size() < count && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return received.size() >= count;
    }

    // WParam and LParam in the order of arrival. WParam has the notification code in its upper
    // half and a result in the lower.
    QList<QPair<quint32, quint32>> received;
};

CPortRecord Port(const char* name) {
    // Display name and port name are the same and the two modem fields stay empty, which makes the
    // record a plain serial port.
    return {QString::fromLatin1(name), QString::fromLatin1(name), QString(), QString()};
}

CConnectRequest* Request(int session, int transport, QObject* notify) {
    // The tests hand the pointer to OpenAsync and do not touch or delete it afterwards.
    auto* request = new CConnectRequest;
    request->m_nSessionKind = session;
    request->m_nTransportKind = transport;
    // No such device: these tests never reach a real port of the machine.
    request->m_strAddress = QStringLiteral("/nonexistent/ttyS0");
    request->m_pNotifyWindow = notify;
    return request;
}

TEST(CConnectionManagerTest, WithoutASessionNoRequestIsTaken) {
    CConnectionManager manager({Port("ttyS0")});
    EXPECT_FALSE(manager.RequestScan(0x0000FFFF));
    EXPECT_FALSE(manager.RequestAction(0x00000100));
    EXPECT_EQ(manager.SessionCount(), 0);
}

TEST(CConnectionManagerTest, AnOpenOfAMissingPortIsALineBusyNamingTheCause) {
    CReceiver frame;
    CConnectionManager manager({Port("ttyS0")});
    manager.SetNotifyMessage(CNotifyEvent::kMessageId, &frame);
    // A true result means only that the request was taken. The failure arrives later as a
    // notification.
    ASSERT_TRUE(
        manager.OpenAsync(Request(CConnectRequest::SessionDirect, CConnectRequest::TransportSerial, &frame)));
    ASSERT_TRUE(frame.WaitFor(1));
    // 1002 is the code, and the lower half names the cause. LParam is 0, as there is no session to
    // refer to, and the session count below stays at 0 too.
    EXPECT_EQ(frame.received[0].first, CNotifyEvent::MakeWParam(1002, CConnectionManager::OpenNotFound));
    EXPECT_EQ(frame.received[0].second, 0u);
    EXPECT_EQ(manager.SessionCount(), 0);
}

class CUnknownKindTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(CUnknownKindTest, AKindNobodySpeaksIsAFailedOpen) {
    CReceiver frame;
    CConnectionManager manager({Port("ttyS0")});
    manager.SetNotifyMessage(CNotifyEvent::kMessageId, &frame);
    // Two ways to be unknown: a session kind outside the known ones, and a transport the card
    // session does not take. Only the code in the upper half is compared, so the cause is left
    // open.
    manager.OpenAsync(Request(GetParam().first, GetParam().second, &frame));
    ASSERT_TRUE(frame.WaitFor(1));
    EXPECT_EQ(frame.received[0].first >> 16, 1002u);
    EXPECT_EQ(frame.received[0].second, 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CUnknownKindTest,
                         ::testing::Values(std::pair{4, CConnectRequest::TransportSerial},
                                           std::pair{CConnectRequest::SessionCard, 2}));

TEST(CConnectionManagerTest, CloseOnExitReportsWhenDoneAndNothingIsPostedWithoutAMessage) {
    CReceiver frame;
    {
        CConnectionManager manager({Port("ttyS0")});
        manager.OpenAsync(Request(CConnectRequest::SessionDirect, CConnectRequest::TransportSerial, &frame));
        // The open may still be under way here, so this also covers closing and destroying a
        // manager that has work pending.
        manager.CloseAsync();
    }
    // Delivers whatever was posted during the manager's life, so that an unwanted notification
    // would be seen.
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame.received.isEmpty());

    CConnectionManager manager({Port("ttyS0")});
    manager.SetNotifyMessage(CNotifyEvent::kMessageId, &frame);
    // Even with no session open, closing is reported when done. A program waiting to exit can thus
    // count on the notification.
    ASSERT_TRUE(manager.CloseAsync());
    ASSERT_TRUE(frame.WaitFor(1));
    EXPECT_EQ(frame.received[0].first, CNotifyEvent::MakeWParam(1006, 0));
}

TEST(CConnectionManagerTest, PortsAreFoundByNameWithoutRegardToCase) {
    CConnectionManager manager({Port("ttyS0"),
                                {QStringLiteral("Modem"), QStringLiteral("ttyUSB0"),
                                 QStringLiteral("Modems/1"), QStringLiteral("ATZ\r")}});
    // The search goes by port name, so the modem is found through the port it is attached to,
    // though its display name is different.
    ASSERT_NE(manager.FindPort(QStringLiteral("TTYUSB0")), std::nullopt);
    EXPECT_EQ(manager.FindPort(QStringLiteral("TTYUSB0"))->strDisplayName, QStringLiteral("Modem"));
    // Two records have the indexes 0 and 1; an index past the end gives no value.
    EXPECT_EQ(manager.GetPort(2), std::nullopt);
    QStringList names;
    // The count covers plain ports only, so the modem is left out.
    EXPECT_EQ(manager.ListComPorts(names), 1);
    EXPECT_EQ(names, QStringList{QStringLiteral("ttyS0")});
}

// The computer's ports are listed only when asked (the connection dialog opening), and anew
// each time, so that an adapter plugged in later shows.
TEST(CConnectionManagerTest, PortsAreListedWhenAskedAndAnewEachTime) {
    int listings = 0;
    QList<CPortRecord> present{Port("ttyS0")};
    // The lambda holds references, so a change to present is seen by the next listing and each
    // call can be counted.
    CConnectionManager manager([&] {
        ++listings;
        return present;
    });
    // Construction must not ask for the ports. Until the first refresh the manager knows none.
    EXPECT_EQ(listings, 0);
    EXPECT_EQ(manager.GetPort(0), std::nullopt);
    manager.RefreshPorts();
    EXPECT_EQ(listings, 1);
    ASSERT_NE(manager.FindPort(QStringLiteral("ttyS0")), std::nullopt);
    present.append(Port("ttyUSB1"));
    // The port added in the meantime is found only because the lister is called again and no
    // earlier result is reused.
    manager.RefreshPorts();
    EXPECT_EQ(listings, 2);
    EXPECT_NE(manager.FindPort(QStringLiteral("ttyUSB1")), std::nullopt);
}

TEST(CConnectionManagerTest, ModemsComeFromTheProfileWithTheirInitialisation) {
    // The folder is declared before the settings, so it is removed only after they have been
    // destroyed.
    QTemporaryDir scratch;
    QSettings profile(scratch.filePath(QStringLiteral("p.ini")), QSettings::IniFormat);
    profile.beginWriteArray(QStringLiteral("Modems"));
    profile.setArrayIndex(0);
    profile.setValue(QStringLiteral("Name"), QStringLiteral("Office Modem"));
    profile.setValue(QStringLiteral("Port"), QStringLiteral("ttyUSB1"));
    profile.setValue(QStringLiteral("Init"), QStringLiteral("AT&F<cr>ATZ"));
    profile.setArrayIndex(1);
    // The second modem gets neither a port nor an initialisation.
    profile.setValue(QStringLiteral("Name"), QStringLiteral("Loose Modem"));
    profile.endArray();
    const QList<CPortRecord> ports = CConnectionManager::EnumeratePorts(profile);
    ASSERT_GE(ports.size(), 2);
    // The machine's own ports may stand in the list as well, so the two modems are counted from
    // the end.
    const CPortRecord& office = ports[ports.size() - 2];
    EXPECT_TRUE(office.IsModem());
    EXPECT_EQ(office.strPortName, QStringLiteral("ttyUSB1"));
    EXPECT_EQ(office.strInitString, QStringLiteral("AT&F\r"));
    EXPECT_TRUE(ports.last().strPortName.isEmpty());
    // A modem without an entry keeps an empty string, although MakeInitString would turn an empty
    // text into a single carriage return.
    EXPECT_TRUE(ports.last().strInitString.isEmpty());
}

// A pty or a /dev/serial/by-id link is reached as a serial port of its own; "~/" is the home
// folder. A path the system lists already is not listed twice.
TEST(CConnectionManagerTest, ExtraPortPathsFromTheProfileAreSerialPorts) {
    QTemporaryDir scratch;
    QSettings profile(scratch.filePath(QStringLiteral("p.ini")), QSettings::IniFormat);
    // The first path is given twice, and the profile must still yield one port for it.
    profile.setValue(QStringLiteral("Ports/Extra"),
                     QStringList{QStringLiteral("~/.cache/sim/ttyBUS"), QStringLiteral("/dev/serial/by-id/usb-1"),
                                 QStringLiteral("~/.cache/sim/ttyBUS")});
    CConnectionManager manager(CConnectionManager::EnumeratePorts(profile));
    const QString home = QDir::homePath() + QStringLiteral("/.cache/sim/ttyBUS");
    QStringList names;
    manager.ListComPorts(names);
    // Only the names in question are counted, as the total depends on the ports of the machine
    // running the test.
    EXPECT_EQ(names.count(home), 1);
    EXPECT_EQ(names.count(QStringLiteral("/dev/serial/by-id/usb-1")), 1);
    const std::optional<CPortRecord> port = manager.FindPort(home);
    ASSERT_TRUE(port.has_value());
    EXPECT_FALSE(port->IsModem());
    EXPECT_EQ(port->strDisplayName, home);
}

class CInitStringTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(CInitStringTest, EndsWithOneCarriageReturn) {
    // The text ends at the first "<cr>" and gets one carriage return: "ATZ<cr>AT&F" becomes
    // "ATZ\r". One that is already there is not doubled, and an empty text becomes just the
    // carriage return.
    EXPECT_EQ(CConnectionManager::MakeInitString(QString::fromLatin1(GetParam().first)),
              QString::fromLatin1(GetParam().second));
}

INSTANTIATE_TEST_SUITE_P(Texts, CInitStringTest,
                         ::testing::Values(std::pair{"ATZ<cr>AT&F", "ATZ\r"}, std::pair{"ATZ", "ATZ\r"},
                                           std::pair{"ATZ\r", "ATZ\r"}, std::pair{"", "\r"}));

} // namespace
