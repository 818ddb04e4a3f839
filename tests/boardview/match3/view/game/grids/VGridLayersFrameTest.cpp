// The per-frame pass of a full board allocates nothing: every allocation of this test program is
// counted, and the count must not move over 100 frames of 108 gem views.
#include "boardview/support/BoardTest.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/view/game/grids/VGridLayers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

std::atomic<long> allocations{0};

} // namespace

// Every plain form, so that each allocation and its release go through malloc and free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size) {
    if (void* p = operator new(size, std::nothrow))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = operator new[](size, std::nothrow))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

class VGridLayersFrameTest : public board_test::BoardTest {};

TEST_F(VGridLayersFrameTest, AHundredFramesOverAFullBoardAllocateNothing) {
    build(board_test::boardDocument(9, 12));
    ASSERT_EQ(layers().vgems.size(), 108u);
    for (const auto& [gem, view] : layers().vgems)
        view->isUpdateable = true;
    // The gems fall half a cell while the frames run.
    std::vector<match3::Gem*> gems;
    for (const auto& gem : grid().gems)
        gems.push_back(gem.get());

    // The counter sees this program's allocations.
    const long probeBefore = allocations.load();
    auto probe = std::make_unique<double>(1);
    ASSERT_EQ(allocations.load(), probeBefore + 1);

    const long before = allocations.load();
    for (int frame = 0; frame < 100; ++frame) {
        for (match3::Gem* gem : gems)
            gem->y += 0.005;
        layers().frame(1.0 / 60);
    }
    const long during = allocations.load() - before;
    EXPECT_EQ(during, 0);

    // And the pass did its work.
    const auto& first = static_cast<board_test::TestVGem&>(*layers().vgems.at(gems.front()));
    EXPECT_EQ(first.updates, 100);
    EXPECT_EQ(first.y(), match3::VGrid::toPixels(gems.front()->y));
}

} // namespace
