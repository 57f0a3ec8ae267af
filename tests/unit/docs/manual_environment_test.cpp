// Every environment variable the program or albumist-csv reads is in one of the man pages: the
// sources are searched for getenv calls, and each name they read must appear in the ENVIRONMENT
// section of albumist(1) or albumist-csv(1).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = ALBUMIST_SOURCE_DIR;

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Names a getenv call builds rather than spells out, by the file that builds them. A new call of
// that kind fails the test until its names are listed here.
const std::map<std::string, std::vector<std::string>> kBuiltNames = {
    {"src/platform/posix/posix_printer_ports.cpp",
     {"ALBUMIST_LPT1", "ALBUMIST_LPT2", "ALBUMIST_LPT3"}},
};

struct Read {
  std::set<std::string> names;
  std::vector<std::string> unexplained;  // calls of a built name in a file not listed above
};

Read NamesTheSourcesRead() {
  Read read;
  const std::regex call(R"(getenv\s*\(\s*([^)]*)\))");
  const std::regex literal(R"re(^"([A-Za-z_][A-Za-z0-9_]*)"$)re");
  for (const char* top : {"src", "csv/src"}) {
    for (const auto& entry : fs::recursive_directory_iterator(kSource / top)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      const std::string file = fs::relative(entry.path(), kSource).generic_string();
      const std::string text = ReadWhole(entry.path());
      for (auto it = std::sregex_iterator(text.begin(), text.end(), call);
           it != std::sregex_iterator(); ++it) {
        const std::string argument = (*it)[1];
        std::smatch name;
        if (std::regex_match(argument, name, literal)) {
          read.names.insert(name[1]);
        } else if (auto built = kBuiltNames.find(file); built != kBuiltNames.end()) {
          read.names.insert(built->second.begin(), built->second.end());
        } else {
          read.unexplained.push_back(file + ": getenv(" + argument + ")");
        }
      }
    }
  }
  return read;
}

// The ENVIRONMENT section of a man page, up to the next section.
std::string EnvironmentSection(const fs::path& page) {
  const std::string text = ReadWhole(page);
  const std::size_t start = text.find("\n.SH ENVIRONMENT");
  if (start == std::string::npos) return {};
  const std::size_t end = text.find("\n.SH ", start + 1);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(ManualEnvironment, NamesEveryVariableTheProgramsRead) {
  const Read read = NamesTheSourcesRead();
  EXPECT_TRUE(read.unexplained.empty()) << read.unexplained.front();
  // The search itself works: the variables known to be read are found.
  for (const char* known : {"ALBUMIST_HOME", "ALBUMIST_LPT2", "ALBUMIST_PRINT_TIMEOUT", "TERM"})
    EXPECT_TRUE(read.names.count(known)) << known;

  const std::string manuals = EnvironmentSection(kSource / "doc/albumist.1") +
                              EnvironmentSection(kSource / "csv/albumist-csv.1");
  ASSERT_FALSE(manuals.empty());
  for (const std::string& name : read.names) {
    // Man pages write "_" as it is and may set the name in bold: .B NAME or \fBNAME\fR.
    const std::regex named("(^|[^A-Z0-9_])" + name + "($|[^A-Z0-9_])");
    EXPECT_TRUE(std::regex_search(manuals, named))
        << name << " is read by the program but missing from the man pages' ENVIRONMENT";
  }
}

}  // namespace
