// Tells ORBO_GMouse which window is in front while it runs: on each change of the focused window,
// and when the program appears on the session bus. Nothing is sent while it does not run.
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

const SERVICE = 'org.example.ORBO_GMouse';
const PATH = '/org/example/ORBO_GMouse/FocusedWindow';
const INTERFACE = 'org.example.ORBO_GMouse.FocusedWindow';

export default class FocusedWindowExtension extends Extension {
    enable() {
        this._listening = false;
        this._focusChanged = global.display.connect('notify::focus-window', () => this._tell());
        this._watch = Gio.bus_watch_name(Gio.BusType.SESSION, SERVICE,
            Gio.BusNameWatcherFlags.NONE,
            () => {
                this._listening = true;
                this._tell();
            },
            () => {
                this._listening = false;
            });
    }

    disable() {
        global.display.disconnect(this._focusChanged);
        Gio.bus_unwatch_name(this._watch);
        this._focusChanged = 0;
        this._watch = 0;
        this._listening = false;
    }

    _tell() {
        if (!this._listening)
            return;
        const window = global.display.focus_window;
        // On Wayland the class is the window's app_id.
        const windowClass = window ? window.get_wm_class() ?? '' : '';
        const pid = window ? window.get_pid() : 0;
        const title = window ? window.get_title() ?? '' : '';
        Gio.DBus.session.call(SERVICE, PATH, INTERFACE, 'Activated',
            new GLib.Variant('(sis)', [windowClass, pid > 0 ? pid : 0, title]),
            null, Gio.DBusCallFlags.NO_AUTO_START, 1000, null, null);
    }
}
