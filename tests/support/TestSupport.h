#pragma once
#include <QString>
#include <functional>

namespace lantest {

// Folder of fixture files for a test folder: tests/<sub>/fixtures.
QString fixturePath(const QString &sub, const QString &name);

// Runs the event loop until pred() holds or timeoutMs passes.
bool waitFor(const std::function<bool()> &pred, int timeoutMs = 5000);

} // namespace lantest
