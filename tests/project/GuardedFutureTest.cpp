/*
 * Checks that handlers chained through `GuardedFuture` run on the GUI thread while their receiver
 * lives, and not at all once it is gone. A test starts a `QPromise`, lets `attach` hang the
 * handlers on its future, then has `answerElsewhere` settle the promise from another thread. The
 * handlers are queued to the receiver, so the test must spin the event loop with `qWaitFor` until
 * the chain's last future finishes. What ran is then read from a `Calls` record that the handlers
 * fill by reference, so it has to outlive the chain.
 */
#include "project/GuardedFuture.h"

#include "support/DocumentsTestSupport.h"

#include <gtest/gtest.h>

#include <QPromise>
#include <QTest>
#include <QThread>

#include <memory>
#include <stdexcept>
#include <thread>

// Continuations for a receiver that may go before the worker answers. The
// answers come from another thread, as a service's worker gives them.
class GuardedFutureTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { documents_test::ensureApplication(); }

    enum class Answer { value, failure, cancel };

    // Answers `promise` from a thread of its own and waits until it has.
    static void answerElsewhere(QPromise<int> &promise, Answer answer)
    {
        std::thread worker([&] {
            if (answer == Answer::value)
                promise.addResult(7);
            else if (answer == Answer::failure)
                promise.setException(std::make_exception_ptr(std::runtime_error("broken")));
            else
                promise.future().cancel();
            promise.finish();
        });
        // The worker uses `promise` and `answer` by reference, so it must end before this function
        // returns.
        worker.join();
    }

    // The defaults mean "not called": -1 is a number no handler delivers, since a value gives 7
    // and a cancellation 0.
    struct Calls {
        int value = -1;
        QString failure;
        bool canceled = false;
        bool onGuiThread = true;
    };

    // Attaches all three kinds of handler for `receiver`.
    static QFuture<void> attach(QFuture<int> future, QObject *receiver, Calls &calls)
    {
        const auto onGui = [&calls] {
            // Accumulates with &&, so one call on a wrong thread is not hidden by a later one on
            // the right thread.
            calls.onGuiThread = calls.onGuiThread && QThread::currentThread() == qApp->thread();
        };
        // The order matters: `onCanceled` comes first, so the 0 it returns flows on into `then`.
        // An exception passes over both and ends in `onFailed`.
        return GuardedFuture(future)
            .onCanceled(receiver, [&calls, onGui] {
                onGui();
                calls.canceled = true;
                return 0;
            })
            .then(receiver, [&calls, onGui](int value) {
                onGui();
                calls.value = value;
            })
            .onFailed(receiver, [&calls, onGui](const std::runtime_error &error) {
                onGui();
                calls.failure = QString::fromUtf8(error.what());
            })
            .future();
    }
};

TEST_F(GuardedFutureTest, HandlersRunOnTheGuiThreadWhileTheReceiverLives)
{
    struct Case {
        Answer answer;
        int value;
        QString failure;
        bool canceled;
    };
    // The cancel case expects 0 rather than -1, because the `onCanceled` result also reaches the
    // value handler.
    for (const Case &expected : {Case{Answer::value, 7, {}, false}, Case{Answer::failure, -1, "broken", false},
                                 Case{Answer::cancel, 0, {}, true}}) {
        QObject receiver;
        QPromise<int> promise;
        promise.start();
        Calls calls;
        const QFuture<void> done = attach(promise.future(), &receiver, calls);
        answerElsewhere(promise, expected.answer);
        ASSERT_TRUE(QTest::qWaitFor([&] { return done.isFinished(); }, 10000));
        EXPECT_EQ(calls.value, expected.value);
        EXPECT_EQ(calls.failure, expected.failure);
        EXPECT_EQ(calls.canceled, expected.canceled);
        EXPECT_TRUE(calls.onGuiThread);
    }
}

TEST_F(GuardedFutureTest, AReceiverDestroyedBeforeTheAnswerIsNotCalled)
{
    for (const Answer answer : {Answer::value, Answer::failure, Answer::cancel}) {
        auto receiver = std::make_unique<QObject>();
        QPromise<int> promise;
        promise.start();
        Calls calls;
        const QFuture<void> done = attach(promise.future(), receiver.get(), calls);
        // The receiver goes after the handlers are attached but before the answer exists.
        receiver.reset();
        answerElsewhere(promise, answer);
        // The chain still ends, without calling anything.
        ASSERT_TRUE(QTest::qWaitFor([&] { return done.isFinished(); }, 10000));
        documents_test::drainEvents();
        EXPECT_EQ(calls.value, -1);
        EXPECT_TRUE(calls.failure.isEmpty());
        EXPECT_FALSE(calls.canceled);
    }
}
