/*
 * Exercises registration, delivery and removal in the notification centre. The tests share one
 * instance and mostly one notification name, so each relies on its observer tokens ending their
 * registrations when they are destroyed; a token that outlived its test would still be called by
 * later posts. Posting delivers before it returns, except for the main-queue variant, which needs
 * the event loop to run.
 */
#include "database_service/NotificationCenter.h"
#include "support/TestApplication.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {
const QString name = QStringLiteral("TestNotification");

TEST(NotificationCenterTest, DeliversByNameWithUserInfoAndObject)
{
    auto &centre = NotificationCenter::instance();
    std::vector<Notification> received;
    int other = 0;
    const auto token = centre.observe(name, nullptr, [&](const Notification &n) { received.push_back(n); });
    const auto otherToken = centre.observe(QStringLiteral("Other"), nullptr, [&](const Notification &) { ++other; });
    const int poster = 0;
    centre.post(name, {{QStringLiteral("key"), 7}}, &poster);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].name, name);
    EXPECT_EQ(received[0].userInfo.value(QStringLiteral("key")).toInt(), 7);
    // The object is compared by address, so the receiver sees the very pointer that was posted.
    EXPECT_EQ(received[0].object, &poster);
    EXPECT_EQ(other, 0);
}

TEST(NotificationCenterTest, TokenAndContextEndTheRegistration)
{
    auto &centre = NotificationCenter::instance();
    int byToken = 0;
    int byContext = 0;
    auto token = centre.observe(name, nullptr, [&](const Notification &) { ++byToken; });
    auto context = std::make_unique<QObject>();
    const auto contextToken = centre.observe(name, context.get(), [&](const Notification &) { ++byContext; });
    centre.post(name);
    // Either end is enough: one registration stops with its token, the other with its context
    // object although contextToken is still held. The second post reaches neither, so both counts
    // stay at 1.
    token.reset();
    context.reset();
    centre.post(name);
    EXPECT_EQ(byToken, 1);
    EXPECT_EQ(byContext, 1);

    // A moved token keeps the registration; the moved-from one is empty.
    int moved = 0;
    auto first = centre.observe(name, nullptr, [&](const Notification &) { ++moved; });
    NotificationObserver second = std::move(first);
    EXPECT_FALSE(first.isActive());
    centre.post(name);
    EXPECT_EQ(moved, 1);
}

// Observers added during a delivery wait for the next post; observers removed
// during it are skipped at once.
TEST(NotificationCenterTest, ChangesDuringDeliveryAreSafe)
{
    auto &centre = NotificationCenter::instance();
    std::vector<int> calls;
    std::optional<NotificationObserver> later;
    std::optional<NotificationObserver> removed;
    std::optional<NotificationObserver> added;
    // Registered before the observer it removes, so it runs first. The first post records only 1:
    // observer 2 is gone before its turn and observer 3 has to wait. The second post adds 1 and 3,
    // and the check on added prevents another registration.
    later.emplace(centre.observe(name, nullptr, [&](const Notification &) {
        calls.push_back(1);
        removed.reset();
        if (!added)
            added.emplace(centre.observe(name, nullptr, [&](const Notification &) { calls.push_back(3); }));
    }));
    removed.emplace(centre.observe(name, nullptr, [&](const Notification &) { calls.push_back(2); }));
    centre.post(name);
    EXPECT_EQ(calls, std::vector<int>{1});
    centre.post(name);
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 3}));
}

TEST(NotificationCenterTest, MainQueuePostArrivesAfterTheCurrentCode)
{
    auto &centre = NotificationCenter::instance();
    int received = 0;
    const auto token = centre.observe(name, nullptr, [&](const Notification &) { ++received; });
    centre.postOnMainQueue(name);
    // Nothing may arrive until control returns to the event loop, which the next line runs.
    EXPECT_EQ(received, 0);
    EXPECT_TRUE(processEventsUntil([&] { return received == 1; }));
}
} // namespace
