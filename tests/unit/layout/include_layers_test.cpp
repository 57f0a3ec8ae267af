// Keeps the layer order the README's Layout lists: a file includes only its own folder and the
// folders listed below it, no two files include each other round in a circle, no two modules (a
// .cpp with its .h) use each other, every include is used, and only the platform layer talks to
// the machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "unit/layout/source_names.h"

namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The src/ folders of the README's Layout, top first.
std::vector<std::string> LayersTopDown(const std::string& readme) {
  std::vector<std::string> layers;
  const std::size_t start = readme.find("## Layout");
  if (start == std::string::npos) return layers;
  const std::size_t end = readme.find("\n## ", start + 1);
  std::istringstream section(readme.substr(start, end - start));
  const std::regex bullet(R"(^- `src/([a-z_]+)/`)");
  std::string line;
  std::smatch m;
  while (std::getline(section, line))
    if (std::regex_search(line, m, bullet)) layers.push_back(m[1]);
  return layers;
}

struct Include {
  fs::path file;
  std::string target;  // as written between the quotes or angle brackets
  bool system = false;
};

bool IsSource(const fs::path& p) {
  return p.extension() == ".h" || p.extension() == ".cpp";
}

std::vector<Include> IncludesUnder(const fs::path& folder) {
  std::vector<Include> found;
  if (!fs::exists(folder)) return found;
  const std::regex directive(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
    std::istringstream text(ReadWhole(entry.path()));
    std::string line;
    std::smatch m;
    while (std::getline(text, line))
      if (std::regex_search(line, m, directive)) found.push_back({entry.path(), m[2], m[1] == "<"});
  }
  return found;
}

std::string FirstComponent(const fs::path& relative) {
  return relative.empty() ? std::string() : relative.begin()->string();
}

// Includes in src/ and csv/src/ that point to a folder above the including file's own.
std::vector<std::string> UpwardIncludes(const fs::path& root,
                                        const std::vector<std::string>& layers) {
  std::map<std::string, int> height;  // 0 for the bottom layer
  for (std::size_t i = 0; i < layers.size(); ++i)
    height[layers[i]] = static_cast<int>(layers.size() - 1 - i);
  std::vector<std::string> wrong;
  auto check = [&](const Include& inc, int ownHeight, const std::string& who) {
    if (inc.system) return;
    const std::string target = FirstComponent(fs::path(inc.target));
    const auto it = height.find(target);
    if (it != height.end() && it->second > ownHeight)
      wrong.push_back(who + " includes " + inc.target);
  };
  for (const Include& inc : IncludesUnder(root / "src")) {
    const fs::path rel = fs::relative(inc.file, root / "src");
    if (std::distance(rel.begin(), rel.end()) < 2) continue;  // src/main.cpp stands above all
    const auto own = height.find(FirstComponent(rel));
    if (own == height.end()) {
      wrong.push_back("src/" + rel.string() + " is in a folder the Layout does not list");
      continue;
    }
    check(inc, own->second, "src/" + rel.string());
  }
  // The CSV tool builds on the model and the platform only.
  const int csvHeight = std::max(height.count("model") ? height["model"] : 0,
                                 height.count("platform") ? height["platform"] : 0);
  for (const Include& inc : IncludesUnder(root / "csv" / "src"))
    check(inc, csvHeight, fs::relative(inc.file, root).string());
  return wrong;
}

// The project file an include names: beside the including file, or under src/.
std::optional<fs::path> IncludedFile(const fs::path& root, const Include& inc) {
  if (inc.system) return std::nullopt;
  for (const fs::path& candidate : {inc.file.parent_path() / inc.target, root / "src" / inc.target})
    if (fs::exists(candidate)) return fs::weakly_canonical(candidate);
  return std::nullopt;
}

std::vector<Include> ProjectIncludes(const fs::path& root) {
  std::vector<Include> all = IncludesUnder(root / "src");
  const std::vector<Include> csv = IncludesUnder(root / "csv" / "src");
  all.insert(all.end(), csv.begin(), csv.end());
  return all;
}

using Graph = std::map<std::string, std::set<std::string>>;

// The circles of a graph: each is reported once, as the path round it.
std::vector<std::string> Circles(Graph edges) {
  std::vector<std::string> circles;
  std::map<std::string, int> state;  // 1 on the current path, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& node) {
    state[node] = 1;
    path.push_back(node);
    for (const std::string& next : edges[node]) {
      if (state[next] == 1) {
        std::string round;
        for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
          round += *it + " -> ";
        circles.push_back(round + next);
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    path.pop_back();
    state[node] = 2;
  };
  std::vector<std::string> nodes;
  for (const auto& [node, targets] : edges) nodes.push_back(node);
  for (const std::string& node : nodes)
    if (state[node] == 0) visit(node);
  return circles;
}

// Include circles among the project's own files.
std::vector<std::string> IncludeCycles(const fs::path& root) {
  const fs::path canonicalRoot = fs::weakly_canonical(root);
  Graph includes;
  for (const Include& inc : ProjectIncludes(root))
    if (const std::optional<fs::path> target = IncludedFile(root, inc))
      includes[fs::relative(fs::weakly_canonical(inc.file), canonicalRoot).string()].insert(
          fs::relative(*target, canonicalRoot).string());
  return Circles(includes);
}

// A module is a .cpp with its .h: the path without the extension.
std::string ModuleOf(const fs::path& root, const fs::path& file) {
  return fs::relative(file, root).replace_extension().string();
}

// Circles between modules: a module uses another when one of its two files includes the other's
// header.
std::vector<std::string> ModuleCircles(const fs::path& root) {
  const fs::path canonicalRoot = fs::weakly_canonical(root);
  Graph uses;
  for (const Include& inc : ProjectIncludes(root)) {
    const std::optional<fs::path> target = IncludedFile(root, inc);
    if (!target) continue;
    const std::string from = ModuleOf(canonicalRoot, fs::weakly_canonical(inc.file));
    const std::string to = ModuleOf(canonicalRoot, *target);
    if (from != to) uses[from].insert(to);
  }
  return Circles(uses);
}

// Includes of a project header that the including file uses none of the names of. A file's own
// header is never reported: it declares what the file defines.
std::vector<std::string> UnusedIncludes(const fs::path& root) {
  const fs::path canonicalRoot = fs::weakly_canonical(root);
  std::map<fs::path, std::set<std::string>> declared;
  std::map<fs::path, std::set<std::string>> used;
  std::vector<std::string> unused;
  for (const Include& inc : ProjectIncludes(root)) {
    const std::optional<fs::path> target = IncludedFile(root, inc);
    if (!target) continue;
    const fs::path file = fs::weakly_canonical(inc.file);
    if (ModuleOf(canonicalRoot, file) == ModuleOf(canonicalRoot, *target)) continue;
    if (!declared.count(*target)) declared[*target] = layout::DeclaredNames(ReadWhole(*target));
    if (!used.count(file)) used[file] = layout::UsedNames(ReadWhole(file));
    const std::set<std::string>& names = declared[*target];
    const std::set<std::string>& uses = used[file];
    const bool any = std::any_of(names.begin(), names.end(),
                                 [&](const std::string& n) { return uses.count(n) > 0; });
    if (!any)
      unused.push_back(fs::relative(file, canonicalRoot).string() + " includes " + inc.target);
  }
  return unused;
}

// System headers of the machine (POSIX, curses) included outside src/platform/.
std::vector<std::string> MachineHeadersOutsidePlatform(const fs::path& root) {
  const std::regex machine(
      R"(^(unistd|fcntl|termios|poll|signal|dirent|spawn|pwd|grp|dlfcn|pthread|curses|ncurses|ncursesw/.*|term|sys/.*)\.h$)");
  std::vector<std::string> wrong;
  for (const fs::path& base : {root / "src", root / "csv" / "src"}) {
    for (const Include& inc : IncludesUnder(base)) {
      const fs::path rel = fs::relative(inc.file, root);
      if (FirstComponent(fs::relative(inc.file, root / "src")) == "platform") continue;
      if (inc.system && std::regex_match(inc.target, machine))
        wrong.push_back(rel.string() + " includes <" + inc.target + ">");
    }
  }
  return wrong;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

TEST(IncludeLayers, ReadmeListsEveryFolderOfSrc) {
  const fs::path root = ALBUMIST_SOURCE_DIR;
  const std::vector<std::string> layers = LayersTopDown(ReadWhole(root / "README.md"));
  ASSERT_GE(layers.size(), 5u) << "the README's Layout lists too few src/ folders";
  EXPECT_EQ(layers.front(), "core");
  EXPECT_EQ(layers.back(), "platform");
  for (const auto& entry : fs::directory_iterator(root / "src")) {
    if (!entry.is_directory()) continue;
    EXPECT_NE(std::find(layers.begin(), layers.end(), entry.path().filename().string()),
              layers.end())
        << entry.path().filename() << " is missing from the README's Layout";
  }
}

TEST(IncludeLayers, TheSourcesKeepTheOrder) {
  const fs::path root = ALBUMIST_SOURCE_DIR;
  const std::vector<std::string> layers = LayersTopDown(ReadWhole(root / "README.md"));
  EXPECT_EQ(Joined(UpwardIncludes(root, layers)), "");
  EXPECT_EQ(Joined(IncludeCycles(root)), "");
  EXPECT_EQ(Joined(MachineHeadersOutsidePlatform(root)), "");
}

TEST(IncludeLayers, NoModulesUseEachOtherAndEveryIncludeIsUsed) {
  const fs::path root = ALBUMIST_SOURCE_DIR;
  EXPECT_EQ(Joined(ModuleCircles(root)), "");
  EXPECT_EQ(Joined(UnusedIncludes(root)), "");
}

// The checks themselves, on a small tree that breaks each rule once.
TEST(IncludeLayers, EachRuleCatchesItsFault) {
  const fs::path root =
      fs::temp_directory_path() /
      ("albumist-layers-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(root);
  auto write = [&](const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  };
  write("README.md",
        "# X\n## Layout\n\n- `src/top/` a\n- `src/low/` b\n\n## Other\n- `src/gone/`\n");
  write("src/low/a.h", "#include \"top/b.h\"\n");  // up, and round
  write("src/top/b.h", "#include \"low/a.h\"\n");
  write("src/top/c.cpp", "#include \"low/a.h\"\n#include <unistd.h>\n");
  write("src/low/d.cpp", "#include <vector>\n#include <sys/stat.h>\n");
  write("src/platform_like/e.cpp", "#include \"low/a.h\"\n");
  write("csv/src/f.cpp", "#include \"top/b.h\"\n");
  const std::vector<std::string> layers = LayersTopDown(ReadWhole(root / "README.md"));
  EXPECT_EQ(layers, (std::vector<std::string>{"top", "low"}));
  std::vector<std::string> up = UpwardIncludes(root, layers);
  std::sort(up.begin(), up.end());
  EXPECT_EQ(Joined(up),
            "csv/src/f.cpp includes top/b.h\n"
            "src/low/a.h includes top/b.h\n"
            "src/platform_like/e.cpp is in a folder the Layout does not list\n");
  EXPECT_EQ(IncludeCycles(root).size(), 1u);
  std::vector<std::string> machine = MachineHeadersOutsidePlatform(root);
  std::sort(machine.begin(), machine.end());
  EXPECT_EQ(Joined(machine),
            "src/low/d.cpp includes <sys/stat.h>\nsrc/top/c.cpp includes <unistd.h>\n");
  fs::remove_all(root);
}

// The module and include checks on the fixture tree beside this test: a circle of two modules
// through their .cpp files, which the include circle check cannot see, and includes whose names
// appear only in comments, literals, members or nowhere.
TEST(IncludeLayers, ModuleCirclesAndUnusedIncludesOfTheFixture) {
  const fs::path root = fs::path(ALBUMIST_SOURCE_DIR) / "tests" / "unit" / "layout" / "fixture";
  EXPECT_EQ(Joined(IncludeCycles(root)), "");
  EXPECT_EQ(Joined(ModuleCircles(root)), "src/low/ring_a -> src/low/ring_b -> src/low/ring_a\n");
  std::vector<std::string> unused = UnusedIncludes(root);
  std::sort(unused.begin(), unused.end());
  EXPECT_EQ(Joined(unused),
            "src/low/stale.cpp includes low/names.h\n"
            "src/low/stale_header.h includes low/names.h\n");
}

// What counts as a header's names: declarations outside bodies, the enumerators of a plain enum,
// macros; never members, parameters or locals.
TEST(IncludeLayers, AHeadersNamesAreItsDeclarations) {
  const fs::path names = fs::path(ALBUMIST_SOURCE_DIR) / "tests" / "unit" / "layout" / "fixture" /
                         "src" / "low" / "names.h";
  EXPECT_EQ(layout::DeclaredNames(ReadWhole(names)),
            (std::set<std::string>{"Box", "Doubled", "FIXTURE_MACRO", "Holder", "Length", "Outcome",
                                   "Plain", "Shade", "Spelled", "kFirstPlain", "kLimit", "kMark",
                                   "kSecondPlain"}));
  EXPECT_EQ(
      layout::UsedNames("// Box\nint a = b('c', \"d\") + 1'000; /* e */ R\"(f)\";\n#define g h\n"),
      (std::set<std::string>{"a", "b", "int"}));
}

}  // namespace
