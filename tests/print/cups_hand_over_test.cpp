// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-over to a print server that stalls or hangs up, against fake servers on the loopback
// interface: a stalled one ends at the answer timeout or the cancel, a lost one is named as such.
#include <arpa/inet.h>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QBuffer>
#include <atomic>
#include <functional>
#include <thread>

#include "print/common/print_error.h"
#include "print/cups/cups_queue.h"
#include "tests/support/qt_printers.h"

namespace ostrivel {
namespace {

using namespace std::chrono_literals;

// A TCP port on 127.0.0.1. A stalled server never takes its connections off the listen queue, as
// a stopped cupsd does: the kernel completes them and then nothing answers. A hanging-up server
// reads a little of each request and closes the connection.
class FakeServer {
  public:
    enum class Behaviour { Stalled, HangsUp };

    explicit FakeServer(Behaviour behaviour) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "cannot listen on the loopback interface";
        }
        port_ = ntohs(address.sin_port);
        if (behaviour == Behaviour::HangsUp) {
            hangingUp_ = std::thread([this] { hangUpOnEveryone(); });
        }
    }
    ~FakeServer() {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        if (hangingUp_.joinable()) {
            hangingUp_.join();
        }
        ::close(listener_);
    }
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    QString name() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }

  private:
    void hangUpOnEveryone() {
        while (!stopping_) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) {
                return;
            }
            char buffer[64];
            [[maybe_unused]] const ssize_t drained = ::read(client, buffer, sizeof buffer);
            ::close(client);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread hangingUp_;
};

class CupsHandOverTest : public ::testing::Test {
  protected:
    void use(const FakeServer& server) { cupsSetServer(server.name().toUtf8().constData()); }
    void TearDown() override { cupsSetServer(nullptr); }

    static QString messageOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const EngineError& error) {
            return error.message();
        }
        return QStringLiteral("(no error)");
    }
};

// Whatever the server does, the hand-over's message is a sentence of its own, as the window's
// error box shows it: it begins with a capital letter. No server at all says so.
TEST_F(CupsHandOverTest, EveryFailureOfTheHandOverReadsAsASentence) {
    const FakeServer stalled(FakeServer::Behaviour::Stalled);
    const FakeServer hangingUp(FakeServer::Behaviour::HangsUp);
    const struct {
        const char* name;
        QString server;
        QString starts;
    } cases[] = {
        {"no server", QStringLiteral("127.0.0.1:1"),
         QStringLiteral("Cannot reach the printing system at 127.0.0.1:1: no CUPS server")},
        {"stalled", stalled.name(), QStringLiteral("The print server %1").arg(stalled.name())},
        {"hangs up", hangingUp.name(), QStringLiteral("The print server %1").arg(hangingUp.name())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cupsSetServer(c.server.toUtf8().constData());
        HandOverControl control;
        control.answerTimeout = 1s;
        QBuffer pdf;
        pdf.setData("%PDF-1.4\n%%EOF\n");
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        const QString message =
            messageOf([&] { submitPdf(QStringLiteral("listings"), pdf, {}, control); });
        EXPECT_TRUE(message.startsWith(c.starts)) << message.toStdString();
        ASSERT_FALSE(message.isEmpty());
        EXPECT_TRUE(message.front().isUpper()) << message.toStdString();
    }
}

TEST_F(CupsHandOverTest, ServerThatDoesNotAnswerIsNamedAtTheTimeout) {
    const FakeServer server(FakeServer::Behaviour::Stalled);
    use(server);
    HandOverControl control;
    control.answerTimeout = 1s;
    EXPECT_EQ(messageOf([&] { findQueue(QStringLiteral("listings"), control); }),
              QStringLiteral("The print server %1 does not answer").arg(server.name()));
}

TEST_F(CupsHandOverTest, CancelStopsTheWaitForAStalledServer) {
    const FakeServer server(FakeServer::Behaviour::Stalled);
    use(server);
    std::atomic<int> asked{0};
    HandOverControl control;
    control.cancelled = [&asked] { return ++asked > 4; };  // the user gives up after a moment
    QBuffer pdf;
    pdf.setData("%PDF-1.4\n%%EOF\n");
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_THROW(submitPdf(QStringLiteral("listings"), pdf, {}, control), PrintCanceled);
    asked = 0;
    EXPECT_THROW(findQueue(QStringLiteral("listings"), control), PrintCanceled);
    // Cancelled before the hand-over begins: no connection is even tried.
    asked = 10;
    EXPECT_THROW(findQueue(QStringLiteral("listings"), control), PrintCanceled);
    EXPECT_EQ(asked, 11);
}

TEST_F(CupsHandOverTest, ServerThatHangsUpIsNamedAsGone) {
    const FakeServer server(FakeServer::Behaviour::HangsUp);
    use(server);
    HandOverControl control;
    control.answerTimeout = 5s;
    QBuffer pdf;
    pdf.setData("%PDF-1.4\n%%EOF\n");
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QString message =
        messageOf([&] { submitPdf(QStringLiteral("listings"), pdf, {}, control); });
    EXPECT_TRUE(
        message.startsWith(QStringLiteral("The print server %1 went away").arg(server.name())))
        << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("No such file or directory")))
        << message.toStdString();
}

}  // namespace
}  // namespace ostrivel
