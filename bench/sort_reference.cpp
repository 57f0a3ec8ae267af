// The reference for the whole sort job on a terminal: a fresh process that reads a worksheet
// file's lines into memory, with every buffer the work needs made beforehand, says "Ready" and
// waits for a byte, as the program waits at its Sort menu. Then it does what any sort of those
// lines must: draws out the catalogue numbers (folded into byte order), std::sort on them, the
// lines moved into that order; and prints the CPU time of that work alone. bench/pty_sort_job.py
// runs it beside the program.
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr std::size_t kRecord = 128;
constexpr std::size_t kHead = 2 * kRecord;  // the file's two head records

struct Entry {
  std::array<std::uint8_t, 16> text;
  int index;
};

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::ifstream file(argv[1], std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.size() < kHead) return 1;
  const std::size_t lines = (bytes.size() - kHead) / kRecord;
  std::uint8_t* records = reinterpret_cast<std::uint8_t*>(bytes.data() + kHead);
  std::vector<Entry> entries(lines);
  std::vector<std::uint8_t> before(lines * kRecord, 1);

  termios saved{};
  tcgetattr(0, &saved);
  termios raw = saved;
  cfmakeraw(&raw);
  tcsetattr(0, TCSANOW, &raw);
  std::fputs("Ready", stdout);
  std::fflush(stdout);
  char key = 0;
  if (read(0, &key, 1) != 1) return 1;

  const double start = CpuSeconds();
  for (std::size_t i = 0; i < lines; ++i) {
    const std::uint8_t* b = records + i * kRecord;
    Entry& e = entries[i];
    e.index = static_cast<int>(i);
    e.text = {};
    for (std::size_t k = 0; k < 8; ++k) {
      std::uint8_t c = b[k];
      if (c >= 'a' && c <= 'z') c = static_cast<std::uint8_t>(c - 32);
      e.text[k] = static_cast<std::uint8_t>(c ^ 0x80);
    }
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.text < b.text; });
  std::memcpy(before.data(), records, lines * kRecord);
  for (std::size_t i = 0; i < lines; ++i)
    std::memcpy(records + i * kRecord,
                before.data() + static_cast<std::size_t>(entries[i].index) * kRecord, kRecord);
  const double spent = CpuSeconds() - start;

  tcsetattr(0, TCSANOW, &saved);
  std::printf("\r\nDone %.0f ns, first line %.8s\r\n", spent * 1e9,
              reinterpret_cast<const char*>(records));
  std::fflush(stdout);
  read(0, &key, 1);  // until the terminal goes
  return 0;
}
