// Tells ORBO_GMouse which window is in front each time another one comes to the front, and once
// at the start. ORBO_GMouse loads this script through KWin's scripting interface while it runs and
// unloads it when it ends; it works alike on Plasma 5 (clients) and 6 (windows).
"use strict";

const service = "org.example.ORBO_GMouse";
const path = "/org/example/ORBO_GMouse/FocusedWindow";
const iface = "org.example.ORBO_GMouse.FocusedWindow";

function text(value) {
    if (value === undefined || value === null)
        return "";
    return typeof value === "string" ? value : String(value);
}

function tell(window) {
    if (!window) {
        callDBus(service, path, iface, "Activated", "", 0, "");
        return;
    }
    const pid = Number(window.pid);
    callDBus(service, path, iface, "Activated", text(window.resourceClass),
             Number.isInteger(pid) && pid > 0 ? pid : 0, text(window.caption));
}

if (workspace.windowActivated !== undefined) {
    workspace.windowActivated.connect(tell);
    tell(workspace.activeWindow);
} else {
    workspace.clientActivated.connect(tell);
    tell(workspace.activeClient);
}
