/*
 * Pushes and deletes events, then asks what is on top and whether layout and route are as last
 * saved. A new stack holds one base event, so TopNumber is one more than the number of actions
 * kept. A saved state belongs to a particular event on top, not to a number of events, and the
 * layout and the route have one each. For a redo, the undone event is copied, deleted and handed
 * to keepForRedo before Redo puts it back.
 */
#include "layout/UndoStack.h"

#include <gtest/gtest.h>

using namespace crosmel;

TEST(UndoStack, NewStackHoldsOnlyTheBaseEventUnderKeyOne) {
    const Stack stack = newUndoStack();
    ASSERT_NE(stack.Item(), nullptr);
    EXPECT_EQ(stack.Item()->EventType(), UndoEventType::Base);
    EXPECT_EQ(std::get<BaseKey>(stack.Item()->key).text, QStringLiteral("Crosmel97"));
    EXPECT_EQ(stack.TopNumber(), 1);
    EXPECT_TRUE(atBaseEvent(stack));
}

TEST(UndoStack, KeysFollowPushesAndPops) {
    Stack stack = newUndoStack();
    stack.Add(StartPolygonKey{0, 1.0f, 2.0f});
    stack.Add(AddPointKey{0, 3.0f, 4.0f, 1.0f, 2.0f});
    stack.Add(AddPointKey{0, 5.0f, 6.0f, 3.0f, 4.0f});
    stack.Add(TranspositionKey{0});
    stack.Delete();
    stack.Delete();
    // The base and four pushes less two deletions leave 3 events, with the first AddPointKey on
    // top.
    EXPECT_EQ(stack.TopNumber(), 3);
    ASSERT_EQ(stack.Item()->EventType(), UndoEventType::AddPoint);
    const auto& top = std::get<AddPointKey>(stack.Item()->key);
    EXPECT_EQ(top.x, 3.0f);
    EXPECT_EQ(top.previousY, 2.0f);
    EXPECT_FALSE(atBaseEvent(stack));
}

// An event takes its type from its key. The numbers are fixed here, so inserting or reordering
// types in a way that shifts these three fails the test.
TEST(UndoStack, EventTypesMatchTheirValues) {
    EXPECT_EQ(static_cast<int>(UndoEvent(DeleteMaskKey{}).EventType()), 6);
    EXPECT_EQ(static_cast<int>(UndoEvent(MaskColorKey{}).EventType()), 13);
    EXPECT_EQ(static_cast<int>(UndoEvent(PasteAreasKey{}).EventType()), 12);
}

TEST(UndoStack, KeepsTheLastThousandActionsAboveTheBase) {
    Stack stack = newUndoStack();
    for (int i = 1; i <= 40000; ++i)
        stack.Add(RenameAreaKey{0, QString::number(i), {}});
    EXPECT_EQ(stack.TopNumber(), MaxHistoryActions + 1);
    EXPECT_EQ(std::get<RenameAreaKey>(stack.Item()->key).newName, QStringLiteral("40000"));
    // These 999 deletions lead from 40000 down to 39001, and one more uncovers the base.
    for (int i = 0; i < MaxHistoryActions - 1; ++i)
        stack.Delete();
    // The oldest kept is the thousandth from the top; the base stays below it.
    EXPECT_EQ(std::get<RenameAreaKey>(stack.Item()->key).newName, QStringLiteral("39001"));
    stack.Delete();
    EXPECT_TRUE(atBaseEvent(stack));
}

TEST(UndoStack, ASavedStateThatFellOffCannotComeBack) {
    struct Case {
        const char* name;
        int savedAfter; // events pushed before the save
        int pushed;     // events pushed in all
        bool reachable; // by undoing down to where the save was
    };
    // With 1001 pushed, the first event is dropped. A save after that event is then the state
    // right above the base, reached by 1000 deletions; a save before it is out of reach. With 1002
    // pushed, the lowest state left is the one after event 2, so a save after event 1 is lost too.
    const Case cases[] = {
        {"saved as loaded, nothing dropped", 0, MaxHistoryActions, true},
        {"saved as loaded, one dropped", 0, MaxHistoryActions + 1, false},
        {"saved after the event that is dropped", 1, MaxHistoryActions + 1, true},
        {"saved after an event that is dropped", 1, MaxHistoryActions + 2, false},
        {"saved after an event that is kept", 600, MaxHistoryActions + 500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stack stack = newUndoStack();
        for (int i = 0; i < c.pushed; ++i) {
            // The check comes before the push, so exactly savedAfter events lie below the save;
            // with 0 it marks the new stack.
            if (i == c.savedAfter)
                stack.markSaved();
            stack.Add(TranspositionKey{0});
        }
        EXPECT_FALSE(stack.atSavedState());
        const int kept = static_cast<int>(stack.TopNumber()) - 1;
        // Undoing stops at the base when the save lies deeper than the events kept.
        const int toUndo = std::min(kept, c.pushed - c.savedAfter);
        for (int i = 0; i < toUndo; ++i)
            stack.Delete();
        EXPECT_EQ(stack.atSavedState(), c.reachable);
    }
}

TEST(UndoStack, RouteEditsAndLayoutEventsKeepTheirOwnSavedStates) {
    Stack stack = newUndoStack();
    stack.Add(TranspositionKey{0});
    stack.markSaved();
    stack.Add(RouteEditKey{});
    EXPECT_TRUE(stack.atSavedState()); // the layout is as saved
    EXPECT_FALSE(stack.routeAtSavedState());
    stack.markRouteSaved();
    stack.Add(TranspositionKey{0});
    EXPECT_FALSE(stack.atSavedState());
    EXPECT_TRUE(stack.routeAtSavedState());
    // These take off the second transposition and then the route edit. The layout is back at its
    // save, while the route is now one edit before its own.
    stack.Delete();
    stack.Delete();
    EXPECT_TRUE(stack.atSavedState());
    EXPECT_FALSE(stack.routeAtSavedState());
    // Route edits falling off leave the layout's saved state where it was.
    Stack routeOnly = newUndoStack();
    for (int i = 0; i < 2 * MaxHistoryActions; ++i)
        routeOnly.Add(RouteEditKey{});
    EXPECT_TRUE(routeOnly.atSavedState());
    EXPECT_FALSE(routeOnly.routeAtSavedState());
}

TEST(UndoStack, RedoPutsTheEventBackUntilANewChange) {
    Stack stack = newUndoStack();
    stack.Add(RenameAreaKey{0, QStringLiteral("a"), {}});
    stack.markSaved();
    // The event is copied first, because Item() points at the top of the stack and Delete takes
    // that event off.
    const UndoEvent undone = *stack.Item();
    stack.Delete();
    stack.keepForRedo(undone, RedoRecord{});
    EXPECT_FALSE(stack.atSavedState());
    ASSERT_NE(stack.redoItem(), nullptr);
    stack.Redo();
    EXPECT_EQ(stack.redoItem(), nullptr);
    EXPECT_EQ(std::get<RenameAreaKey>(stack.Item()->key).newName, QStringLiteral("a"));
    // The event comes back as the one that was saved.
    EXPECT_TRUE(stack.atSavedState());

    // Both rounds start with a rename on top. Undoing it and then making a change must discard the
    // redo; afterwards a pushed transposition is removed and a rename added, so the next round has
    // an event to undo.
    for (const bool withEvent : {true, false}) {
        SCOPED_TRACE(withEvent ? "a new event" : "a change without an event");
        stack.Delete();
        stack.keepForRedo(undone, RedoRecord{});
        if (withEvent)
            stack.Add(TranspositionKey{0});
        else
            stack.changedWithoutEvent();
        EXPECT_EQ(stack.redoItem(), nullptr);
        if (withEvent)
            stack.Delete();
        stack.Add(RenameAreaKey{0, QStringLiteral("a"), {}});
    }
}

TEST(UndoStack, KnowsTheSavedState) {
    Stack stack = newUndoStack();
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
    // The top event is the one that was saved, yet the state no longer counts as saved, and
    // pushing and deleting another event does not bring it back.
    EXPECT_FALSE(stack.atSavedState());
    stack.Add(TranspositionKey{0});
    stack.Delete();
    EXPECT_FALSE(stack.atSavedState());
}
