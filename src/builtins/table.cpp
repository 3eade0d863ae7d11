// The two builtin tables, filled once at start-up in a fixed order and only
// read afterwards. The positional table comes in two groups (the package
// start-up's and the extra registrar's); no name is in both groups, so no
// entry replaces another. Names whose bodies are not built yet are absent.
#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "builtins/builtins.h"
#include "builtins/classmachinery.h"
#include "builtins/codeexec.h"
#include "builtins/functions.h"

namespace builtins {

namespace {

// The class machinery builtins are written with keywords; their positional
// table entries pass none.
template <KwFn F>
Result<Value> positional(OutputSink& out, Args args) {
  return F(out, args, {});
}

struct FnEntry {
  std::string_view name;
  Fn fn;
};
struct KwEntry {
  std::string_view name;
  KwFn fn;
};

constexpr FnEntry kFirstGroup[] = {
    {"print", printFn},
    {"isinstance", isinstanceFn},
    {"__eg_split__", egSplitFn},
    {"__eg_reraise__", egReraiseFn},
    {"__abc_register__", abcRegisterFn},
    {"issubclass", issubclassFn},
    {"len", lenFn},
    {"open", openFn},
    {"memoryview", memoryviewFn},
    {"slice", sliceFn},
    {"method", positional<methodBuiltin>},
    {"range", rangeFn},
    {"list", listFn},
    {"tuple", tupleFn},
    {"__import__", importFn},
    {"__import_rel__", importRelFn},
    {"__importfrom__", importFromFn},
    {"set", setFn},
    {"dict.fromkeys", dictFromkeysFn},
    {"bytes.fromhex", bytesFromHexFn},
    {"bytearray.fromhex", bytearrayFromHexFn},
    {"bytes.maketrans", bytesMaketransFn},
    {"bytearray.maketrans", bytesMaketransFn},
    {"str.maketrans", strMaketransFn},
    {"object.__new__", positional<objectNew>},
    {"object.__init__", positional<objectInit>},
    {"types.GenericAlias", positional<genericAliasBuiltin>},
    {"float.fromhex", floatFromHexFn},
    {"frozenset", frozensetFn},
    {"sum", sumFn},
    {"abs", absFn},
    {"complex", complexFn},
    {"type", positional<typeBuiltin>},
    {"object", positional<objectBuiltin>},
    {"super", positional<superBuiltin>},
    {"str", strFn},
    {"bytearray", bytearrayFn},
    {"bytes", bytesFn},
    {"int", intFn},
    {"float", floatFn},
    {"bool", boolFn},
    {"min", minFn},
    {"max", maxFn},
    {"sorted", sortedFn},
    {"enumerate", enumerateFn},
    {"zip", zipFn},
    {"ord", ordFn},
    {"chr", chrFn},
};

constexpr FnEntry kExtraGroup[] = {
    {"map", mapFn},
    {"filter", filterFn},
    {"any", anyFn},
    {"all", allFn},
    {"reversed", reversedFn},
    {"dict", dictFn},
    {"round", roundFn},
    {"divmod", divmodFn},
    {"property", positional<propertyBuiltin>},
    {"staticmethod", positional<staticmethodBuiltin>},
    {"classmethod", positional<classmethodBuiltin>},
    {"compile", compileFn},
    {"eval", evalFn},
    {"exec", execFn},
    {"iter", iterFn},
    {"next", nextFn},
    {"repr", reprFn},
    {"ascii", asciiFn},
    {"input", inputFn},
    {"format", formatFn},
    {"__with_lookup__", withLookupFn},
    {"globals", globalsFn},
    {"locals", localsFn},
    {"dir", dirFn},
    {"id", idFn},
    {"vars", varsFn},
    {"callable", callableFn},
    {"getattr", getattrFn},
    {"hasattr", hasattrFn},
    {"setattr", setattrFn},
    {"delattr", delattrFn},
    {"hash", hashFn},
    {"pow", powFn},
    {"hex", hexFn},
    {"bin", binFn},
    {"oct", octFn},
};

constexpr KwEntry kKeywordTable[] = {
    {"open", openKw},
    {"int", intKw},
    {"property", propertyBuiltin},
    {"complex", complexKw},
    {"int.from_bytes", intFromBytesKw},
    {"zip", zipKw},
    {"__import__", importKw},
    {"print", printKw},
    {"dict", dictKw},
    {"min", minKw},
    {"max", maxKw},
    {"enumerate", enumerateKw},
    {"sorted", sortedKw},
};

const std::unordered_map<std::string_view, Fn>& positionalTable() {
  static const auto* t = [] {
    auto* m = new std::unordered_map<std::string_view, Fn>();
    for (const FnEntry& e : kFirstGroup) m->emplace(e.name, e.fn);
    for (const FnEntry& e : kExtraGroup) m->emplace(e.name, e.fn);
    return m;
  }();
  return *t;
}

const std::unordered_map<std::string_view, KwFn>& keywordTable() {
  static const auto* t = [] {
    auto* m = new std::unordered_map<std::string_view, KwFn>();
    for (const KwEntry& e : kKeywordTable) m->emplace(e.name, e.fn);
    return m;
  }();
  return *t;
}

// Find's answers: one function per name, each applying CallBuiltin's rule
// to its name's entries, generated over the list of every table key. The
// entries are looked up at the first call: hashing the name at every call
// cost more than most builtins' own work.
constexpr size_t kNameCount = std::size(kFirstGroup) + std::size(kExtraGroup) + std::size(kKeywordTable);

constexpr std::array<std::string_view, kNameCount> kAllNames = [] {
  std::array<std::string_view, kNameCount> a{};
  size_t i = 0;
  for (const FnEntry& e : kFirstGroup) a[i++] = e.name;
  for (const FnEntry& e : kExtraGroup) a[i++] = e.name;
  for (const KwEntry& e : kKeywordTable) a[i++] = e.name;
  return a;
}();

template <size_t I>
Result<Value> callByName(OutputSink& out, Args args, Kwargs kwargs) {
  static const KwFn kw = FindKwFn(kAllNames[I]);
  static const Fn fn = FindFn(kAllNames[I]);
  return CallEntries(out, kAllNames[I], kw, fn, args, kwargs);
}

template <size_t... I>
constexpr std::array<KwFn, kNameCount> makeCallers(std::index_sequence<I...>) {
  return {&callByName<I>...};
}

constexpr std::array<KwFn, kNameCount> kCallers = makeCallers(std::make_index_sequence<kNameCount>());

// The hooks go in with the tables: whatever first links this file's
// lookups also gets the core's view of builtin objects.
const bool kHooksInstalled = (InstallHooks(), true);

}  // namespace

Fn FindFn(std::string_view name) {
  auto it = positionalTable().find(name);
  return it == positionalTable().end() ? nullptr : it->second;
}

KwFn FindKwFn(std::string_view name) {
  auto it = keywordTable().find(name);
  return it == keywordTable().end() ? nullptr : it->second;
}

KwFn Find(std::string_view name) {
  static const auto* byName = [] {
    auto* m = new std::unordered_map<std::string_view, KwFn>();
    for (size_t i = 0; i < kNameCount; i++) m->emplace(kAllNames[i], kCallers[i]);
    return m;
  }();
  auto it = byName->find(name);
  return it == byName->end() ? nullptr : it->second;
}

std::vector<std::string_view> TableNames() {
  std::vector<std::string_view> names;
  for (std::string_view n : kAllNames)
    if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  return names;
}

bool IsBuiltinName(std::string_view name) {
  (void)kHooksInstalled;
  return FindFn(name) != nullptr;
}

}  // namespace builtins
