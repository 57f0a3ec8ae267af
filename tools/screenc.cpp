// albumist-screenc: compiles the help screen sources into the screen library.
//
//   albumist-screenc -o ALBUMIST.ALB [--require-help] SOURCE...
//
// --require-help fails unless every screen the Help menu shows is among the sources. The library
// is written to a temporary file beside the output and renamed over it, so a failed run never
// leaves a half-written library behind (and removes an old one, so that the build cannot go on
// with stale help).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "screen_source.h"
#include "ui/help_viewer.h"
#include "ui/screen_library.h"

namespace {

using namespace albumist;
using namespace albumist::screenc;

// Changes ASCII letters only. Names are compared in this form, so that case does not distinguish
// two screens.
std::string Capitals(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

// An empty file gives an empty string; only a file that cannot be opened is an error here.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError(path + ": cannot be read");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string BuildLibrary(const std::vector<ScreenSource>& screens) {
  if (screens.size() > static_cast<std::size_t>(kLibraryIndexRecords)) {
    throw SourceError("the library holds at most 100 screens");
  }
  // Header, index, the blank record that ends it, then the screens' cells.
  std::string header = "Albumist screen library 1.8";
  header.resize(kLibraryRecordSize, ' ');
  std::vector<LibraryRecord> index;
  std::string data;
  // Index entries hold positions in the finished file, so the start of the cells is needed first.
  // The 2 stands for the header and the blank record: with three screens the cells start after
  // five records.
  std::size_t dataStart = (screens.size() + 2) * kLibraryRecordSize;
  for (const ScreenSource& s : screens) {
    int width = s.right - s.left + 1;
    std::optional<std::vector<Cell>> encoded = EncodeScreenCells(s.cells, width);
    if (!encoded) {
      throw SourceError(s.name + ": a lone character 26 in attribute 0 cannot be stored");
    }
    if (encoded->size() > s.cells.size()) {
      throw SourceError(s.name + ": the encoded cells are longer than the rectangle");
    }
    LibraryIndexEntry e;
    e.name = s.name;
    e.description = s.description;
    // Positions count from 1, hence the + 1; data.size() is what the earlier screens already take
    // up.
    e.position = static_cast<std::int32_t>(dataStart + data.size() + 1);
    e.top = s.top, e.left = s.left, e.bottom = s.bottom, e.right = s.right;
    // Holds the encoded length in bytes, two for each cell: 500 cells give 1000.
    e.reserved = static_cast<std::uint16_t>(encoded->size() * 2);
    index.push_back(PackIndexEntry(e));
    for (Cell c : *encoded) {
      // Low byte first, whatever the byte order of the machine running the tool.
      data.push_back(static_cast<char>(c & 0xFF));
      data.push_back(static_cast<char>(c >> 8));
    }
  }
  std::string out = header;
  // The order and sizes appended here must match dataStart, or every stored position would be off.
  for (const LibraryRecord& r : index) out.append(r.begin(), r.end());
  out.append(kLibraryRecordSize, ' ');
  out += data;
  return out;
}

int Run(int argc, char** argv) {
  std::string output;
  bool requireHelp = false;
  std::vector<std::string> sources;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // A "-o" with nothing after it fails this test and falls through to the usage message.
    if (a == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else if (a == "--require-help") {
      requireHelp = true;
    } else if (!a.empty() && a[0] == '-') {
      std::cerr << "usage: albumist-screenc -o LIBRARY [--require-help] SOURCE...\n";
      return 2;
    } else {
      sources.push_back(a);
    }
  }
  if (output.empty()) {
    std::cerr << "usage: albumist-screenc -o LIBRARY [--require-help] SOURCE...\n";
    return 2;
  }
  std::error_code ec;
  // Done before any source is read, so every later failure leaves no old library. The error code
  // is ignored, as there may be no file to remove.
  std::filesystem::remove(output, ec);

  std::vector<ScreenSource> screens;
  std::set<std::string> names;
  try {
    for (const std::string& path : sources) {
      screens.push_back(ParseScreenSource(ReadAll(path), path));
      // insert reports false in second when the name is already in the set.
      if (!names.insert(Capitals(screens.back().name)).second) {
        throw SourceError(path + ": a second screen named " + screens.back().name);
      }
    }
    if (requireHelp) {
      // Only missing screens are errors; sources beyond the required ones are accepted.
      for (std::string_view name : HelpScreenNames()) {
        if (!names.count(Capitals(std::string(name)))) {
          throw SourceError("no source for the help screen " + std::string(name));
        }
      }
    }
    // The whole library is built in memory first, so an error in a source or a screen comes before
    // the temporary file is opened.
    std::string library = BuildLibrary(screens);
    std::string temporary = output + ".tmp";
    {
      // The enclosing block closes the stream before the rename, which Windows would refuse for an
      // open file.
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out.write(library.data(), static_cast<std::streamsize>(library.size()));
      if (!out.flush()) throw SourceError(temporary + ": cannot be written");
    }
    std::filesystem::rename(temporary, output);
  } catch (const std::exception& e) {
    std::cerr << "albumist-screenc: " << e.what() << "\n";
    // Passing ec keeps the cleanup from throwing when the temporary file was never created.
    std::filesystem::remove(output + ".tmp", ec);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return Run(argc, argv);
}
