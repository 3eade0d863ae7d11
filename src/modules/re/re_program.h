// Compiled regular expressions of the re module, over two engines.
//
// RE2 is tried first: it matches in time linear in the subject. Patterns it
// cannot take (back-references, look-around, atomic and conditional groups,
// possessive repeats, large repeat counts) go to PCRE2, compiled in UTF mode
// with JIT. A backtracking search can take exponential time, so PCRE2 runs
// under match, depth and heap limits: a search that reaches one ends in
// re.error, never in a silent "no match", and never hangs the server.
//
// On a subject that is all ASCII an RE2 pattern is served first by its
// quick form (quickProgram below), PCRE2 under tight limits, so RE2's
// programs are compiled only at the first search the quick form cannot
// answer: RE2's compile and its first searches (building DFA states and
// the reverse program) cost some hundred thousand instructions a pattern,
// where most patterns are searched a few times, on ASCII text.
//
// A pattern with Unicode classes has an ASCII twin, compiled at once, and
// its full Unicode program, compiled at its first search of a subject that
// is not all ASCII: the Unicode form of \w or \s is a program many times
// larger, and most patterns only ever meet ASCII text. Should RE2 refuse
// the Unicode form where it took the twin, PCRE2 serves those subjects.
//
// Both engines see UTF-8 text and report byte offsets; the subject layer
// (re_subject.h) makes sure that text is valid UTF-8 and turns the offsets
// into the positions scripts see. A Program never changes after it is built
// and is shared by the Pattern and every Match made from it; scratch space
// for a search belongs to that search (Searcher).
#pragma once

#include <cstdint>
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "modules/re/re_memo.h"
#include "modules/re/re_syntax.h"

namespace re2 {
class RE2;
}
struct pcre2_real_code_8;
struct pcre2_real_match_data_8;

namespace builtins::re {

class Program {
 public:
  ~Program();

  int groups() const { return groups_; }
  // Per group number (0 = the whole match): the name, or "".
  const std::vector<std::string>& names() const { return names_; }
  // The group of this name, or -1.
  int GroupNamed(std::string_view name) const;
  int flags() const { return flags_; }
  // The program that serves a search whose text ends at engine offset
  // `end`: this one, or for an empty text (end 0) of a pattern with \B its
  // form where \B never matches, as the language's does not there.
  const Program& ForText(size_t end) const;

  // The most groups a quick form reports (quickProgram below).
  static constexpr int kQuickGroups = 15;

 private:
  friend class Searcher;
  friend class ProgramBuilder;
  Program() = default;

  // PCRE2's form of an RE2 program, compiled when first needed: RE2 cannot
  // look for a non-empty match where it prefers an empty one.
  pcre2_real_code_8* nonEmptyProgram() const;
  // pcre_ compiled anchored at the start (k = 0) or at both ends (k = 1),
  // compiled when first needed: PCRE2's JIT does not take those options at
  // match time and leaves such a search to its interpreter. Null when it
  // does not compile (the search then passes the options at match time).
  pcre2_real_code_8* anchoredProgram(int k) const;
  // Whether a search of pcre_ over a span of this many bytes takes the JIT
  // forms (pcreJit_ or pcre_ itself, anchoredProgram). A kept pattern's
  // pcre_ has its JIT code from the start; any other's is only interpreted
  // and serves its first kJitAfter searches of spans up to
  // kInterpretedSpan, as the quick forms do (a JIT compile costs more than
  // a few dozen such searches, and a pattern handed to a module function is
  // mostly searched a few times); the JIT forms are made at the first
  // search past those.
  bool pcreJitDue(size_t span) const;
  // Builds the Unicode program of a pattern whose ASCII twin was compiled
  // alone (re2_, or pcre_ when RE2 refuses it); false when neither engine
  // takes it.
  bool unicodeProgram() const;
  // Compiles RE2's programs of t (or PCRE2's when RE2 refuses it): at
  // Build, or at the first search that needs them for a pattern whose
  // quick form stood in (lateEngines). False with the problem filled when
  // no engine takes it.
  bool buildEngines(const Translated& t, bool isBytes, SyntaxProblem* problem) const;
  // buildEngines once, for a pattern compiled with engineLater_.
  bool lateEngines() const;
  Translated kept() const;
  // PCRE2's JIT form of an RE2 program, compiled anchored at the start
  // (k = 0) or at both ends (k = 1), for match and fullmatch on subjects
  // that are all ASCII: RE2 needs a DFA pass and then its groups, where the
  // JIT finds both in one go, at about half the cost for a tokenizer's
  // short match. Made when due (below); null for a pattern with
  // too many groups, or once a search of it went over the quick limits
  // (RE2 serves that form from then on). Being a backtracker, it also
  // takes the groups of repeated parts as the language does, where RE2 can
  // differ. k = 2 is the unanchored form, for search, split, findall, sub
  // and finditer: a match with groups costs RE2 a DFA pass and then a
  // second engine over the span, some thousands of instructions for a
  // cell of a sheet's text, the JIT a few hundred. The JIT forms are made
  // once the pattern has served kJitAfter quick searches; before that
  // firstQuick_ serves short spans, so that a pattern searched a few times
  // does not pay for a JIT compile. A span longer than kInterpretedSpan
  // goes to the JIT forms at once (the interpreter tries each start in
  // turn, several times slower), but an unanchored one to RE2 until the
  // pattern has served kQuickAfter searches: RE2's DFA scans a long text
  // faster, which wins while matches are few.
  pcre2_real_code_8* quickProgram(int k) const {
    if (quickReady_[k].load(std::memory_order_acquire))
      return quickOff_[k].load(std::memory_order_relaxed) ? nullptr : quick_[k];
    return makeQuick(k);
  }
  pcre2_real_code_8* makeQuick(int k) const;  // quickProgram's first call
  // Counts a quick search; the searches before it, up to kQuickAfter.
  uint32_t quickSearches() const;
  static constexpr uint32_t kJitAfter = 32;
  static constexpr uint32_t kQuickAfter = 32;
  static constexpr size_t kInterpretedSpan = 4096;

  mutable std::unique_ptr<re2::RE2> re2_;  // null while deferred (see above)
  mutable std::unique_ptr<re2::RE2> asciiRe2_;  // re2_ with ASCII classes, or null
  mutable pcre2_real_code_8* pcre_ = nullptr;  // without JIT code unless jitAtOnce_ (pcreJitDue)
  mutable pcre2_real_code_8* pcreJit_ = nullptr;  // pcre_ with its JIT code, or null
  mutable std::once_flag pcreJitOnce_;
  mutable std::atomic<bool> pcreJitReady_{false};
  mutable std::atomic<uint32_t> pcreSearches_{0};  // interpreted searches, up to kJitAfter
  bool jitAtOnce_ = false;  // a kept pattern's (CompileProgram)
  mutable bool deferred_ = false;  // re2_ waits for the first non-ASCII subject
  // The quick form for all three anchorings (given at match time), for
  // PCRE2's interpreter: compiled with the pattern (it checks that PCRE2
  // takes it), it serves the first quick searches. Null when the pattern
  // has no quick form; then the engines are compiled with the pattern.
  pcre2_real_code_8* firstQuick_ = nullptr;
  mutable std::atomic<bool> firstQuickOff_{false};  // went over the quick limits
  bool engineLater_ = false;  // buildEngines waits for a search that needs it
  mutable std::once_flag engineOnce_;
  mutable bool engineOk_ = true;
  mutable std::once_flag unicodeOnce_;
  mutable bool unicodeOk_ = true;
  std::string body_;  // the engine text, kept for the programs compiled later
  bool isBytes_ = false;
  mutable std::once_flag nonEmptyOnce_;
  mutable pcre2_real_code_8* nonEmpty_ = nullptr;
  mutable std::once_flag anchoredOnce_[2];
  mutable pcre2_real_code_8* anchored_[2] = {nullptr, nullptr};
  int groups_ = 0;
  std::vector<std::string> names_;
  int flags_ = 0;
  mutable CaptureMemo memo_;  // groups of short RE2 matches (re_memo.h)
  std::string asciiBody_;     // the ASCII twin's text, or "" when it equals body_
  bool needsPcre_ = false;
  std::string emptyTextBody_;  // Translated::emptyTextBody
  mutable std::once_flag emptyTextOnce_;
  mutable std::shared_ptr<const Program> emptyText_;  // built from it at the first empty text
  mutable std::atomic<bool> quickOff_[3] = {false, false, false};
  mutable std::once_flag quickOnce_[3];
  mutable pcre2_real_code_8* quick_[3] = {nullptr, nullptr, nullptr};
  mutable std::atomic<bool> quickReady_[3] = {false, false, false};  // quick_[k] is final
  mutable std::atomic<uint32_t> searches_{0};  // quick searches, up to kQuickAfter
};

// Compiles a pattern (the UTF-8 text of a str, or the bytes of a bytes
// pattern) under the flags. Null with the problem filled when it does not
// compile (the position is a byte offset into the pattern, or -1). kept:
// the pattern is kept for many searches (re.compile), so a PCRE2 program
// gets its JIT code at once.
std::shared_ptr<const Program> CompileProgram(std::string_view pattern, int flags, bool isBytes,
                                              SyntaxProblem* problem, bool kept = false);

enum class Anchor { None, Start, Both };

// Engine offsets of groups 0..k, two per group, -1 for a group that took
// no part. A few groups live inside the object, so a tokenizer's match
// (a searcher's scratch, then the Match record) allocates nothing for them.
class GroupOffsets {
 public:
  GroupOffsets() = default;
  GroupOffsets(const GroupOffsets& o) { *this = o; }
  GroupOffsets& operator=(const GroupOffsets& o) {
    if (this != &o) {
      resize(o.n_);
      std::copy(o.p_, o.p_ + o.n_, p_);
    }
    return *this;
  }
  // n entries (twice the number of groups), contents unspecified.
  void resize(size_t n) {
    if (n > kFew && many_.size() < n) many_.resize(n);
    n_ = n;
    p_ = n > kFew ? many_.data() : few_;
  }
  size_t size() const { return n_; }
  int64_t* data() { return p_; }
  const int64_t* data() const { return p_; }
  int64_t& operator[](size_t i) { return p_[i]; }
  int64_t operator[](size_t i) const { return p_[i]; }

 private:
  static constexpr size_t kFew = 16;
  int64_t few_[kFew];
  std::vector<int64_t> many_;
  size_t n_ = 0;
  int64_t* p_ = few_;  // few_ or many_'s array
};

// One search operation over one subject text: finds matches with byte
// offsets, reusing its scratch space from one match to the next.
class Searcher {
 public:
  // text: the engine text of the whole subject; the search never looks
  // past `end` (the end position of the language's searches). asciiText:
  // the text is all ASCII (the program's ASCII twin may serve).
  Searcher(const Program& prog, std::string_view text, size_t end, bool asciiText);
  ~Searcher();
  Searcher(const Searcher&) = delete;
  Searcher& operator=(const Searcher&) = delete;

  // The first match that starts at or after `start` (at `start` itself for
  // an anchored search), groups 0..wanted. notEmptyAtStart refuses an empty
  // match at `start`. False when there is none; an error text ("re.error:
  // ...") when the engine gave up.
  struct Outcome {
    bool found = false;
    std::string error;  // non-empty: the engine failed
  };
  Outcome Find(size_t start, Anchor anchor, bool notEmptyAtStart, int wanted);

  // After a successful Find: 2 * (wanted + 1) offsets, -1 for a group that
  // took no part.
  const GroupOffsets& offsets() const { return offs_; }

 private:
  // Chooses the engine that serves a search the quick form does not
  // answer, compiling the program's engines if they wait (lateEngines).
  void pick();
  // A search by the program's quick forms (interpreted first, JIT later):
  // 1 found, 0 none, -1 when RE2 must answer.
  int findQuickForm(int k, size_t start, int wanted);
  // A search by firstQuick_, anchored as k says; as findQuickForm.
  int findInterpreted(int k, size_t start, int wanted);
  bool findRe2(size_t start, Anchor anchor, int wanted);
  // RE2's groups 0..n-1 over text_[start, end) (anchored at both ends
  // when `a` says so) into offs_.
  bool re2Groups(size_t start, size_t end, int a, int n);
  // A PCRE2 search; rc < 0 other than "no match" is an engine failure.
  Outcome findPcre(pcre2_real_code_8* code, pcre2_real_match_data_8* md, size_t start, uint32_t opts, int wanted);
  // An anchored search by the program's quick form: 1 found, 0 none, -1
  // when it went over the quick limits and RE2 must answer.
  int findQuick(int k, pcre2_real_code_8* code, size_t start, int wanted);
  // Groups 0..wanted of a PCRE2 match that returned rc into offs_.
  void takeOvector(pcre2_real_match_data_8* md, int rc, int wanted);
  const Program& prog_;
  const re2::RE2* re2_;  // the RE2 program that serves, or null for PCRE2
  std::string_view text_;
  size_t end_;
  pcre2_real_match_data_8* md_ = nullptr;
  pcre2_real_match_data_8* nonEmptyMd_ = nullptr;
  bool picked_ = false;  // pick() ran
  const char* failed_ = nullptr;  // why a deferred program could not be built
  bool ascii_ = false;   // the subject is all ASCII
  GroupOffsets offs_;
};

}  // namespace builtins::re
