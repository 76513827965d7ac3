#include "net/web/connection_places.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace VTR {
namespace {

using Place = ConnectionPlaces::Place;
constexpr std::uint32_t hostA = 0x0A000001;

TEST(ConnectionPlaces, AnAddressGetsFourUnpairedPlacesAndPairingFreesOne) {
    ConnectionPlaces places;
    std::vector<std::unique_ptr<Place>> taken;
    for (int i = 0; i < 4; ++i) {
        taken.push_back(places.take(hostA));
        ASSERT_TRUE(taken.back());
    }
    EXPECT_FALSE(places.take(hostA));
    EXPECT_TRUE(places.take(hostA + 1));  // another address, given back at once
    EXPECT_TRUE(taken[0]->pair());
    EXPECT_TRUE(taken[0]->pair());  // once only
    taken.push_back(places.take(hostA));
    EXPECT_TRUE(taken.back());
    EXPECT_EQ(places.open(), 5);
    taken.clear();
    EXPECT_EQ(places.open(), 0);
    EXPECT_TRUE(places.take(hostA));
}

TEST(ConnectionPlaces, SixteenUnpairedInAllAndEightPaired) {
    ConnectionPlaces places;
    std::vector<std::unique_ptr<Place>> taken;
    for (std::uint32_t i = 0; i < 16; ++i) {
        taken.push_back(places.take(hostA + i));
        ASSERT_TRUE(taken.back());
    }
    EXPECT_FALSE(places.take(hostA + 16));
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(taken[static_cast<std::size_t>(i)]->pair());
    }
    EXPECT_FALSE(taken[8]->pair());  // stays unpaired
    EXPECT_EQ(places.open(), 16);
    taken[8].reset();
    taken[0].reset();  // a paired phone's place
    EXPECT_EQ(places.open(), 14);
    EXPECT_TRUE(taken[9]->pair());
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(places.take(hostA + 100 + static_cast<std::uint32_t>(i))) << i;
    }
}

}  // namespace
}  // namespace VTR
