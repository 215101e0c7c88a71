/*
 * Checks equality of `InspectorState`: the payload-free cases match only their own kind, while
 * cell contents compare text, field type and optional bytes.
 */
#include "project/InspectorState.h"

#include <gtest/gtest.h>

TEST(InspectorStateTest, payloadFreeCasesEqualOnlyThemselves)
{
    EXPECT_EQ(InspectorState(), InspectorState::hidden());
    EXPECT_EQ(InspectorState::docs(), InspectorState::docs());
    EXPECT_NE(InspectorState::docs(), InspectorState::hidden());
    // Even a cell with empty text and a null type remains a cell, distinct from the hidden state.
    EXPECT_NE(InspectorState::cellContent("", RowFieldType::null), InspectorState::hidden());
}

TEST(InspectorStateTest, cellsEqualWithTheSameTextTypeAndBytes)
{
    const auto blob = InspectorState::cellContent("BLOB [2 bytes]", RowFieldType::blob, QByteArray("\x01\x02", 2));
    EXPECT_EQ(blob, InspectorState::cellContent("BLOB [2 bytes]", RowFieldType::blob, QByteArray("\x01\x02", 2)));
    // Text and type agree here; only the second byte differs.
    EXPECT_NE(blob, InspectorState::cellContent("BLOB [2 bytes]", RowFieldType::blob, QByteArray("\x01\x03", 2)));
    // Bytes present on one side only make the two differ.
    EXPECT_NE(blob, InspectorState::cellContent("BLOB [2 bytes]", RowFieldType::blob));
    // The same text "1" under another type is another state.
    EXPECT_NE(InspectorState::cellContent("1", RowFieldType::int_), InspectorState::cellContent("1", RowFieldType::string));
    EXPECT_NE(InspectorState::cellContent("1", RowFieldType::int_), InspectorState::cellContent("2", RowFieldType::int_));
    EXPECT_EQ(InspectorState::cellContent("1", RowFieldType::int_), InspectorState::cellContent("1", RowFieldType::int_));
}
