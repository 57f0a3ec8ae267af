#pragma once
// One run of a spool command: /bin/sh -c COMMAND in a process group of its own, reading a job from
// a pipe. Its standard output is discarded; the end of its standard error is kept. No call here
// waits longer than it is told to.
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace albumist {

class SpoolCommand {
 public:
  // How much of the command's standard error is kept: its last bytes.
  static constexpr std::size_t kErrorTailBytes = 4096;

  SpoolCommand() = default;
  ~SpoolCommand() { Stop(); }
  SpoolCommand(const SpoolCommand&) = delete;
  SpoolCommand& operator=(const SpoolCommand&) = delete;

  // Starts the command; false when it could not be started.
  bool Start(const std::string& command);
  bool Running() const { return child_ > 0; }

  // Writes what the command's input takes now (it never blocks): the count, 0 when the pipe is
  // full, -1 with errno set when the write failed (EPIPE: the command stopped reading).
  long Write(std::string_view bytes);
  // Waits up to waitMs until the input takes bytes again, keeping the error output read.
  void WaitForRoom(int waitMs);
  // Closes the command's input, so that it sees the end of the job.
  void CloseInput();

  // Waits up to waitMs for the command to end. True once it has ended and was collected; `ok` then
  // says whether it ended with exit status 0. Whatever else it started in its process group is
  // stopped when it failed.
  bool WaitForEnd(int waitMs, bool& ok);
  // Stops the command and everything in its process group (TERM, then KILL), closes the pipes and
  // collects it. Bounded: a process that will not go is left to be collected later.
  void Stop();

  // The last bytes the command wrote on its standard error.
  const std::string& ErrorTail() const { return errorTail_; }

 private:
  void ReadErrors();
  void KeepErrors(std::string_view bytes);
  bool Exited() const;
  void Collect();
  void CloseFds();

  pid_t child_ = -1;
  int input_ = -1;
  int errors_ = -1;
  std::string errorTail_;
};

}  // namespace albumist
