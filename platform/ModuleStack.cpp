// Whether a library's code is on the calling thread's stack: the unwinder's return addresses
// against the address ranges the library's code is mapped at. Every way into the library counts
// at once (a call made to it, its window or timer procedure, a dialog or menu it opened, whose
// loop runs under its frame), and the walk is paid only when asked.
#include <link.h>
#include <unwind.h>

#include <cstring>
#include <vector>

#include "platform/LoadedModules.h"
#include "platform/win32.h"
#include "platform/win32_guard.h"

namespace {

struct CodeRange {
  uintptr_t begin;
  uintptr_t end;
};

struct Image {
  const char* path;
  std::vector<CodeRange> code;
};

// The executable segments of the object loaded from image->path.
int collectCode(dl_phdr_info* info, size_t, void* data) {
  Image* image = static_cast<Image*>(data);
  if (info->dlpi_name == nullptr || std::strcmp(info->dlpi_name, image->path) != 0) return 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0) continue;
    uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
    image->code.push_back({begin, begin + segment.p_memsz});
  }
  return 1;
}

struct Walk {
  const Image* image;
  bool found;
};

_Unwind_Reason_Code visitFrame(_Unwind_Context* context, void* data) {
  Walk* walk = static_cast<Walk*>(data);
  int beforeInstruction = 0;
  uintptr_t address = _Unwind_GetIPInfo(context, &beforeInstruction);
  if (address == 0) return _URC_END_OF_STACK;
  // A return address points past its call, which may be the last instruction of the image.
  if (!beforeInstruction) --address;
  for (const CodeRange& range : walk->image->code) {
    if (address >= range.begin && address < range.end) {
      walk->found = true;
      return _URC_END_OF_STACK;  // ends the walk
    }
  }
  return _URC_NO_REASON;
}

}  // namespace

bool moduleCodeOnStack(HMODULE module) {
  if (!vornplatform::isModuleHandle(module)) return false;
  char path[4096];
  DWORD length = GetModuleFileNameA(module, path, sizeof path);
  if (length == 0 || length >= sizeof path) return false;
  Image image{path, {}};
  dl_iterate_phdr(collectCode, &image);
  if (image.code.empty()) return false;
  Walk walk{&image, false};
  _Unwind_Backtrace(visitFrame, &walk);
  return walk.found;
}
