#include "layout/UndoStack.h"

#include <gtest/gtest.h>

using namespace crosmel;

TEST(UndoStack, NewStackHoldsOnlyTheBaseEventUnderKeyOne) {
    const Stack stack = NewUndoStack();
    ASSERT_NE(stack.Item(), nullptr);
    EXPECT_EQ(stack.Item()->EventType(), uBase);
    EXPECT_EQ(std::get<BaseKey>(stack.Item()->key).text, QStringLiteral("Crosmel97"));
    EXPECT_EQ(stack.CollectionKeys(), std::vector<QString>{QStringLiteral("1")});
    EXPECT_TRUE(AtBaseEvent(stack));
}

TEST(UndoStack, KeysFollowPushesAndPops) {
    Stack stack = NewUndoStack();
    stack.Add(StartPolygonKey{0, 1.0f, 2.0f});
    stack.Add(AddPointKey{0, 3.0f, 4.0f, 1.0f, 2.0f});
    stack.Add(AddPointKey{0, 5.0f, 6.0f, 3.0f, 4.0f});
    stack.Add(TranspositionKey{0});
    stack.Delete();
    stack.Delete();
    EXPECT_EQ(
        stack.CollectionKeys(),
        (std::vector<QString>{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    ASSERT_EQ(stack.Item()->EventType(), uAddPoint);
    const auto& top = std::get<AddPointKey>(stack.Item()->key);
    EXPECT_EQ(top.x, 3.0f);
    EXPECT_EQ(top.previousY, 2.0f);
    EXPECT_FALSE(AtBaseEvent(stack));
}

TEST(UndoStack, EventTypesMatchTheirValues) {
    EXPECT_EQ(UndoEvent(DeleteMaskKey{}).EventType(), 6);
    EXPECT_EQ(UndoEvent(MaskColorKey{}).EventType(), 13);
    EXPECT_EQ(UndoEvent(PasteAreasKey{}).EventType(), 12);
}

TEST(UndoStack, CountsPastSixteenBits) {
    Stack stack = NewUndoStack();
    for (int i = 0; i < 40000; ++i)
        stack.Add(TranspositionKey{0});
    EXPECT_EQ(stack.TopNumber(), 40001);
    EXPECT_EQ(stack.CollectionKeys().back(), QStringLiteral("40001"));
}

TEST(UndoStack, KnowsTheSavedState) {
    Stack stack = NewUndoStack();
    EXPECT_TRUE(stack.atSavedState()); // as loaded
    stack.Add(TranspositionKey{0});
    EXPECT_FALSE(stack.atSavedState());
    stack.markSaved();
    EXPECT_TRUE(stack.atSavedState());
    stack.Delete();
    EXPECT_FALSE(stack.atSavedState());
    // As many events as at the save, but another one on top.
    stack.Add(TranspositionKey{0});
    EXPECT_FALSE(stack.atSavedState());
    stack.markSaved();
    stack.changedWithoutEvent();
    EXPECT_FALSE(stack.atSavedState());
    stack.Add(TranspositionKey{0});
    stack.Delete();
    EXPECT_FALSE(stack.atSavedState());
}
