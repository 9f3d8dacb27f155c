// What a later start says to the running instance, as the instance hears it.

#include "platform/InstanceRequests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbo {
namespace {

using Kind = InstanceRequest::Kind;

std::vector<std::pair<Kind, int>> drain(InstanceRequestStream& stream) {
    std::vector<std::pair<Kind, int>> heard;
    while (const auto request = stream.next())
        heard.emplace_back(request->kind, request->config);
    return heard;
}

// Requests cut anywhere are heard once their line is complete; lines that are none are passed
// over; what a start sends is what the instance hears.
TEST(InstanceRequests, CompleteLinesAreHeardInOrder) {
    InstanceRequestStream stream;
    ASSERT_TRUE(stream.append("sh"));
    EXPECT_TRUE(drain(stream).empty());
    ASSERT_TRUE(stream.append("ow\napply 6\napply 5\nap"));
    EXPECT_EQ(drain(stream),
              (std::vector<std::pair<Kind, int>>{{Kind::Show, 0}, {Kind::Apply, 5}}));
    ASSERT_TRUE(stream.append("ply 0\nSHOW\napply 1 \n" + applyRequestLine(2) + showRequestLine()));
    EXPECT_EQ(drain(stream), (std::vector<std::pair<Kind, int>>{
                                 {Kind::Apply, 0}, {Kind::Apply, 2}, {Kind::Show, 0}}));
    InstanceRequestStream another;
    ASSERT_TRUE(another.append("programs 1\n" + programsRequestLine()));
    EXPECT_EQ(drain(another), (std::vector<std::pair<Kind, int>>{{Kind::Programs, 0}}));
}

TEST(InstanceRequests, AClientIsHeardForSixtyFourBytesAtMost) {
    InstanceRequestStream stream;
    ASSERT_TRUE(stream.append(std::string(60, 'x')));
    EXPECT_TRUE(stream.append("\nabc"));
    EXPECT_FALSE(stream.append("\n"));
}

} // namespace
} // namespace orbo
