#include "reports/print_job.h"

#include <string>
#include <vector>

#include "files/error_recovery.h"

namespace albumist {
namespace {

// While the port takes nothing, each round gives it this long to take bytes, then waits this long
// for a key: a terminal tells a lone Esc from the start of a longer key sequence only by the
// silence it has waited through, so keys are waited for, not merely looked at.
constexpr int kPortSliceMs = 30;
constexpr int kKeySliceMs = 20;
// A report is handed over in pieces no larger than this.
constexpr std::size_t kPieceBytes = 64 * 1024;

// The job on the port, given up however the report ends unless it went through.
class Job {
 public:
  Job(PrinterPorts& ports, int port) : ports_(ports), port_(port) { ports_.StartJob(port_); }
  ~Job() {
    if (!done_) ports_.CancelJob(port_);
  }
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;
  void Done() { done_ = true; }

 private:
  PrinterPorts& ports_;
  int port_;
  bool done_ = false;
};

// Watches the keyboard and the time the output has stood still.
class StallWatch {
 public:
  StallWatch(Program& p, int port)
      : p_(p),
        port_(port),
        limitTicks_(LimitTicks(p.platform.Printers().StallLimitSeconds())),
        lastMove_(p.platform.Ticks()),
        lastLook_(lastMove_) {}

  // The port took bytes: the limit starts again. When it took only part of what it was offered
  // it is slow, and keys are looked at once a tick.
  void Moved(bool tookAll) {
    const long now = p_.platform.Ticks();
    lastMove_ = now;
    if (!tookAll && now != lastLook_) ReadKeys(0);
  }

  // The port took nothing in its slice: keys, and past the limit the timeout error; its "C"
  // gives the same job another full limit.
  void StoodStill() {
    ReadKeys(kKeySliceMs);
    if (p_.platform.Ticks() - lastMove_ < limitTicks_) return;
    RecoverFromError(p_, err::kDeviceTimeout, OnFailure::kAbandon, PortName(port_));
    lastMove_ = p_.platform.Ticks();
  }

  void Restart() { lastMove_ = p_.platform.Ticks(); }

  // Keys read while the report went out go back to the program in the order typed.
  void GiveBackKeys() {
    StuffKeys(p_.screen, kept_);
    kept_.clear();
  }

 private:
  static long LimitTicks(int seconds) {
    const long ticks = static_cast<long>(seconds) * 182 / 10;  // 18.2 ticks a second
    return ticks > 0 ? ticks : 1;
  }

  // Waits up to waitMs for the first key, then takes every key already there.
  void ReadKeys(int waitMs) {
    lastLook_ = p_.platform.Ticks();
    while (auto key = PollKey(p_.screen, waitMs)) {
      if (key->Is(chr::kEsc)) throw ReportCancelled{};
      kept_.push_back(*key);
      waitMs = 0;
    }
  }

  Program& p_;
  int port_;
  long limitTicks_;
  long lastMove_;
  long lastLook_;
  std::vector<Key> kept_;
};

void RunJob(Program& p, int port, std::string_view report, StallWatch& watch) {
  PrinterPorts& ports = p.platform.Printers();
  Job job(ports, port);
  watch.Restart();
  std::size_t sent = 0;
  while (sent < report.size()) {
    const std::string_view piece = report.substr(sent, kPieceBytes);
    const std::size_t n = ports.Send(port, piece, kPortSliceMs);
    sent += n;
    if (n > 0)
      watch.Moved(n == piece.size());
    else
      watch.StoodStill();
  }
  watch.Restart();
  while (!ports.FinishJob(port, kPortSliceMs)) watch.StoodStill();
  job.Done();
}

}  // namespace

std::string PortName(int port) {
  return "LPT" + std::to_string(port);
}

void SendToPrinter(Program& p, int port, std::string_view report) {
  StallWatch watch(p, port);
  for (;;) {
    try {
      RunJob(p, port, report, watch);
      break;
    } catch (const DosError& e) {
      // The failed job is over; "C" starts the whole report again on a fresh one.
      RecoverFromError(p, e.number(), OnFailure::kAbandon, PortName(port));
    }
  }
  watch.GiveBackKeys();
}

}  // namespace albumist
