/*
 * Finds the libinput-driven pointers through XInput2, then reads the first one's acceleration or
 * changes it on all of them. Each read or write opens its own display connection and looks the
 * devices up afresh, so no device number or atom outlives a call. Pointers carries the connection
 * together with what was found on it, and closes it when it goes out of scope; an empty device
 * list comes with the reason in `missing`.
 */
#include "platform/linux/XInputPointerSpeed.h"

#include "config/AccelSpeed.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XInput.h>
#include <memory>
#include <vector>

namespace orbo::linux_os {

namespace {

constexpr const char* kProperty = "libinput Accel Speed";

// unique_ptr calls this only for a non-null pointer, so a display that failed to open is never
// closed.
struct CloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, CloseDisplay>;

// The pointer devices that carry the property, with the atoms to reach it.
struct Pointers {
    DisplayHandle display;
    Atom property = None;
    Atom floatType = None;
    std::vector<int> devices;
    std::string missing; // why there is none
};

// A device may go away between the query and the change; Xlib's own handler would end the
// program for that.
int xErrors = 0;
int countError(Display*, XErrorEvent*) {
    ++xErrors;
    return 0;
}

std::optional<float> valueOf(Display* display, int device, Atom property, Atom floatType) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // Offset 0 and length 1 are counted in 32-bit units, which is one float. A property of another
    // type still returns Success but without its data, hence the check of the type and count
    // below.
    if (XIGetProperty(display, device, property, 0, 1, False, floatType, &type, &format, &items,
                      &after, &data) != Success)
        return std::nullopt;
    std::optional<float> value;
    // XInput2 hands 32-bit items over as 4 bytes each.
    if (type == floatType && format == 32 && items >= 1)
        value = *reinterpret_cast<const float*>(data);
    XFree(data);
    return value;
}

Pointers findPointers() {
    Pointers found;
    found.display.reset(XOpenDisplay(nullptr));
    Display* display = found.display.get();
    if (display == nullptr) {
        found.missing = "no X display";
        return found;
    }
    // major and minor go in as the version this client wants, 2.0, and come back as the one the
    // server supports.
    int opcode = 0, event = 0, error = 0, major = 2, minor = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error) ||
        XIQueryVersion(display, &major, &minor) != Success) {
        found.missing = "the X server has no XInput2";
        return found;
    }
    // True asks for an existing atom only. None therefore means that nothing on this server has
    // ever used the name, and the device search can be skipped.
    found.property = XInternAtom(display, kProperty, True);
    found.floatType = XInternAtom(display, "FLOAT", True);
    if (found.property != None && found.floatType != None) {
        int count = 0;
        XIDeviceInfo* devices = XIQueryDevice(display, XIAllDevices, &count);
        // Slave pointers are the devices themselves, master pointers the cursors they drive. A
        // device is kept only if its value can be read as a float.
        for (int i = 0; i < count; ++i)
            if (devices[i].use == XISlavePointer &&
                valueOf(display, devices[i].deviceid, found.property, found.floatType))
                found.devices.push_back(devices[i].deviceid);
        XIFreeDeviceInfo(devices);
    }
    if (found.devices.empty())
        found.missing = "no pointer device of this X server is driven by libinput";
    return found;
}

} // namespace

std::string XInputPointerSpeed::name() const {
    return std::string("XInput2 \"") + kProperty + "\" of the pointer devices";
}

std::optional<int> XInputPointerSpeed::read() {
    const Pointers pointers = findPointers();
    if (pointers.devices.empty())
        return failed(pointers.missing);
    const auto value = valueOf(pointers.display.get(), pointers.devices.front(),
                               pointers.property, pointers.floatType);
    if (!value)
        return failed("the pointer device went away");
    succeeded();
    return pointerSpeedOf(*value);
}

bool XInputPointerSpeed::write(int speed) {
    const Pointers pointers = findPointers();
    if (pointers.devices.empty()) {
        failed(pointers.missing);
        return false;
    }
    float accel = static_cast<float>(accelSpeedOf(speed));
    xErrors = 0;
    // The handler is set for the whole process, so the previous one is put back straight after the
    // changes.
    const auto previous = XSetErrorHandler(countError);
    for (const int device : pointers.devices)
        XIChangeProperty(pointers.display.get(), device, pointers.property, pointers.floatType, 32,
                         PropModeReplace, reinterpret_cast<unsigned char*>(&accel), 1);
    // Requests are buffered and their errors arrive later. XSync waits until the server has
    // handled them all, so the errors are counted while countError is still in place.
    XSync(pointers.display.get(), False);
    XSetErrorHandler(previous);
    // One changed device is enough for success: with three devices, two errors still pass and
    // three fail.
    if (xErrors == static_cast<int>(pointers.devices.size())) {
        failed("the X server refused the change");
        return false;
    }
    succeeded();
    return true;
}

} // namespace orbo::linux_os
