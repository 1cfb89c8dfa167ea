#include "plugins/vfile/TransferBlock.h"

#include <sys/mman.h>

TransferBlock::TransferBlock(size_t size) : size(size) {
  void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped != MAP_FAILED) bytes = static_cast<char*>(mapped);
}

TransferBlock::~TransferBlock() {
  if (bytes != nullptr) munmap(bytes, size);
}
