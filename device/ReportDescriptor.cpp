/*
 * Walks a HID report descriptor once and returns one capabilities record for each top-level
 * collection, in the order they close. Global items persist in one state that Push and Pop save
 * and restore, while a usage lasts only until the next main item. Input and Feature items add
 * their bits to the open collection under the current report ID, and the closing item turns those
 * sums into byte lengths. Malformed input gives no value at all, never a partial list; empty input
 * gives an empty list.
 */
#include "device/ReportDescriptor.h"

#include <algorithm>
#include <map>

namespace orbo {

namespace {

// Item types and tags of the short item prefix byte (HID 1.11, 6.2.2).
enum ItemType : std::uint8_t { Main = 0, Global = 1, Local = 2 };
enum MainTag : std::uint8_t { Input = 0x8, Feature = 0xB, Collection = 0xA, EndCollection = 0xC };
enum GlobalTag : std::uint8_t {
    UsagePage = 0x0,
    ReportSize = 0x7,
    ReportId = 0x8,
    ReportCount = 0x9,
    Push = 0xA,
    Pop = 0xB,
};
enum LocalTag : std::uint8_t { Usage = 0x0 };

constexpr std::uint8_t longItemPrefix = 0xFE;
// Deep enough for every real descriptor; bounds what a hostile one can make us keep.
constexpr std::size_t maxPushDepth = 32;
// A capabilities record carries lengths as 16-bit numbers, report ID byte included.
constexpr std::uint64_t maxReportBits = (0xFFFFull - 1) * 8;

struct GlobalState {
    std::uint32_t usagePage = 0;
    std::uint32_t reportSize = 0;
    std::uint32_t reportCount = 0;
    std::uint32_t reportId = 0;
};

struct ReportBits {
    std::uint64_t input = 0;
    std::uint64_t feature = 0;
};

struct OpenCollection {
    HidCaps caps;
    std::map<std::uint32_t, ReportBits> reports; // by report ID
};

// Length in bytes of the longest report of one kind, with kind selecting the input or feature sum.
// Bits round up per report, so 12 bits take 2 bytes, or 3 with the ID byte that is added once any
// report in the collection has a nonzero ID. A kind without bits stays 0, ID or not.
std::uint16_t lengthOf(const std::map<std::uint32_t, ReportBits>& reports,
                       std::uint64_t ReportBits::*kind) {
    const bool usesIds = std::any_of(reports.begin(), reports.end(),
                                     [](const auto& entry) { return entry.first != 0; });
    std::uint64_t longest = 0;
    for (const auto& [id, bits] : reports)
        longest = std::max(longest, (bits.*kind + 7) / 8);
    if (longest == 0)
        return 0;
    return static_cast<std::uint16_t>(longest + (usesIds ? 1 : 0));
}

} // namespace

std::optional<std::vector<HidCaps>> parseReportDescriptor(std::span<const std::uint8_t> bytes) {
    std::vector<HidCaps> collections;
    std::vector<GlobalState> pushed;
    GlobalState global;
    std::uint32_t usage = 0; // the first Usage of the pending main item, when haveUsage
    bool haveUsage = false;
    std::size_t depth = 0;
    OpenCollection current;

    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::uint8_t prefix = bytes[pos++];
        if (prefix == longItemPrefix) {
            // Long items carry no meaning for report layout: skip size, tag and data.
            if (bytes.size() - pos < 2)
                return std::nullopt;
            const std::size_t size = bytes[pos];
            pos += 2;
            if (bytes.size() - pos < size)
                return std::nullopt;
            pos += size;
            continue;
        }
        // Size code 3 means four data bytes. For example, prefix 0x75 splits into size 1, type 1
        // (Global) and tag 7 (ReportSize).
        const std::size_t size = (prefix & 3) == 3 ? 4 : (prefix & 3);
        // pos never passes the end, so this subtraction cannot wrap, which a test of pos + size
        // would have to guard against.
        if (bytes.size() - pos < size)
            return std::nullopt;
        std::uint32_t data = 0;
        for (std::size_t i = 0; i < size; ++i)
            data |= static_cast<std::uint32_t>(bytes[pos + i]) << (8 * i);
        pos += size;
        const auto type = static_cast<std::uint8_t>((prefix >> 2) & 3);
        const auto tag = static_cast<std::uint8_t>(prefix >> 4);

        if (type == Global) {
            switch (tag) {
            case UsagePage:
                global.usagePage = data;
                break;
            case ReportSize:
                global.reportSize = data;
                break;
            case ReportCount:
                global.reportCount = data;
                break;
            case ReportId:
                if (data == 0 || data > 0xFF)
                    return std::nullopt;
                global.reportId = data;
                break;
            case Push:
                if (pushed.size() == maxPushDepth)
                    return std::nullopt;
                pushed.push_back(global);
                break;
            case Pop:
                if (pushed.empty())
                    return std::nullopt;
                global = pushed.back();
                pushed.pop_back();
                break;
            default:
                break;
            }
            continue;
        }
        if (type == Local) {
            // The first usage names the collection, so later ones are ignored. The page is bound
            // now: page 0xFF00 with usage 1 becomes 0xFF000001, and a later UsagePage item does
            // not alter it.
            if (tag == Usage && !haveUsage) {
                // A four-byte usage names its own page in the high half.
                usage = size == 4 ? data : (global.usagePage << 16) | (data & 0xFFFF);
                haveUsage = true;
            }
            continue;
        }
        if (type != Main)
            continue; // reserved item type: nothing to learn from it

        switch (tag) {
        case Collection:
            // Only the outermost level starts a record; fields in nested collections count towards
            // it. Global state is deliberately left alone, since it carries over from one
            // collection to the next.
            if (depth == 0) {
                const std::uint32_t full = haveUsage ? usage : global.usagePage << 16;
                current = OpenCollection{};
                current.caps.usagePage = static_cast<std::uint16_t>(full >> 16);
                current.caps.usage = static_cast<std::uint16_t>(full & 0xFFFF);
            }
            ++depth;
            break;
        case EndCollection:
            if (depth == 0)
                return std::nullopt;
            if (--depth == 0) {
                current.caps.inputReportLength = lengthOf(current.reports, &ReportBits::input);
                current.caps.featureReportLength = lengthOf(current.reports, &ReportBits::feature);
                collections.push_back(current.caps);
            }
            break;
        case Input:
        case Feature: {
            if (depth == 0)
                break; // a report outside every collection belongs to none
            auto& bits = current.reports[global.reportId];
            auto& total = tag == Input ? bits.input : bits.feature;
            // Widening first keeps the product of two 32-bit values exact. As the total is checked
            // after each addition, it is small before the next one and the sum cannot wrap either.
            total += static_cast<std::uint64_t>(global.reportSize) * global.reportCount;
            if (total > maxReportBits)
                return std::nullopt;
            break;
        }
        default:
            break;
        }
        // Every main item must reach this line, even an ignored one, or its usage would name a
        // later collection.
        haveUsage = false; // local items last until the next main item
    }
    if (depth != 0)
        return std::nullopt;
    return collections;
}

} // namespace orbo
