// Runs a KWin script under node with a stand-in of KWin's scripting globals: the workspace of
// Plasma 5 (clients, clientActivated, class names as byte arrays) or of Plasma 6 (windows,
// windowActivated), and callDBus, whose calls it prints as JSON lines. Each JSON line on standard
// input is a window (or null) that comes to the front.
// Usage: node kwin-script-host.js SCRIPT 5|6 FRONT-WINDOW-JSON
"use strict";
const fs = require("fs");
const readline = require("readline");
const vm = require("vm");

const [script, plasma, front] = process.argv.slice(2);

function signal() {
    const slots = [];
    return {connect: (slot) => slots.push(slot), emit: (w) => slots.forEach((slot) => slot(w))};
}

// Plasma 5 gives resourceClass as a QByteArray, which scripts see as an object with toString.
function window(description) {
    if (description === null)
        return null;
    const w = Object.assign({}, description);
    if (plasma === "5") {
        const name = w.resourceClass;
        w.resourceClass = {toString: () => name};
    }
    return w;
}

const activated = signal();
const workspace = plasma === "6"
    ? {windowActivated: activated, activeWindow: window(JSON.parse(front))}
    : {clientActivated: activated, activeClient: window(JSON.parse(front))};

function callDBus(service, path, iface, method, ...args) {
    process.stdout.write(JSON.stringify({service, path, iface, method, args}) + "\n");
}

// It ends with the stand-in that started it.
process.stdout.on("error", () => process.exit(0));

vm.runInNewContext(fs.readFileSync(script, "utf8"), {workspace, callDBus}, {filename: script});

readline.createInterface({input: process.stdin}).on("line", (line) => {
    const w = window(JSON.parse(line));
    if (plasma === "6")
        workspace.activeWindow = w;
    else
        workspace.activeClient = w;
    activated.emit(w);
}).on("close", () => process.exit(0));
