#pragma once
// Looking for running programs by name without a shell or a child process.
#include <string>

namespace lanos {

// True when a process whose program name equals `name`, ignoring letter
// case, is running. A process's names are the file name of its executable,
// the file name of its first argument and, for names shorter than 15 bytes,
// the kernel's short command name. procRoot is the process folder ("/proc";
// tests point it at a fake tree).
bool isProcessRunning(const std::string &name, const std::string &procRoot = "/proc");

} // namespace lanos
