#include "device/ReportDescriptor.h"
#include "platform/sim/Descriptors.h"

#include <gtest/gtest.h>

#include <vector>

namespace orbo {

void PrintTo(const HidCaps& c, std::ostream* os) {
    *os << std::hex << "{page " << c.usagePage << ", usage " << c.usage << std::dec << ", input "
        << c.inputReportLength << ", feature " << c.featureReportLength << "}";
}

namespace {

using Bytes = std::vector<std::uint8_t>;

// The expected lengths are worked out beside each descriptor in platform/sim/Descriptors.h.
TEST(ReportDescriptor, RealDevicesGiveTheirCollectionsAndLongestReports) {
    struct Case {
        const char* name;
        Bytes descriptor;
        std::vector<HidCaps> expected;
    };
    const Case cases[] = {
        {"plain mouse", sim::plainMouseDescriptor(), {{0x01, 0x02, 4, 0}}},
        {"keyboard with consumer control",
         sim::keyboardDescriptor(),
         {{0x01, 0x06, 9, 0}, {0x0C, 0x01, 3, 0}}},
        {"gaming mouse vendor interface",
         sim::gamingMouseVendorDescriptor(),
         {{0xFF00, 0x01, 8, 0}, {0xFF01, 0x01, 0, 8}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = parseReportDescriptor(c.descriptor);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(*parsed, c.expected);
    }
}

TEST(ReportDescriptor, HandlesLongItemsPushPopNestingAndSeveralReportIds) {
    struct Case {
        const char* name;
        Bytes descriptor;
        HidCaps expected;
    };
    const Case cases[] = {
        // A long item (tag 0x10, 3 data bytes) between items changes nothing.
        {"long item",
         {0x06, 0x00, 0xFF, 0x09, 0x01, 0xFE, 0x03, 0x10, 0xAA, 0xBB,
          0xCC, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x05, 0x81, 0x02, 0xC0},
         {0xFF00, 0x01, 5, 0}},
        // Push saves size 8 / count 4; the 16-bit x 1 field sits between; pop restores 8 x 4.
        // Feature bits = 32 + 16 + 32 = 80 = 10 bytes, no report IDs.
        {"push and pop",
         {0x06, 0x01, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x04, 0xB1,
          0x02, 0xA4, 0x75, 0x10, 0x95, 0x01, 0xB1, 0x02, 0xB4, 0xB1, 0x02, 0xC0},
         {0xFF01, 0x01, 0, 10}},
        // Inner collections add to the top-level one; report 1 has 2 bytes, report 2 has 6:
        // the longest (6) plus the ID byte = 7.
        {"nested collections with two report IDs",
         {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x85, 0x01, 0xA1, 0x00, 0x75, 0x08, 0x95, 0x02,
          0x81, 0x02, 0xC0, 0x85, 0x02, 0xA1, 0x02, 0x95, 0x06, 0x81, 0x02, 0xC0, 0xC0},
         {0x01, 0x02, 7, 0}},
        // A four-byte usage names its page; the Usage Page item is then ignored.
        {"extended usage",
         {0x05, 0x01, 0x0B, 0x01, 0x00, 0x01, 0xFF, 0xA1, 0x01, 0xC0},
         {0xFF01, 0x01, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = parseReportDescriptor(c.descriptor);
        ASSERT_TRUE(parsed);
        ASSERT_EQ(parsed->size(), 1u);
        EXPECT_EQ(parsed->front(), c.expected);
    }
}

TEST(ReportDescriptor, RefusesTruncatedAndMalformedDescriptors) {
    Bytes deepPush{0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01};
    deepPush.insert(deepPush.end(), 33, 0xA4);
    deepPush.push_back(0xC0);
    const struct {
        const char* name;
        Bytes descriptor;
    } cases[] = {
        {"short item cut in its data", {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x26, 0xFF}},
        {"long item cut in its header", {0xFE, 0x05}},
        {"long item cut in its data", {0xFE, 0x05, 0x10, 0x00, 0x00}},
        {"end collection without collection", {0x05, 0x01, 0xC0}},
        {"collection never closed", {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0xA1, 0x00, 0xC0}},
        {"pop without push", {0x05, 0x01, 0xB4}},
        {"pushes past the stack", deepPush},
        {"report ID 0", {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x85, 0x00, 0xC0}},
        // 0xFFFFFFFF bits in one report: no 16-bit length can describe it.
        {"report longer than a length can say",
         {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x95, 0x01, 0x81,
          0x02, 0xC0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(parseReportDescriptor(c.descriptor));
    }
}

// Every cut of a real descriptor ends at an item boundary or inside one; either way the parser
// must answer without reading past the end (the sanitizer build watches the reads).
TEST(ReportDescriptor, EveryPrefixOfARealDescriptorIsSafe) {
    const Bytes full = sim::keyboardDescriptor();
    for (std::size_t n = 0; n < full.size(); ++n) {
        const std::vector<std::uint8_t> cut(full.begin(), full.begin() + n);
        const auto parsed = parseReportDescriptor(cut);
        if (parsed) {
            EXPECT_LE(parsed->size(), 2u);
        }
    }
}

} // namespace
} // namespace orbo
