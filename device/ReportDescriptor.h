#pragma once
// Reads a HID report descriptor into the capabilities of each of its top-level collections, the
// way the host's HID layer reports them for one collection: its usage page and usage, and its
// longest input and feature report.

#include "platform/Hid.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orbo {

// One entry per top-level collection, in descriptor order. Nothing when the descriptor is
// truncated or malformed (unbalanced collections or push/pop, reports longer than a capabilities
// record can describe).
std::optional<std::vector<HidCaps>> parseReportDescriptor(std::span<const std::uint8_t> bytes);

} // namespace orbo
