/*
 * Covers a pool that lends objects and takes them back, last in first out. A factory fills it up
 * front on request and makes a new object when none is idle; objects are not reset or checked on
 * return.
 */
#include "orvane/utils/ObjectPool.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using orvane::ObjectPool;

namespace {

struct Popup {
    int uses = 0;
};

} // namespace

TEST(ObjectPool, FillsUpFrontAndHandsBackTheLastGiven) {
    ObjectPool<Popup> pool(10);
    // The length counts idle objects, so lending two leaves 8.
    EXPECT_EQ(pool.length(), 10u);
    auto a = pool.getObject();
    auto b = pool.getObject();
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.length(), 8u);
    a->uses = 3;
    pool.giveObject(b);
    pool.giveObject(a);
    // a was given last, so it comes out before b.
    EXPECT_EQ(pool.getObject(), a);
    EXPECT_EQ(a->uses, 3); // nothing is reset
    EXPECT_EQ(pool.getObject(), b);
}

TEST(ObjectPool, EmptyPoolMakesNewObjectsThroughItsFactory) {
    int made = 0;
    ObjectPool<Popup> pool([&] {
        ++made;
        return std::make_shared<Popup>();
    });
    EXPECT_EQ(pool.length(), 0u);
    auto a = pool.getObject();
    auto b = pool.getObject();
    EXPECT_EQ(made, 2);
    EXPECT_NE(a, b);
    pool.giveObject(a);
    pool.giveObject(a); // no duplicate check
    EXPECT_EQ(pool.length(), 2u);
}

TEST(ObjectPool, NoFactoryFailsWhenAnObjectIsNeeded) {
    // An empty factory is accepted as long as the pool holds something to lend.
    ObjectPool<Popup> pool(ObjectPool<Popup>::Factory{});
    pool.giveObject(std::make_shared<Popup>());
    EXPECT_NO_THROW(pool.getObject());
    // The plus sign turns both lambdas into plain function pointers, so that the list has one
    // element type. The first fails on lending, the second while filling.
    for (auto make : {+[] {
                          ObjectPool<Popup> p(ObjectPool<Popup>::Factory{});
                          p.getObject();
                      },
                      +[] { ObjectPool<Popup> p(ObjectPool<Popup>::Factory{}, 1); }}) {
        try {
            make();
            ADD_FAILURE() << "no throw";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find("No constructor for object pool"), std::string::npos);
        }
    }
}
