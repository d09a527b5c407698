// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-over against print servers that misbehave in every way a socket allows (the fake
// server in tests/support): each exchange ends by itself at its deadline, or at a cancel, with a
// message that says what the server did.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <random>
#include <thread>

#include "print/common/print_error.h"
#include "print/cups/cups_queue.h"
#include "print/cups/queue_sheet.h"
#include "tests/support/case_name.h"
#include "tests/support/qt_printers.h"
#include "tests/support/test_seed.h"

namespace ostrivel {
namespace {

using namespace std::chrono_literals;

// The fake server of tests/support in one of its modes, stopped with the test.
class FakeIppServer {
  public:
    explicit FakeIppServer(const char* mode, const QProcessEnvironment& environment =
                                                 QProcessEnvironment::systemEnvironment()) {
        const QString portFile = folder_.filePath(QStringLiteral("port"));
        process_.setProcessEnvironment(environment);
        process_.start(QStringLiteral("python3"),
                       {QStringLiteral(OSTRIVEL_SOURCE_DIR "/tests/support/fake-ipp-server.py"),
                        QString::fromLatin1(mode), portFile});
        // A minute at most: the server's start is polled for, never guessed.
        for (int i = 0; i < 6000 && !QFile::exists(portFile); ++i) {
            QThread::msleep(10);
        }
        QFile file(portFile);
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "the fake server did not start: "
                          << process_.readAllStandardError().toStdString();
        }
        name_ = QStringLiteral("127.0.0.1:") + QString::fromLatin1(file.readAll());
        cupsSetServer(name_.toUtf8().constData());
    }
    ~FakeIppServer() {
        cupsSetServer(nullptr);
        process_.kill();
        process_.waitForFinished();
    }
    FakeIppServer(const FakeIppServer&) = delete;
    FakeIppServer& operator=(const FakeIppServer&) = delete;

    const QString& name() const { return name_; }

  private:
    QTemporaryDir folder_;
    QProcess process_;
    QString name_;
};

QString messageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const PrintCanceled&) {
        return QStringLiteral("(canceled)");
    } catch (const EngineError& error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

QString submitTo(const QString& queue, const HandOverControl& control) {
    QBuffer pdf;
    pdf.setData("%PDF-1.4\n%%EOF\n");
    pdf.open(QIODevice::ReadOnly);
    return messageOf([&] { submitPdf(queue, pdf, {}, control); });
}

struct ServerCase {
    const char* name;
    const char* mode;
    const char* message;  // %1 is the server
};

class MisbehavingServerTest : public ::testing::TestWithParam<ServerCase> {};

// Each case ends by itself; a hang would only end at the test's own time limit.
TEST_P(MisbehavingServerTest, LookupAndJobEndWithTheServersFault) {
    const ServerCase& c = GetParam();
    const FakeIppServer server(c.mode);
    HandOverControl control;
    control.answerTimeout = 1s;
    const QString expected = QString::fromUtf8(c.message).arg(server.name());
    EXPECT_TRUE(
        messageOf([&] { findQueue(QStringLiteral("listings"), control); }).startsWith(expected))
        << messageOf([&] { findQueue(QStringLiteral("listings"), control); }).toStdString();
    EXPECT_TRUE(submitTo(QStringLiteral("listings"), control).startsWith(expected))
        << submitTo(QStringLiteral("listings"), control).toStdString();
}

// A cancel at a random moment of the exchange ends it, whatever the server is doing then.
TEST_P(MisbehavingServerTest, CancelAtAnyMomentEndsTheExchange) {
    const ServerCase& c = GetParam();
    const FakeIppServer server(c.mode);
    const unsigned seed = testing::testSeed();
    SCOPED_TRACE(testing::replayNote(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 3; ++round) {
        std::atomic<bool> cancelled{false};
        HandOverControl control;
        control.cancelled = [&cancelled] { return cancelled.load(); };
        const auto delay = std::chrono::milliseconds(std::uniform_int_distribution(0, 600)(random));
        std::thread user([&] {
            std::this_thread::sleep_for(delay);
            cancelled = true;
        });
        const QString message = messageOf([&] { findQueue(QStringLiteral("listings"), control); });
        user.join();
        // A server that fails at once may have been named before the cancel came.
        const QString fault = QString::fromUtf8(c.message).arg(server.name());
        EXPECT_TRUE(message == QStringLiteral("(canceled)") || message.startsWith(fault))
            << "after " << delay.count() << " ms: " << message.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MisbehavingServerTest,
    ::testing::Values(ServerCase{"silent", "silent", "The print server %1 does not answer"},
                      ServerCase{"drip", "drip", "The print server %1 does not answer"},
                      ServerCase{"chunked", "chunked", "The print server %1 does not answer"},
                      ServerCase{"close", "close", "The print server %1 went away"},
                      ServerCase{"garbage", "garbage",
                                 "The print server %1 answered in a language other than IPP"},
                      ServerCase{"html", "html",
                                 "The print server %1 answered in a language other than IPP"}),
    testing::CaseName());

// The seed of the random answers: OSTRIVEL_TEST_SEED replays a run's.
unsigned testSeed() {
    bool given = false;
    const unsigned seed = qEnvironmentVariable("OSTRIVEL_TEST_SEED").toUInt(&given);
    return given ? seed : std::random_device{}();
}

struct AnswerCase {
    const char* name;
    const char* mode;
    const char* answered;  // after "The print server HOST:PORT "; empty: the queue is missing
};

class ServerAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

// Whatever a server answers to the lookup of a queue that is not "no such queue" in sound IPP is
// not taken for a missing queue: the message names the server and what it answered, for a named
// queue and for the default one alike.
TEST_P(ServerAnswerTest, LookupSaysWhatTheServerAnswered) {
    const AnswerCase& c = GetParam();
    const unsigned seed = testSeed();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (OSTRIVEL_TEST_SEED replays it)");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FAKE_IPP_SEED"), QString::number(seed));
    const FakeIppServer server(c.mode, environment);
    HandOverControl control;
    control.answerTimeout = 20s;  // a hang is a failure, however loaded the machine
    for (const QString& queue : {QStringLiteral("fake"), QString()}) {
        SCOPED_TRACE(queue.isEmpty() ? "the default queue" : "a queue by name");
        const QString missing = queue.isEmpty()
                                    ? QStringLiteral("no default printer queue is set")
                                    : QStringLiteral("no printer queue named '%1'").arg(queue);
        const QString expected = *c.answered == '\0'
                                     ? missing
                                     : QStringLiteral("The print server %1 %2")
                                           .arg(server.name(), QString::fromUtf8(c.answered));
        EXPECT_EQ(messageOf([&] { findQueue(queue, control); }), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ServerAnswerTest,
    ::testing::Values(AnswerCase{"no_http", "not-http", "answered in a language other than IPP"},
                      AnswerCase{"random_bytes", "random", "answered in a language other than IPP"},
                      AnswerCase{"a_web_page", "html", "answered in a language other than IPP"},
                      AnswerCase{"status_ipp_does_not_define", "bad-status",
                                 "answered with an IPP status that IPP does not define, 0x7777"},
                      AnswerCase{"100_mb_without_a_queue_name", "nameless",
                                 "answered with attributes that name no printer queue"},
                      AnswerCase{"hanging_up", "close", "went away: Broken pipe"},
                      AnswerCase{"no_such_queue", "accepting", ""}),
    testing::CaseName());

// A cancel check that a test raises on the exchange's own thread, at its n-th look there: the
// moment a cancel comes between two exchanges, as the watchdog's thread (which looks every few
// tens of milliseconds, less often on a loaded machine) may not have seen it before an exchange
// ended.
class CancelAtLook {
  public:
    explicit CancelAtLook(int look) : look_(look) {}

    std::function<bool()> check() {
        return [this] {
            if (std::this_thread::get_id() == exchangeThread_ && !raised_ && ++looks_ >= look_) {
                raised_ = true;
            }
            return raised_.load();
        };
    }
    bool raised() const { return raised_; }

  private:
    const std::thread::id exchangeThread_ = std::this_thread::get_id();
    const int look_;
    int looks_ = 0;
    std::atomic<bool> raised_{false};
};

struct BetweenCase {
    const char* name;
    const char* mode;
    const char* operation;  // "lookup", "sheet" or "job"
    const char* queue;
};

class CancelBetweenExchangesTest : public ::testing::TestWithParam<BetweenCase> {};

QString runOperation(const BetweenCase& c, const HandOverControl& control) {
    const char* operation = c.operation;
    const QString queue = QString::fromUtf8(c.queue);
    if (std::strcmp(operation, "lookup") == 0) {
        return messageOf([&] { findQueue(queue, control); });
    }
    if (std::strcmp(operation, "sheet") == 0) {
        const QPageLayout asked(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
        return messageOf([&] { queueSheet(queue, asked, false, control); });
    }
    return submitTo(queue, control);
}

// A cancel before each exchange of a lookup, of the queue's sheet and of a job, one moment after
// another until the operation makes no more: each ends canceled, having freed what the exchanges
// before had made or been handed (the sanitizer build's leak check fails the test otherwise;
// once, a SIGINT between the lookup's two requests left the second one's request behind).
TEST_P(CancelBetweenExchangesTest, EndsCanceledHavingFreedEverything) {
    const BetweenCase& c = GetParam();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The size of the answer is not what is tested; the lookup reads it up to twice a moment.
    environment.insert(QStringLiteral("FAKE_IPP_BODY_BYTES"), QStringLiteral("1000000"));
    environment.insert(QStringLiteral("FAKE_IPP_ANSWER_SECONDS"), QStringLiteral("0"));
    const FakeIppServer server(c.mode, environment);
    int moments = 0;
    for (int look = 1; look < 100; ++look) {
        CancelAtLook cancel(look);
        HandOverControl control;
        control.answerTimeout = 20s;  // a hang is a failure, however loaded the machine
        control.cancelled = cancel.check();
        const QString message = runOperation(c, control);
        if (!cancel.raised()) {
            break;  // the operation ended before its look-th look
        }
        ++moments;
        EXPECT_EQ(message, QStringLiteral("(canceled)")) << "cancelled at look " << look;
    }
    // A connection and at least one exchange on it.
    EXPECT_GE(moments, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, CancelBetweenExchangesTest,
    ::testing::Values(BetweenCase{"lookup_without_a_queue_name", "nameless", "lookup", "listings"},
                      BetweenCase{"lookup_of_an_instance", "accepting", "lookup", "listings/draft"},
                      BetweenCase{"sheet", "dribble", "sheet", "listings"},
                      BetweenCase{"job", "dribble", "job", "listings"}),
    testing::CaseName());

struct QueueCase {
    const char* name;
    const char* mode;
    const char* queue;
    const char* message;
};

class QueueStateTest : public ::testing::TestWithParam<QueueCase> {};

// The queue's state is known before any listing is made for it.
TEST_P(QueueStateTest, LookupSaysWhetherTheQueueTakesJobs) {
    const QueueCase& c = GetParam();
    const FakeIppServer server(c.mode);
    HandOverControl control;
    control.answerTimeout = 2s;
    EXPECT_EQ(messageOf([&] { findQueue(QString::fromUtf8(c.queue), control); }),
              QString::fromUtf8(c.message));
}

INSTANTIATE_TEST_SUITE_P(
    Queues, QueueStateTest,
    ::testing::Values(QueueCase{"accepting", "accepting", "listings", "(no error)"},
                      QueueCase{"refusing", "refusing", "listings",
                                "printer queue 'listings' is not accepting jobs"},
                      QueueCase{"missing", "accepting", "other", "no printer queue named 'other'"},
                      QueueCase{"missing_instance", "accepting", "listings/draft",
                                "no printer queue named 'listings/draft'"}),
    testing::CaseName());

}  // namespace
}  // namespace ostrivel
