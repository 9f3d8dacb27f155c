// Runs a GNOME Shell extension under node with stand-ins of what it imports (Gio, GLib, the
// Extension class) and of the Shell's global.display, and enables it: a module as Shell 45 and
// later load it, or a script with init() and imports.gi as older ones do. Its session-bus calls are
// printed as JSON lines; each JSON line on standard input is either "appeared" or "vanished" (the
// program's bus name) or a window (or null) that takes the focus, "disable" disables it.
// Usage: node gnome-extension-host.mjs EXTENSION.js FRONT-WINDOW-JSON
import {readFileSync} from 'node:fs';
import {register} from 'node:module';
import {createInterface} from 'node:readline';
import {pathToFileURL} from 'node:url';
import vm from 'node:vm';

const [extension, front] = process.argv.slice(2);

// What gi:// and resource:// name comes from this file itself, which exports what they give.
const self = import.meta.url;
register('data:text/javascript,' + encodeURIComponent(`
    export async function resolve(specifier, context, next) {
        if (specifier.startsWith('gi://') || specifier.startsWith('resource://'))
            return {url: ${JSON.stringify(self)} + '?stand-in', shortCircuit: true};
        return next(specifier, context);
    }`));

export class Extension {
    constructor(metadata) {
        this.metadata = metadata;
    }
}

// The extension's imports are a second instance of this module: what both see lies in globalThis.
const shared = globalThis.standIn ??= {watcher: null};
const stub = {
    BusType: {SESSION: 2},
    BusNameWatcherFlags: {NONE: 0},
    DBusCallFlags: {NO_AUTO_START: 1},
    bus_watch_name(type, name, flags, appeared, vanished) {
        shared.watcher = {name, appeared, vanished};
        return 7;
    },
    bus_unwatch_name(id) {
        if (id === 7)
            shared.watcher = null;
    },
    Variant: class {
        constructor(signature, values) {
            this.signature = signature;
            this.values = values;
        }
    },
    DBus: {
        session: {
            call(service, path, iface, method, parameters) {
                process.stdout.write(JSON.stringify({service, path, iface, method,
                    signature: parameters.signature, args: parameters.values}) + '\n');
            },
        },
    },
};
export default stub;

function window(description) {
    if (description === null)
        return null;
    return {
        get_wm_class: () => description.resourceClass,
        get_pid: () => description.pid,
        get_title: () => description.caption,
    };
}

if (!import.meta.url.endsWith('?stand-in')) {
    const handlers = new Map();
    let next = 1;
    globalThis.global = {
        display: {
            focus_window: window(JSON.parse(front)),
            connect(signal, handler) {
                handlers.set(next, {signal, handler});
                return next++;
            },
            disconnect(id) {
                handlers.delete(id);
            },
        },
    };
    const source = readFileSync(extension, 'utf8');
    let running;
    if (/^import /m.test(source)) {
        const {default: Found} = await import(pathToFileURL(extension).href);
        running = new Found({uuid: 'orbo-gmouse@example.org'});
    } else {
        const context = {imports: {gi: {Gio: stub, GLib: stub}}, global: globalThis.global};
        running = vm.runInNewContext(source + '\n;init();', context, {filename: extension});
    }
    running.enable();
    process.stdout.on('error', () => process.exit(0));
    createInterface({input: process.stdin}).on('line', (line) => {
        const request = JSON.parse(line);
        const watcher = shared.watcher;
        if (request === 'appeared' && watcher)
            watcher.appeared(null, watcher.name, ':1.1');
        else if (request === 'vanished' && watcher)
            watcher.vanished(null, watcher.name);
        else if (request === 'disable')
            running.disable();
        else if (request !== 'appeared' && request !== 'vanished') {
            global.display.focus_window = window(request);
            for (const {signal, handler} of handlers.values())
                if (signal === 'notify::focus-window')
                    handler();
        }
    }).on('close', () => process.exit(0));
}
