// The newest records of one kind that the test hooks keep (dialogs shown, boxes, beeps): every
// call of a long session makes one, so only the latest stay and memory stays flat.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace vornplatform {

template <class Record>
class RecentRecords {
 public:
  explicit RecentRecords(size_t kept) : kept(kept) {}

  void keep(const Record& record) {
    if (records.size() >= kept) records.pop_front();
    records.push_back(record);
  }
  std::vector<Record> list() const { return std::vector<Record>(records.begin(), records.end()); }
  void clear() { records.clear(); }

 private:
  size_t kept;
  std::deque<Record> records;
};

}  // namespace vornplatform
