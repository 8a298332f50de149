#pragma once
// The program's start and end: one instance per user and desktop, the windows in their order,
// the message loop, and the windows' end.

namespace quillon {

// The name of the single-instance lock.
inline constexpr const char* InstanceLockName = "Zentri V2.0";

// Runs the program; returns its exit status.
int runProgram(int argc, char** argv);

} // namespace quillon
