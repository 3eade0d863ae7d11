#include "modules/re/re_program.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>
#include <re2/re2.h>

#include <cstdio>

namespace builtins::re {

namespace {

// Backtracking budget of one PCRE2 search: enough for any sensible pattern
// on a large subject, small enough that a catastrophic one gives up within
// about a second.
constexpr uint32_t kPcreMatchLimit = 10'000'000;
constexpr uint32_t kPcreDepthLimit = 1'000'000;
constexpr uint32_t kPcreHeapLimitKiB = 256 * 1024;
// Patterns longer than this are refused before compiling.
constexpr size_t kMaxPatternBytes = 8 << 20;

// The match context with the limits and a JIT stack, one per thread (a
// search is on the calling thread from start to end).
pcre2_match_context* matchContext() {
  struct Ctx {
    pcre2_match_context* mc = nullptr;
    pcre2_jit_stack* stack = nullptr;
    Ctx() {
      mc = pcre2_match_context_create(nullptr);
      pcre2_set_match_limit(mc, kPcreMatchLimit);
      pcre2_set_depth_limit(mc, kPcreDepthLimit);
      pcre2_set_heap_limit(mc, kPcreHeapLimitKiB);
      stack = pcre2_jit_stack_create(32 * 1024, 8 << 20, nullptr);
      if (stack) pcre2_jit_stack_assign(mc, nullptr, stack);
    }
    ~Ctx() {
      pcre2_match_context_free(mc);
      if (stack) pcre2_jit_stack_free(stack);
    }
  };
  thread_local Ctx ctx;
  return ctx.mc;
}

// Limits of a quick search (Program::quickProgram): far below the ones
// above, since RE2 answers whatever goes over them.
constexpr uint32_t kQuickMatchLimit = 100'000;
constexpr uint32_t kQuickDepthLimit = 10'000;
constexpr uint32_t kQuickHeapLimitKiB = 1024;

// The quick searches' match context and match data, one per thread: a
// match allocates nothing.
struct QuickState {
  pcre2_match_context* mc = nullptr;
  pcre2_match_data* md = nullptr;
  QuickState() {
    mc = pcre2_match_context_copy(matchContext());
    if (mc) {
      pcre2_set_match_limit(mc, kQuickMatchLimit);
      pcre2_set_depth_limit(mc, kQuickDepthLimit);
      pcre2_set_heap_limit(mc, kQuickHeapLimitKiB);
    }
    md = pcre2_match_data_create(Program::kQuickGroups + 1, nullptr);
  }
  ~QuickState() {
    if (mc) pcre2_match_context_free(mc);
    if (md) pcre2_match_data_free(md);
  }
};
QuickState& quickState() {
  thread_local QuickState q;
  return q;
}

std::string pcreMessage(int code) {
  PCRE2_UCHAR buf[256];
  if (pcre2_get_error_message(code, buf, sizeof buf) < 0) return "error " + std::to_string(code);
  return reinterpret_cast<const char*>(buf);
}

std::unique_ptr<re2::RE2> compileRe2(const Translated& t, const std::string& body) {
  std::string text;
  int f = t.flags;
  if (f & (kIgnoreCase | kDotAll | kMultiline)) {
    text = "(?";
    if (f & kIgnoreCase) text += 'i';
    if (f & kDotAll) text += 's';
    if (f & kMultiline) text += 'm';
    text += ')';
  }
  text += body;
  re2::RE2::Options opt;
  opt.set_encoding(re2::RE2::Options::EncodingUTF8);
  opt.set_log_errors(false);
  opt.set_longest_match(false);
  auto re = std::make_unique<re2::RE2>(text, opt);
  if (!re->ok() || re->NumberOfCapturingGroups() != t.groups) return nullptr;
  return re;
}

// jit: compile for the JIT too; without it the code is only interpreted.
pcre2_code* compilePcre(const Translated& t, bool isBytes, SyntaxProblem* problem, uint32_t extra = 0,
                        bool jit = true) {
  uint32_t opts = PCRE2_UTF | PCRE2_NO_UTF_CHECK | extra;
  // PCRE2 10.42's JIT misses matches that its start-up scan should let
  // through (an unanchored "(?:ab|a)c*b" finds nothing in "ab", where the
  // interpreter finds "ab"): the scan is left out of JIT code.
  if (jit) opts |= PCRE2_NO_START_OPTIMIZE;
  // The language's \d, \w, \s and \b know Unicode for str patterns unless
  // ASCII is asked for; bytes patterns stay ASCII.
  if (!isBytes && !(t.flags & kAscii)) opts |= PCRE2_UCP;
  if (t.flags & kIgnoreCase) opts |= PCRE2_CASELESS;
  // The language's multiline ^ also matches after a newline that ends the
  // subject, which PCRE2 leaves out unless asked.
  if (t.flags & kMultiline) opts |= PCRE2_MULTILINE | PCRE2_ALT_CIRCUMFLEX;
  if (t.flags & kDotAll) opts |= PCRE2_DOTALL;
  int err = 0;
  PCRE2_SIZE at = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(t.body.data()), t.body.size(), opts, &err, &at, nullptr);
  if (code == nullptr) {
    // The language's wording for the one refusal scripts meet often.
    if (err == 125) {
      *problem = {"look-behind requires fixed-width pattern", -1};
    } else {
      size_t k = at < t.origin.size() ? at : t.origin.size() - 1;
      *problem = {pcreMessage(err), static_cast<int64_t>(t.origin[k])};
    }
    return nullptr;
  }
  if (jit) pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);  // the interpreter serves when JIT is unavailable
  uint32_t count = 0;
  pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &count);
  if (static_cast<int>(count) != t.groups) {
    pcre2_code_free(code);
    *problem = {"unsupported group structure", -1};
    return nullptr;
  }
  return code;
}

// The quick form of a pattern (Program::quickProgram): on a subject that is
// all ASCII, the ASCII twin's classes, and no Unicode properties for what
// is left.
pcre2_code* compileQuick(Translated t, const std::string& asciiBody, bool isBytes, uint32_t anchors, bool jit) {
  if (!asciiBody.empty()) {
    t.body = asciiBody;
    t.origin.assign(t.body.size() + 1, 0);
  }
  t.flags |= kAscii;
  SyntaxProblem ignored;
  return compilePcre(t, isBytes, &ignored, anchors, jit);
}

}  // namespace

Program::~Program() {
  if (pcre_) pcre2_code_free(pcre_);
  if (pcreJit_) pcre2_code_free(pcreJit_);
  if (firstQuick_) pcre2_code_free(firstQuick_);
  if (nonEmpty_) pcre2_code_free(nonEmpty_);
  for (pcre2_code* code : anchored_)
    if (code) pcre2_code_free(code);
  for (pcre2_code* code : quick_)
    if (code) pcre2_code_free(code);
}

// The engine text kept in a program, as the compilers take it (positions
// no longer matter: the pattern was checked when it was first compiled).
Translated Program::kept() const {
  Translated t;
  t.body = body_;
  t.origin.assign(body_.size() + 1, 0);
  t.flags = flags_;
  t.groups = groups_;
  return t;
}

pcre2_code* Program::nonEmptyProgram() const {
  std::call_once(nonEmptyOnce_, [this] {
    SyntaxProblem ignored;
    nonEmpty_ = compilePcre(kept(), isBytes_, &ignored);
  });
  return nonEmpty_;
}

pcre2_code* Program::anchoredProgram(int k) const {
  std::call_once(anchoredOnce_[k], [this, k] {
    SyntaxProblem ignored;
    anchored_[k] = compilePcre(kept(), isBytes_, &ignored, PCRE2_ANCHORED | (k == 1 ? PCRE2_ENDANCHORED : 0));
  });
  return anchored_[k];
}

uint32_t Program::quickSearches() const {
  const uint32_t n = searches_.load(std::memory_order_relaxed);
  if (n < kQuickAfter) searches_.fetch_add(1, std::memory_order_relaxed);
  return n;
}

pcre2_code* Program::makeQuick(int k) const {
  if (quickOff_[k].load(std::memory_order_relaxed) || groups_ > kQuickGroups) return nullptr;
  std::call_once(quickOnce_[k], [this, k] {
    const uint32_t anchors = k == 0 ? PCRE2_ANCHORED : k == 1 ? PCRE2_ANCHORED | PCRE2_ENDANCHORED : 0;
    quick_[k] = compileQuick(kept(), asciiBody_, isBytes_, anchors, true);
    size_t jitSize = 0;
    if (quick_[k] && (pcre2_pattern_info(quick_[k], PCRE2_INFO_JITSIZE, &jitSize) != 0 || jitSize == 0)) {
      // Without the JIT the interpreter would be slower than RE2.
      pcre2_code_free(quick_[k]);
      quick_[k] = nullptr;
    }
    // std::call_once costs more than the search it guards once done.
    quickReady_[k].store(true, std::memory_order_release);
  });
  return quick_[k];
}

bool Program::pcreJitDue(size_t span) const {
  if (pcreJitReady_.load(std::memory_order_acquire)) return true;
  const uint32_t n = pcreSearches_.load(std::memory_order_relaxed);
  if (n < kJitAfter && span <= kInterpretedSpan) {
    pcreSearches_.fetch_add(1, std::memory_order_relaxed);
    return false;
  }
  std::call_once(pcreJitOnce_, [this] {
    SyntaxProblem ignored;
    pcreJit_ = compilePcre(kept(), isBytes_, &ignored);
    pcreJitReady_.store(true, std::memory_order_release);
  });
  return true;
}

bool Program::unicodeProgram() const {
  std::call_once(unicodeOnce_, [this] {
    Translated t = kept();
    re2_ = compileRe2(t, t.body);
    if (re2_) return;
    SyntaxProblem ignored;
    pcre_ = compilePcre(t, isBytes_, &ignored, 0, jitAtOnce_);
    unicodeOk_ = pcre_ != nullptr;
  });
  return unicodeOk_;
}

bool Program::buildEngines(const Translated& t, bool isBytes, SyntaxProblem* problem) const {
  // Unicode classes make a large program; on an all-ASCII subject (the
  // usual one) the ASCII twin matches alike and runs several times faster,
  // so the Unicode program waits until a subject needs it.
  if (!t.needsPcre && !t.asciiBody.empty()) {
    asciiRe2_ = compileRe2(t, t.asciiBody);
    deferred_ = asciiRe2_ != nullptr;
  }
  if (!t.needsPcre && !deferred_) re2_ = compileRe2(t, t.body);
  if (!re2_ && !deferred_) pcre_ = compilePcre(t, isBytes, problem, 0, jitAtOnce_);
  return re2_ || deferred_ || pcre_;
}

bool Program::lateEngines() const {
  std::call_once(engineOnce_, [this] {
    Translated t = kept();
    t.asciiBody = asciiBody_;
    SyntaxProblem ignored;
    engineOk_ = buildEngines(t, isBytes_, &ignored);
  });
  return engineOk_;
}

int Program::GroupNamed(std::string_view name) const {
  for (size_t g = 1; g < names_.size(); ++g)
    if (names_[g] == name) return static_cast<int>(g);
  return -1;
}

// Builds the programs of a translated pattern.
class ProgramBuilder {
 public:
  static std::shared_ptr<const Program> Build(Translated t, bool isBytes, SyntaxProblem* problem, bool jitAtOnce) {
    std::shared_ptr<Program> prog(new Program());
    prog->jitAtOnce_ = jitAtOnce;
    if (jitAtOnce) prog->pcreJitReady_.store(true, std::memory_order_relaxed);
    prog->groups_ = t.groups;
    prog->names_ = t.names;
    prog->flags_ = t.flags;
    prog->needsPcre_ = t.needsPcre;
    // An RE2 pattern with a quick form waits for its engines until a search
    // needs them; that PCRE2 takes the quick form is its check here.
    if (!t.needsPcre && t.groups <= Program::kQuickGroups)
      prog->firstQuick_ = compileQuick(t, t.asciiBody, isBytes, 0, false);
    prog->engineLater_ = prog->firstQuick_ != nullptr;
    if (!prog->engineLater_ && !prog->buildEngines(t, isBytes, problem)) return nullptr;
    prog->body_ = std::move(t.body);
    prog->asciiBody_ = std::move(t.asciiBody);
    prog->emptyTextBody_ = std::move(t.emptyTextBody);
    prog->isBytes_ = isBytes;
    return prog;
  }
};

const Program& Program::ForText(size_t end) const {
  if (end != 0 || emptyTextBody_.empty()) return *this;
  std::call_once(emptyTextOnce_, [this] {
    Translated t = kept();
    t.body = emptyTextBody_;
    t.origin.assign(t.body.size() + 1, 0);
    t.names = names_;
    t.needsPcre = needsPcre_;
    SyntaxProblem ignored;
    emptyText_ = ProgramBuilder::Build(std::move(t), isBytes_, &ignored, jitAtOnce_);
  });
  return emptyText_ ? *emptyText_ : *this;
}

std::shared_ptr<const Program> CompileProgram(std::string_view pattern, int flags, bool isBytes,
                                              SyntaxProblem* problem, bool kept) {
  if (pattern.size() > kMaxPatternBytes) {
    *problem = {"pattern too large", -1};
    return nullptr;
  }
  Translated t = TranslatePattern(pattern, flags, isBytes);
  if (!t.ok) {
    *problem = t.problem;
    return nullptr;
  }
  return ProgramBuilder::Build(std::move(t), isBytes, problem, kept);
}

Searcher::Searcher(const Program& program, std::string_view text, size_t end, bool asciiText)
    : prog_(program.ForText(end < text.size() ? end : text.size())), re2_(nullptr), text_(text),
      end_(end < text.size() ? end : text.size()), ascii_(asciiText) {}

void Searcher::pick() {
  picked_ = true;
  const Program& prog = prog_;
  if (prog.engineLater_ && !prog.lateEngines()) {
    failed_ = "re.error: the pattern's program could not be built";
    return;
  }
  if (ascii_ && prog.asciiRe2_) {
    re2_ = prog.asciiRe2_.get();
    return;
  }
  if (prog.deferred_ && !prog.unicodeProgram()) {
    failed_ = "re.error: the pattern's Unicode program could not be built";
    return;
  }
  re2_ = prog.re2_.get();
  if (!re2_ && prog.pcre_) md_ = pcre2_match_data_create_from_pattern(prog.pcre_, nullptr);
}

Searcher::~Searcher() {
  if (md_) pcre2_match_data_free(md_);
  if (nonEmptyMd_) pcre2_match_data_free(nonEmptyMd_);
}

bool Searcher::re2Groups(size_t start, size_t end, int a, int n) {
  re2::StringPiece text(text_.data(), end_);
  if (n == 1) {
    // The span alone (a DFA pass): nothing to gather.
    re2::StringPiece whole;
    if (!re2_->Match(text, start, end, static_cast<re2::RE2::Anchor>(a), &whole, 1)) return false;
    offs_.resize(2);
    offs_[0] = whole.data() - text_.data();
    offs_[1] = offs_[0] + static_cast<int64_t>(whole.size());
    return true;
  }
  re2::StringPiece small[8];
  std::vector<re2::StringPiece> big;
  re2::StringPiece* sub = small;
  if (n > 8) {
    big.resize(n);
    sub = big.data();
  }
  if (!re2_->Match(text, start, end, static_cast<re2::RE2::Anchor>(a), sub, n)) return false;
  offs_.resize(2 * n);
  for (int g = 0; g < n; ++g) {
    if (sub[g].data() == nullptr) {
      offs_[2 * g] = offs_[2 * g + 1] = -1;
    } else {
      offs_[2 * g] = sub[g].data() - text_.data();
      offs_[2 * g + 1] = offs_[2 * g] + static_cast<int64_t>(sub[g].size());
    }
  }
  return true;
}

bool Searcher::findRe2(size_t start, Anchor anchor, int wanted) {
  re2::RE2::Anchor a = anchor == Anchor::None    ? re2::RE2::UNANCHORED
                       : anchor == Anchor::Start ? re2::RE2::ANCHOR_START
                                                 : re2::RE2::ANCHOR_BOTH;
  int n = wanted + 1;
  CaptureMemo& memo = prog_.memo_;
  if (n == 1 || 2 * n > CaptureMemo::kMaxEntries || !memo.enabled()) return re2Groups(start, end_, a, n);
  // The span by the DFA, then its groups from the memo or from RE2 over
  // the span alone (re_memo.h).
  if (!re2Groups(start, end_, a, 1)) return false;
  size_t s = static_cast<size_t>(offs_[0]), e = static_cast<size_t>(offs_[1]);
  std::string_view span = text_.substr(s, e - s);
  int prev = s > 0 ? static_cast<unsigned char>(text_[s - 1]) : -1;
  int next = e < end_ ? static_cast<unsigned char>(text_[e]) : -1;
  offs_.resize(2 * n);
  if (memo.Lookup(span, prev, next, 2 * n, int64_t(s), &offs_[0])) return true;
  // RE2 finds the same match within its own span; should it not, the
  // search over the whole text answers.
  if (!re2Groups(s, e, re2::RE2::ANCHOR_BOTH, n)) return re2Groups(start, end_, a, n);
  memo.Insert(span, prev, next, 2 * n, int64_t(s), &offs_[0]);
  return true;
}

Searcher::Outcome Searcher::Find(size_t start, Anchor anchor, bool notEmptyAtStart, int wanted) {
  Outcome out;
  // The quick forms answer searches of ASCII text that may not refuse an
  // empty match (RE2 and PCRE2 treat those alike).
  const bool quick = ascii_ && !notEmptyAtStart && prog_.firstQuick_;
  if (!quick && !picked_) pick();
  if (failed_) {
    out.error = failed_;
    return out;
  }
  if (start > end_) return out;
  if (wanted > prog_.groups_) wanted = prog_.groups_;
  if (quick) {
    const int k = anchor == Anchor::Start ? 0 : anchor == Anchor::Both ? 1 : 2;
    // Once the JIT form is made, straight to it.
    int r;
    if (prog_.quickReady_[k].load(std::memory_order_acquire)) {
      pcre2_code* code = prog_.quickProgram(k);
      r = code ? findQuick(k, code, start, wanted) : -1;
    } else {
      r = findQuickForm(k, start, wanted);
    }
    if (r >= 0) {
      out.found = r == 1;
      return out;
    }
    if (!picked_) pick();
    if (failed_) {
      out.error = failed_;
      return out;
    }
  }
  if (re2_) {
    out.found = findRe2(start, anchor, wanted);
    // RE2 cannot refuse an empty match at the start: where it prefers one,
    // PCRE2 looks for a non-empty match there, and failing that the search
    // goes on one character further.
    if (out.found && notEmptyAtStart && offs_[0] == static_cast<int64_t>(start) && offs_[1] == offs_[0]) {
      out.found = false;
      if (pcre2_code* code = prog_.nonEmptyProgram()) {
        if (!nonEmptyMd_) nonEmptyMd_ = pcre2_match_data_create_from_pattern(code, nullptr);
        Outcome alt = findPcre(code, nonEmptyMd_, start,
                               PCRE2_NO_UTF_CHECK | PCRE2_ANCHORED | PCRE2_NOTEMPTY_ATSTART |
                                   (anchor == Anchor::Both ? PCRE2_ENDANCHORED : 0),
                               wanted);
        if (alt.found || !alt.error.empty()) return alt;
      }
      if (anchor != Anchor::None || start >= end_) return out;
      size_t next = start + 1;
      while (next < end_ && (static_cast<unsigned char>(text_[next]) & 0xC0) == 0x80) ++next;
      out.found = findRe2(next, anchor, wanted);
    }
    return out;
  }
  uint32_t opts = PCRE2_NO_UTF_CHECK;
  if (notEmptyAtStart) opts |= PCRE2_NOTEMPTY_ATSTART;
  // The interpreter takes the anchoring at match time; the JIT forms, once
  // due, are compiled anchored.
  const bool jit = prog_.pcreJitDue(end_ - start);
  if (anchor != Anchor::None) {
    if (pcre2_code* code = jit ? prog_.anchoredProgram(anchor == Anchor::Both ? 1 : 0) : nullptr)
      return findPcre(code, md_, start, opts, wanted);
    opts |= PCRE2_ANCHORED;
    if (anchor == Anchor::Both) opts |= PCRE2_ENDANCHORED;
  }
  return findPcre(jit && prog_.pcreJit_ ? prog_.pcreJit_ : prog_.pcre_, md_, start, opts, wanted);
}

Searcher::Outcome Searcher::findPcre(pcre2_code* code, pcre2_match_data* md, size_t start, uint32_t opts,
                                     int wanted) {
  Outcome out;
  int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text_.data()), end_, start, opts, md, matchContext());
  if (rc == PCRE2_ERROR_NOMATCH || rc == PCRE2_ERROR_PARTIAL) return out;
  if (rc < 0) {
    out.error = "re.error: " + pcreMessage(rc);
    return out;
  }
  takeOvector(md, rc, wanted);
  out.found = true;
  return out;
}

int Searcher::findQuickForm(int k, size_t start, int wanted) {
  // Until the JIT form is made the searches are counted, and the short
  // ones interpreted (Program::quickProgram).
  const uint32_t seen = prog_.quickSearches();
  const bool longSpan = end_ - start > Program::kInterpretedSpan;
  if (longSpan && k == 2 && seen < Program::kQuickAfter) return -1;
  if (!longSpan && seen < Program::kJitAfter && !prog_.firstQuickOff_.load(std::memory_order_relaxed))
    return findInterpreted(k, start, wanted);
  pcre2_code* code = prog_.quickProgram(k);
  return code ? findQuick(k, code, start, wanted) : -1;
}

int Searcher::findInterpreted(int k, size_t start, int wanted) {
  QuickState& q = quickState();
  if (!q.mc || !q.md) return -1;
  const uint32_t opts = PCRE2_NO_UTF_CHECK | (k == 0 ? PCRE2_ANCHORED : k == 1 ? PCRE2_ANCHORED | PCRE2_ENDANCHORED : 0);
  int rc = pcre2_match(prog_.firstQuick_, reinterpret_cast<PCRE2_SPTR>(text_.data()), end_, start, opts, q.md, q.mc);
  if (rc == PCRE2_ERROR_NOMATCH) return 0;
  if (rc <= 0) {
    // Over a quick limit: the interpreter no longer serves this pattern.
    prog_.firstQuickOff_.store(true, std::memory_order_relaxed);
    return -1;
  }
  takeOvector(q.md, rc, wanted);
  return 1;
}

int Searcher::findQuick(int k, pcre2_code* code, size_t start, int wanted) {
  QuickState& q = quickState();
  if (!q.mc || !q.md) return -1;
  // A quick form is always JIT-compiled (quickProgram): the JIT's own
  // entry skips pcre2_match's checks and dispatch.
  int rc = pcre2_jit_match(code, reinterpret_cast<PCRE2_SPTR>(text_.data()), end_, start, 0, q.md, q.mc);
  if (rc == PCRE2_ERROR_NOMATCH) return 0;
  if (rc <= 0) {
    // Over a quick limit (or a failure of the JIT's own): this form of
    // the pattern goes back to RE2 for good.
    prog_.quickOff_[k].store(true, std::memory_order_relaxed);
    return -1;
  }
  takeOvector(q.md, rc, wanted);
  return 1;
}

void Searcher::takeOvector(pcre2_match_data* md, int rc, int wanted) {
  const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
  // Pairs past rc are unset; PCRE2_UNSET is all ones, which is -1 here.
  const int set = std::min<int>(rc, static_cast<int>(pcre2_get_ovector_count(md)));
  offs_.resize(2 * (wanted + 1));
  int64_t* out = offs_.data();
  const int n = 2 * std::min(set, wanted + 1);
  for (int i = 0; i < n; ++i) out[i] = static_cast<int64_t>(ov[i]);
  for (int i = n; i < 2 * (wanted + 1); ++i) out[i] = -1;
}

}  // namespace builtins::re
