#pragma once
// Report descriptors of the simulated devices, byte for byte as such devices send them, with the
// lengths the HID layer derives from each worked out beside it.

#include <cstdint>
#include <vector>

namespace orbo::sim {

// Three-button wheel mouse, no report IDs. One collection, Generic Desktop (1) / Mouse (2):
// input = 3 button bits + 5 padding bits + X, Y, wheel at 8 bits = 32 bits = 4 bytes;
// no feature report.
std::vector<std::uint8_t> plainMouseDescriptor();

// Keyboard with a consumer-control collection, report IDs 1 and 2:
// Generic Desktop (1) / Keyboard (6), ID 1: input = 8 modifier bits + 8 reserved bits + 6 keys at
//   8 bits = 64 bits = 8 bytes, + ID byte = 9; the LED output report does not count; no feature.
// Consumer (0x0C) / Consumer Control (1), ID 2: input = one 16-bit usage = 2 bytes + ID = 3.
std::vector<std::uint8_t> keyboardDescriptor();

// The gaming mouse's read collection, 0xFF00 / 1, report ID 6:
// input = 7 bytes (code, state, 5 reserved) + ID byte = 8; no feature report.
std::vector<std::uint8_t> readCollectionDescriptor();

// The gaming mouse's write collection, 0xFF01 / 1, report ID 7:
// feature = 7 bytes (command, 6 payload bytes) + ID byte = 8; no input report.
std::vector<std::uint8_t> writeCollectionDescriptor();

// The gaming mouse's vendor interface: the read collection, then the write collection.
std::vector<std::uint8_t> gamingMouseVendorDescriptor();

} // namespace orbo::sim
