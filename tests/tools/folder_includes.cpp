// Checks the include graph between source folders: the folders of engine/ and
// game/ (one node per folder under them, as engine/render or game/ui; a
// subfolder such as engine/render/gl belongs to its folder) form no cycle, and
// nothing in engine/ includes anything of game/.
//
//   folder_includes ROOT [--known A,B,...]...
// prints every cycle and every engine-to-game include with the file and line,
// and exits 1 if there is any. A cycle among folders that are all of one
// --known set is listed as known and passes: the game's managers (level,
// player, UI, shop) call each other.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The path a line `#include "engine/..."` or `#include "game/..."` names
// (spaces allowed around '#' and "include"); empty for any other line. By hand:
// std::regex took most of this program's compile time under the sanitizers.
std::string IncludedPath(std::string_view line) {
  size_t i = 0;
  auto skipSpaces = [&] {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  };
  skipSpaces();
  if (i == line.size() || line[i] != '#') return {};
  ++i;
  skipSpaces();
  if (line.substr(i, 7) != "include") return {};
  i += 7;
  skipSpaces();
  if (i == line.size() || line[i] != '"') return {};
  const size_t start = i + 1;
  const size_t end = line.find('"', start);
  if (end == std::string_view::npos) return {};
  const std::string_view path = line.substr(start, end - start);
  for (std::string_view top : {std::string_view("engine/"), std::string_view("game/")}) {
    if (path.size() > top.size() && path.starts_with(top)) return std::string(path);
  }
  return {};
}

// engine/render/gl/gl_renderer.h -> engine/render; game/game_bootstrap.h -> game
std::string FolderOf(const std::string& path) {
  const size_t first = path.find('/');
  if (first == std::string::npos) return path;
  const size_t second = path.find('/', first + 1);
  if (second == std::string::npos) return path.substr(0, first);
  return path.substr(0, second);
}

struct Edge {
  std::string where;  // file:line of the first include making it
  int count = 0;
};

using Graph = std::map<std::string, std::map<std::string, Edge>>;

// Strongly connected components of more than one folder (Tarjan).
std::vector<std::vector<std::string>> Cycles(const Graph& graph) {
  std::map<std::string, int> index;
  std::map<std::string, int> low;
  std::set<std::string> onStack;
  std::vector<std::string> stack;
  std::vector<std::vector<std::string>> found;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = next++;
    stack.push_back(v);
    onStack.insert(v);
    auto it = graph.find(v);
    if (it != graph.end()) {
      for (const auto& [w, edge] : it->second) {
        if (!index.count(w)) {
          visit(w);
          low[v] = std::min(low[v], low[w]);
        } else if (onStack.count(w)) {
          low[v] = std::min(low[v], index[w]);
        }
      }
    }
    if (low[v] != index[v]) return;
    std::vector<std::string> component;
    std::string w;
    do {
      w = stack.back();
      stack.pop_back();
      onStack.erase(w);
      component.push_back(w);
    } while (w != v);
    if (component.size() > 1) {
      std::sort(component.begin(), component.end());
      found.push_back(component);
    }
  };
  for (const auto& [v, edges] : graph) {
    if (!index.count(v)) visit(v);
  }
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::set<std::string>> known;
  for (int i = 2; i + 1 < argc && std::string(argv[i]) == "--known"; i += 2) {
    std::set<std::string> set;
    std::string list = argv[i + 1];
    for (size_t start = 0; start <= list.size();) {
      size_t comma = std::min(list.find(',', start), list.size());
      set.insert(list.substr(start, comma - start));
      start = comma + 1;
    }
    known.push_back(set);
  }
  if (argc < 2 || argc % 2 != 0) {
    std::cerr << "usage: folder_includes SOURCE_ROOT [--known A,B,...]...\n";
    return 2;
  }
  const fs::path root = argv[1];
  Graph graph;
  std::vector<std::string> engineToGame;
  int files = 0;
  for (const char* top : {"engine", "game"}) {
    if (!fs::is_directory(root / top)) {
      std::cerr << "folder_includes: " << (root / top).string() << " is not a folder\n";
      return 2;
    }
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      ++files;
      const std::string file = fs::relative(entry.path(), root).generic_string();
      const std::string from = FolderOf(file);
      graph[from];
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        const std::string target = IncludedPath(line);
        if (target.empty()) continue;
        const std::string where = file + ":" + std::to_string(number) + " includes " + target;
        if (file.rfind("engine/", 0) == 0 && target.rfind("game/", 0) == 0) engineToGame.push_back(where);
        const std::string to = FolderOf(target);
        if (to == from) continue;
        Edge& edge = graph[from][to];
        if (edge.count++ == 0) edge.where = where;
      }
    }
  }

  for (const std::string& where : engineToGame) std::cout << "engine includes the game: " << where << "\n";
  int faults = static_cast<int>(engineToGame.size());
  for (const auto& component : Cycles(graph)) {
    const bool isKnown = std::any_of(known.begin(), known.end(), [&](const std::set<std::string>& set) {
      return std::all_of(component.begin(), component.end(), [&](const std::string& f) { return set.count(f) > 0; });
    });
    if (!isKnown) ++faults;
    std::cout << (isKnown ? "known cycle among" : "cycle among");
    for (const std::string& folder : component) std::cout << " " << folder;
    std::cout << ":\n";
    const std::set<std::string> members(component.begin(), component.end());
    for (const std::string& from : component) {
      for (const auto& [to, edge] : graph[from]) {
        if (!members.count(to)) continue;
        std::cout << "  " << from << " -> " << to << ": " << edge.where;
        if (edge.count > 1) std::cout << " (+" << edge.count - 1 << " more)";
        std::cout << "\n";
      }
    }
  }
  std::cout << "folder_includes: " << graph.size() << " folders, " << files << " files: "
            << (faults == 0 ? "no new cycle" : "faults: " + std::to_string(faults)) << "\n";
  return faults == 0 ? 0 : 1;
}
