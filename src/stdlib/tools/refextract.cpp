// Build-time tool: copies modules of the reference library (Debian's
// libpython3.11-stdlib) into .krv files for the embedded library.
//
//   refextract LIBDIR OUTDIR MANIFEST
//
// MANIFEST lines are "module  path-under-LIBDIR  [absolute]"; '#' starts a
// comment. Each module's text is copied unchanged to OUTDIR/<module>.krv,
// except that in files marked "absolute" the package-relative imports of
// sibling modules become absolute imports of the same modules, because an
// embedded module has no package folder to be relative to:
//   from .x import a, b      ->  from pkg.x import a, b
//   from . import x, y       ->  import pkg.x as x, pkg.y as y
// A few lines that rely on CPython's __import__ returning the top package of
// a dotted name (this dialect's returns the named module itself) are mended
// too (kMends); a mend whose line is missing stops the build, so a changed
// library text is noticed. An output is rewritten only when its text changes.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "refextract: cannot read %s (is libpython3.11-stdlib installed? see scripts/setup)\n",
                 path.c_str());
    std::exit(1);
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// The package of a module: a package's own file (__init__.py) is its own
// package, any other module's is the name up to its last dot.
std::string PackageOf(const std::string& module, const std::string& path) {
  if (path.size() >= 12 && path.compare(path.size() - 12, 12, "/__init__.py") == 0) return module;
  size_t dot = module.rfind('.');
  return dot == std::string::npos ? "" : module.substr(0, dot);
}

std::string RewriteLine(const std::string& line, const std::string& pkg) {
  size_t ind = line.find_first_not_of(" \t");
  if (ind == std::string::npos || line.compare(ind, 6, "from .") != 0) return line;
  std::string indent = line.substr(0, ind), rest = line.substr(ind + 6);
  if (rest.compare(0, 8, " import ") != 0) return indent + "from " + pkg + "." + rest;
  // "from . import a, b": names separated by commas, nothing after them.
  std::string names = rest.substr(8), out = indent + "import ";
  std::stringstream ss(names);
  std::string name;
  bool first = true;
  while (std::getline(ss, name, ',')) {
    name = Trim(name);
    out += (first ? "" : ", ") + pkg + "." + name + " as " + name;
    first = false;
  }
  return out;
}

std::string Rewrite(const std::string& text, const std::string& pkg) {
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    size_t end = nl == std::string::npos ? text.size() : nl;
    out += RewriteLine(text.substr(pos, end - pos), pkg);
    if (nl != std::string::npos) out += '\n';
    pos = end + 1;
  }
  return out;
}

struct Mend {
  const char* module;
  const char* line;         // the whole line, indentation included
  const char* replacement;  // one or more whole lines
};

// loadTestsFromName("pkg.mod") imports the longest importable prefix and
// then walks the remaining names from the top package.
constexpr Mend kMends[] = {
    {"unittest.loader", "                    module = __import__(module_name)\n",
     "                    __import__(module_name)\n"
     "                    module = __import__(parts_copy[0])\n"},
};

bool ApplyMends(const std::string& module, std::string& text) {
  for (const Mend& m : kMends) {
    if (module != m.module) continue;
    size_t at = text.find(m.line);
    if (at == std::string::npos) {
      std::fprintf(stderr, "refextract: %s no longer has the line to mend: %s", m.module, m.line);
      return false;
    }
    text.replace(at, std::string(m.line).size(), m.replacement);
  }
  return true;
}

bool WriteIfChanged(const std::string& path, const std::string& text) {
  {
    std::ifstream old(path, std::ios::binary);
    if (old && std::string(std::istreambuf_iterator<char>(old), std::istreambuf_iterator<char>()) == text) return true;
  }
  std::ofstream o(path, std::ios::binary);
  o << text;
  return static_cast<bool>(o);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: refextract LIBDIR OUTDIR MANIFEST\n");
    return 2;
  }
  std::string libdir = argv[1], outdir = argv[2];
  std::istringstream manifest(ReadFile(argv[3]));
  std::string line;
  while (std::getline(manifest, line)) {
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    std::istringstream fields(line);
    std::string module, path, mode;
    fields >> module >> path >> mode;
    std::string text = ReadFile(libdir + "/" + path);
    if (mode == "absolute") text = Rewrite(text, PackageOf(module, path));
    if (!ApplyMends(module, text)) return 1;
    if (!WriteIfChanged(outdir + "/" + module + ".krv", text)) {
      std::fprintf(stderr, "refextract: cannot write %s\n", module.c_str());
      return 1;
    }
  }
  return 0;
}
