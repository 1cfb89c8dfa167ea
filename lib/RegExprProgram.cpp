// Lowering RegExpr pieces into operations: literal bytes taken once are joined into runs,
// one-byte elements get a table of the bytes they take, the rest keep their element. The
// lexer and element matcher stay the judges: an atom's table is filled by asking the matcher,
// a class's by the matcher's own walk over the class, done for every byte at once.
#include "lib/RegExprProgram.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <unordered_map>
#include <vector>

namespace regexpr {

namespace {

const int kTableSize = 256;

bool isOnceLiteral(const Element& e) {
  return e.kind == kAtom && e.atom == kLiteral && isExactRepeat(e.repeat) && e.repeat.min == 1;
}

bool byteDecides(const Element& e) {
  if (e.kind == kClass) return true;
  return e.kind == kAtom && (e.atom == kAny || e.atom == kDigit || e.atom == kNonDigit ||
                             e.atom == kWord || e.atom == kNonWord);
}

// The element's answer for byte c, whatever follows it; kAsk when the followers disagree,
// when it takes other than one byte or when it reports a fault. Only a CR's answer can depend
// on the byte behind it ("/n" takes CR LF), so other bytes are asked once.
unsigned char answerFor(const RegExpr& re, const Element& e, int c) {
  int answer = -1;
  for (char follower : {'\n', '\r', 'x', '\0'}) {
    char text[3] = {static_cast<char>(c), follower, '\0'};
    const char* next = nullptr;
    int r = matchElement(re, e, text, &next);
    if (r < 0 || (r == 1 && next != text + 1)) return kAsk;
    if (answer != -1 && answer != r) return kAsk;
    answer = r;
    if (c != '\r') break;
  }
  return static_cast<unsigned char>(answer);
}

// The table of a one-byte atom, which depends on its kind alone: worked out once.
const unsigned char* atomTable(const Element& e) {
  struct Tables {
    unsigned char answers[kLiteral + 1][kTableSize];
    Tables() {
      RegExpr none;
      for (int atom = 0; atom <= kLiteral; ++atom) {
        Element a = Element{kAtom, 0, atom, nullptr, nullptr, {}};
        if (!byteDecides(a)) continue;
        for (int c = 0; c < kTableSize; ++c) answers[atom][c] = answerFor(none, a, c);
      }
    }
  };
  static const Tables tables;
  return tables.answers[e.atom];
}

// A repetition that starts by matching the element at least once, so that a byte it does not
// take fails it in one step.
bool failsOnFirstMiss(const RegExprRepeat& r) {
  return !r.notFlag && r.min >= 1 && (r.max == -1 || r.max >= r.min);
}

GateKind gateOf(OpCode code, const Element& e) {
  if (code == kOpRun) return kGateByte;
  if (!failsOnFirstMiss(e.repeat)) return kGateNone;
  if (code == kOpLiteral) return kGateByte;
  if (code == kOpTable) return kGateTable;
  if (code != kOpElement || e.kind != kAtom) return kGateNone;
  switch (e.atom) {
    case kEnd:
      return kGateEnd;
    case kLineEnd:
      return kGateLineEnd;
    case kBlank:
      return kGateBlank;
    case kNonBlank:
      return kGateNonBlank;
    default:
      return kGateNone;
  }
}

// Walks one node's piece as the matcher would, calling add for each element, and the end or
// the error that stops it.
template <class Add>
void walkPiece(const RegExprNode& node, Add add) {
  Element e{};
  for (const char* p = node.pieceStart;;) {
    int r = lexElement(p, node.pieceEnd, e);
    if (r <= 0) {
      add(r, e);
      return;
    }
    add(1, e);
    p = e.repeat.cursor;
  }
}

struct Sizes {
  int ops = 0;
  int runBytes = 0;
};

Sizes measure(const RegExpr& re) {
  Sizes sizes;
  for (int i = 0; i < re.nextNode; ++i) {
    bool inRun = false;
    walkPiece(re.nodes[i], [&](int r, const Element& e) {
      bool literal = r == 1 && isOnceLiteral(e);
      if (literal) ++sizes.runBytes;
      if (!literal || !inRun) ++sizes.ops;
      inRun = literal;
    });
  }
  return sizes;
}

// Tables are gathered in a pool while the ops are written and moved into one array of the
// exact size at the end: most elements repeat the same few classes and atoms.
class ProgramWriter {
 public:
  explicit ProgramWriter(RegExprProgram& program) : program_(program) {
    std::fill(std::begin(atomTables_), std::end(atomTables_), -1);
  }

  void writeNode(RegExprNode& node) {
    node.ops = program_.ops + ops_;
    RegExprOp* run = nullptr;
    walkPiece(node, [&](int r, const Element& e) {
      if (r == 1 && isOnceLiteral(e)) {
        if (!run) run = startRun(e);
        program_.runs[runBytes_++] = static_cast<char>(e.value);
        ++run->length;
        return;
      }
      run = nullptr;
      add(r, e);
    });
  }

  // Moves the pooled tables into the program; false when memory ran out.
  bool finishTables() {
    size_t count = pool_.size() / kTableSize;
    program_.tables = new (std::nothrow) unsigned char[pool_.size() + 1];
    if (!program_.tables) return false;
    if (count) std::memcpy(program_.tables, pool_.data(), pool_.size());
    program_.tableCount = static_cast<int>(count);
    for (size_t i = 0; i < tableOps_.size(); ++i)
      program_.ops[tableOps_[i]].table =
          program_.tables + static_cast<size_t>(tableIndex_[i]) * kTableSize;
    return true;
  }

 private:
  RegExprOp& next(OpCode code, const Element& e) {
    RegExprOp& op = program_.ops[ops_++];
    op = RegExprOp{code, gateOf(code, e), static_cast<unsigned char>(e.value), 0, nullptr, nullptr,
                   e};
    return op;
  }

  RegExprOp* startRun(const Element& e) {
    RegExprOp& op = next(kOpRun, e);
    op.run = program_.runs + runBytes_;
    return &op;
  }

  void add(int r, const Element& e) {
    if (r < 0) {
      next(kOpError, e).length = -r;
    } else if (r == 0) {
      next(kOpEnd, e);
    } else if (e.kind == kAtom && e.atom == kLiteral) {
      next(kOpLiteral, e);
    } else if (byteDecides(e)) {
      next(kOpTable, e);
      tableOps_.push_back(ops_ - 1);
      tableIndex_.push_back(tableFor(e));
    } else {
      next(kOpElement, e);
    }
  }

  // The pool index of the element's table: an atom's is worked out once, and equal tables
  // are kept once.
  int tableFor(const Element& e) {
    if (e.kind == kAtom && atomTables_[e.atom] >= 0) return atomTables_[e.atom];
    unsigned char table[kTableSize];
    if (e.kind == kClass)
      classAnswers(e, table);
    else
      std::memcpy(table, atomTable(e), kTableSize);
    int index = pooled(table);
    if (e.kind == kAtom) atomTables_[e.atom] = index;
    return index;
  }

  int pooled(const unsigned char* table) {
    uint64_t hash = hashOf(table);
    auto found = known_.find(hash);
    if (found != known_.end() &&
        std::memcmp(pool_.data() + static_cast<size_t>(found->second) * kTableSize, table,
                    kTableSize) == 0)
      return found->second;
    int index = static_cast<int>(pool_.size() / kTableSize);
    pool_.insert(pool_.end(), table, table + kTableSize);
    known_.emplace(hash, index);  // a rare twin hash keeps its table apart: memory, not meaning
    return index;
  }

  static uint64_t hashOf(const unsigned char* table) {
    uint64_t hash = 14695981039346656037ull;
    for (int i = 0; i < kTableSize; i += 8) {
      uint64_t word;
      std::memcpy(&word, table + i, sizeof word);
      hash = (hash ^ word) * 1099511628211ull;
    }
    return hash ^ (hash >> 29);
  }

  RegExprProgram& program_;
  int ops_ = 0;
  int runBytes_ = 0;
  std::vector<unsigned char> pool_;
  std::unordered_map<uint64_t, int> known_;
  std::vector<int> tableOps_;
  std::vector<int> tableIndex_;
  int atomTables_[kLiteral + 1];  // the pool index of each atom's table, -1 until pooled
};

}  // namespace

void freeProgram(RegExpr& re) {
  if (!re.program) return;
  delete[] re.program->ops;
  delete[] re.program->runs;
  delete[] re.program->tables;
  delete re.program;
  re.program = nullptr;
}

long programBytes(const RegExprProgram& program) {
  return static_cast<long>(sizeof program) +
         static_cast<long>(program.opCount) * static_cast<long>(sizeof(RegExprOp)) +
         program.runBytes + 1 + static_cast<long>(program.tableCount) * kTableSize + 1;
}

bool buildProgram(RegExpr& re) {
  freeProgram(re);
  Sizes sizes = measure(re);
  RegExprProgram* program = new (std::nothrow) RegExprProgram;
  if (!program) return false;
  re.program = program;
  program->ops = new (std::nothrow) RegExprOp[static_cast<size_t>(sizes.ops)];
  program->runs = new (std::nothrow) char[static_cast<size_t>(sizes.runBytes) + 1];
  if (!program->ops || !program->runs) {
    freeProgram(re);
    return false;
  }
  program->opCount = sizes.ops;
  program->runBytes = sizes.runBytes;
  ProgramWriter writer(*program);
  for (int i = 0; i < re.nextNode; ++i) writer.writeNode(re.nodes[i]);
  if (!writer.finishTables()) {
    freeProgram(re);
    return false;
  }
  return true;
}

}  // namespace regexpr
