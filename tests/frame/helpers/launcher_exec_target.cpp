// Started by the launcher test in place of its child process: writes the file
// named by ZORP_EXEC_MARK, so that the test sees that it ran.

#include <cstdlib>
#include <fstream>

int main() {
  const char* mark = std::getenv("ZORP_EXEC_MARK");
  if (!mark) return 2;
  std::ofstream(mark) << "started";
  return 0;
}
