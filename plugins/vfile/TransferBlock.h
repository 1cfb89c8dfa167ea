// The one block of file data a pump moves at a time, mapped for that pump alone: the allocator
// would keep a freed block of up to 1 MiB in the thread's arena, one left behind per transfer.
#pragma once

#include <cstddef>

class TransferBlock {
 public:
  explicit TransferBlock(size_t size);
  ~TransferBlock();
  TransferBlock(const TransferBlock&) = delete;
  TransferBlock& operator=(const TransferBlock&) = delete;

  // Null when no memory could be had.
  char* get() const { return bytes; }

 private:
  size_t size;
  char* bytes = nullptr;
};
