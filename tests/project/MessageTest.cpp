/*
 * Checks that `Message` equality goes beyond the text: two messages built alike differ, while a
 * copy equals its source until a field changes.
 */
#include "project/Message.h"

#include <gtest/gtest.h>

TEST(MessageTest, eachMessageHasItsOwnIdentity)
{
    const Message first("Query execution was cancelled!");
    const Message second("Query execution was cancelled!");
    EXPECT_EQ(first.type, Message::MessageType::default_);
    EXPECT_FALSE(first.id.isNull());
    EXPECT_NE(first, second);
    EXPECT_EQ(first, first);

    Message failed("no such table", Message::MessageType::error);
    const Message copy = failed;
    EXPECT_EQ(copy, failed);
    // The copy keeps the error type, so the two now differ.
    failed.type = Message::MessageType::default_;
    EXPECT_NE(copy, failed);
}
