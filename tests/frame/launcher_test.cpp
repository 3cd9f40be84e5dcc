/*
 * Checks how one program hands over to the next. startProgram and endProgram do not return: they
 * throw a ProgramEnd with the next program's name and an exit status, or a Failure if the program
 * is missing. The sibling cases look for real executables beside the test binary and start one in
 * a child process.
 */
#include "frame/launcher.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "frame/errors.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

TEST(Launcher, StartProgramEndsTheRun) {
  test::RecordingLauncher launcher;
  try {
    startProgram(launcher, "ZORPSORT");
    FAIL() << "startProgram returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.next, "ZORPSORT");
    EXPECT_EQ(end.status, 0);
  }
}

TEST(Launcher, MissingProgramIsFileNotFound) {
  test::RecordingLauncher launcher;
  // With the name taken out of the recorder's programs, startProgram must fail instead of ending
  // the run.
  launcher.programs.erase("ZORP");
  try {
    startProgram(launcher, "ZORP");
    FAIL() << "startProgram returned";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), err::kFileNotFound);
  }
}

TEST(Launcher, EndProgramReturnsToTheSystem) {
  try {
    endProgram(3);
    FAIL() << "endProgram returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.next, "");
    EXPECT_EQ(end.status, 3);
  }
}

TEST(SiblingLauncher, ProgramsBesideThisExecutable) {
  auto launcher = makeSiblingLauncher();
  // The running test binary is the one file sure to lie in its own folder.
  std::string self = std::filesystem::read_symlink("/proc/self/exe").filename().string();
  EXPECT_TRUE(launcher->available(self));
  EXPECT_FALSE(launcher->available("ZORPNONE"));
  // The path is refused for its form, as only plain names are accepted.
  EXPECT_FALSE(launcher->available("../" + self));
  EXPECT_FALSE(launcher->available(""));
  EXPECT_FALSE(launcher->available("."));
}

// Runs in a forked child because a successful exec replaces the calling process, which would
// otherwise be the test itself. Returns the exit status, or -1 if a signal ended the child. The
// child leaves by _exit, so it does not run the parent's exit handlers.
int runChild(const std::string& program, const std::string& mark) {
  pid_t child = ::fork();
  if (child == 0) {
    ::setenv("ZORP_EXEC_MARK", mark.c_str(), 1);
    execSibling(program);
    ::_exit(42);  // execSibling returned: the program could not be started
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SiblingLauncher, ExecReplacesTheProcess) {
  test::TempDriveRoot temp;
  std::string mark = (temp.root() / "mark").string();
  EXPECT_EQ(runChild("ZORPNONE", mark), 42);
  EXPECT_FALSE(std::filesystem::exists(mark));
  // The target returns 0 only if it found the variable, so the mark's path reached it through the
  // environment.
  EXPECT_EQ(runChild("launcher_exec_target", mark), 0);
  EXPECT_TRUE(std::filesystem::exists(mark));
}

}  // namespace
}  // namespace zorp
