// Tells ORBO_GMouse which window is in front while it runs, on GNOME Shell 40 to 44 (whose
// extensions are scripts, not modules): on each change of the focused window, and when the
// program appears on the session bus. Nothing is sent while it does not run.
'use strict';

const {Gio, GLib} = imports.gi;

let listening = false;
let focusChanged = 0;
let watch = 0;

function tell() {
    if (!listening)
        return;
    const window = global.display.focus_window;
    const windowClass = window ? window.get_wm_class() || '' : '';
    const pid = window ? window.get_pid() : 0;
    const title = window ? window.get_title() || '' : '';
    Gio.DBus.session.call('org.example.ORBO_GMouse', '/org/example/ORBO_GMouse/FocusedWindow',
        'org.example.ORBO_GMouse.FocusedWindow', 'Activated',
        new GLib.Variant('(sis)', [windowClass, pid > 0 ? pid : 0, title]),
        null, Gio.DBusCallFlags.NO_AUTO_START, 1000, null, null);
}

function init() {
    return {
        enable() {
            focusChanged = global.display.connect('notify::focus-window', tell);
            watch = Gio.bus_watch_name(Gio.BusType.SESSION, 'org.example.ORBO_GMouse',
                Gio.BusNameWatcherFlags.NONE,
                () => {
                    listening = true;
                    tell();
                },
                () => {
                    listening = false;
                });
        },
        disable() {
            global.display.disconnect(focusChanged);
            Gio.bus_unwatch_name(watch);
            focusChanged = 0;
            watch = 0;
            listening = false;
        },
    };
}
