/*
 * Checks the centre that delivers named posts to registered observers: which observers a post
 * reaches, in what order, and what happens when handlers change the list or destroy their target.
 * Delivery is synchronous, so each test posts and then reads the variables its handlers wrote. An
 * observer is tied to a target object and may also be bound to one posted object. The fixture
 * holds the only references to its objects, so resetting a pointer really destroys the target.
 */
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

struct Obj : Ref {};

class NotificationCenterTest : public engine::testing::World {
protected:
    void SetUp() override {
        World::SetUp();
        center = NotificationCenter::getInstance();
        o.reset(new Obj());
        // The object is created with one reference and the RefPtr adds its own; releasing the
        // first leaves the RefPtr as sole owner.
        o->release();
        other.reset(new Obj());
        other->release();
        a.reset(new Obj());
        a->release();
        b.reset(new Obj());
        b->release();
    }
    NotificationCenter* center = nullptr;
    RefPtr<Obj> o, other, a, b;
};

TEST_F(NotificationCenterTest, ObjectMatching) {
    // Each row: the post's object, then what the O-bound and the unbound observer get
    // ("-" = not delivered).
    std::string bound = "-", unbound = "-";
    auto nameOf = [&](Ref* r) -> std::string {
        if (!r) return "null";
        if (r == o.get()) return "O";
        if (r == other.get()) return "other";
        return "?";
    };
    center->addObserver(a.get(), [&](Ref* r) { bound = nameOf(r); }, "ping", o.get());
    center->addObserver(b.get(), [&](Ref* r) { unbound = nameOf(r); }, "ping", nullptr);
    struct Case {
        const char* posted;
        const char* bound;
        const char* unbound;
    };
    // A post without an object still reaches the bound observer, which is then handed its own
    // bound object, so it sees "O" and not "null". A post with a different object skips it.
    const Case cases[] = {{"O", "O", "O"}, {"null", "O", "null"}, {"other", "-", "other"}};
    for (const Case& c : cases) {
        bound = unbound = "-";
        Ref* posted = std::string(c.posted) == "O" ? o.get() : std::string(c.posted) == "other" ? other.get() : nullptr;
        center->postNotification("ping", posted);
        EXPECT_EQ(bound, c.bound) << "posted " << c.posted;
        EXPECT_EQ(unbound, c.unbound) << "posted " << c.posted;
    }
    bound = unbound = "-";
    center->postNotification("pong");
    EXPECT_EQ(bound, "-");
    EXPECT_EQ(unbound, "-");
}

TEST_F(NotificationCenterTest, SynchronousInRegistrationOrderWithRemovalAndAdditionDuringAPost) {
    std::vector<std::string> got;
    center->addObserver(a.get(), [&](Ref*) {
        got.push_back("a");
        center->removeObserver(a.get(), "n");  // itself
        center->removeObserver(b.get(), "n");  // one later in the list
        center->addObserver(o.get(), [&](Ref*) { got.push_back("late"); }, "n", nullptr);
    }, "n", nullptr);
    center->addObserver(b.get(), [&](Ref*) { got.push_back("b"); }, "n", nullptr);
    center->addObserver(other.get(), [&](Ref*) { got.push_back("other"); }, "n", nullptr);
    center->postNotification("n");
    // b was registered when the post began but is removed before its turn, so it is skipped. The
    // observer added during the post has to wait for the next one.
    EXPECT_EQ(got, (std::vector<std::string>{"a", "other"}));  // synchronous: done on return
    got.clear();
    center->postNotification("n");
    EXPECT_EQ(got, (std::vector<std::string>{"other", "late"}));
}

TEST_F(NotificationCenterTest, DuplicateRegistrationIsIgnoredAndDestroyedTargetsLeave) {
    int calls = 0;
    center->addObserver(a.get(), [&](Ref*) { ++calls; }, "n", nullptr);
    // Same target and same name, so this is a duplicate even though the lambda is a different
    // object.
    center->addObserver(a.get(), [&](Ref*) { ++calls; }, "n", nullptr);
    center->postNotification("n");
    EXPECT_EQ(calls, 1);
    // Registration does not keep the target alive: this drops the last reference, and the observer
    // has to disappear with it.
    a.reset();  // destroyed while registered
    center->postNotification("n");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(center->observerCount(), 0u);
}

TEST_F(NotificationCenterTest, HandlerMayDestroyItsOwnTarget) {
    auto* dialog = new Obj();
    int calls = 0;
    center->addObserver(dialog, [&](Ref*) {
        ++calls;
        center->removeAllObservers(dialog);
        dialog->release();  // the last reference; the centre keeps it until the handler returns
    }, "close", nullptr);
    center->postNotification("close");
    // The handler removed its observer during the first post, so this one finds nobody and never
    // touches the destroyed dialog.
    center->postNotification("close");
    EXPECT_EQ(calls, 1);
}

}  // namespace
