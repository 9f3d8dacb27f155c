#pragma once
// Helpers of the Qt tests: a private copy of the runnable tree, deadline-based waits, and tools
// run on the test's X display.

#include "tests/common/RunTreeCopy.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>

namespace orbo::test {

// Polls `done` while the event loop runs, until it holds or `milliseconds` have passed.
bool waitUntil(const std::function<bool()>& done, int milliseconds);

// The output of a tool, or empty when it could not be run.
QByteArray runTool(const QString& program, const QStringList& arguments);

// Moves the pointer of the test's X display to `to` (screen coordinates) and waits until it is
// there.
void movePointer(QPoint to);

// Where screenshots and other test artifacts go: build/<flavour>/artifacts.
std::filesystem::path artifactDir();

} // namespace orbo::test
