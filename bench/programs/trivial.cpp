// A trivial C++ program that links the standard C++ library: the baseline of a
// program's start. Started by a hand-off in place of a program, it ends at once.

#include <chrono>

int main() { return std::chrono::steady_clock::now().time_since_epoch().count() == 0 ? 1 : 0; }
