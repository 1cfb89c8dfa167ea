#include "plugins/vfile/ProgressTab.h"

#include "plugins/vfile/Transfer.h"
#include "plugins/vfile/TransferNames.h"
#include "sdk/PlugsObject.h"

namespace {

int percentOf(const Transfer& transfer) {
  if (transfer.fileSize() <= 0) return 100;
  return static_cast<int>(transfer.transferredBytes() * 100 / transfer.fileSize());
}

}  // namespace

std::string ProgressTab::lineOf(const Transfer& transfer, int64_t nowMs) {
  return transfer.shownName() + (transfer.isSending() ? " to " : " from ") + transfer.nick() +
         ": " + transfer::sizeText(transfer.transferredBytes()) + " of " +
         transfer::sizeText(transfer.fileSize()) + " (" + std::to_string(percentOf(transfer)) +
         "%), " + transfer::sizeText(transfer.bytesPerSecond(nowMs)) + "/s";
}

std::string ProgressTab::captionOf(const std::vector<const Transfer*>& running) {
  if (running.empty()) return "";
  std::string caption = "Transfers: " + running[0]->shownName() + " " +
                        std::to_string(percentOf(*running[0])) + "%";
  if (running.size() > 1) caption += " +" + std::to_string(running.size() - 1);
  return caption;
}

void ProgressTab::show(const std::vector<const Transfer*>& running, int64_t nowMs) {
  if (running.empty()) {
    hide();
    return;
  }
  std::string caption = captionOf(running);
  if (tab == nullptr) tab = host.addSystemTab(caption.c_str());
  if (tab == nullptr) return;
  std::string page;
  for (const Transfer* transfer : running) page += lineOf(*transfer, nowMs) + "\n";
  host.setSystemTabText(tab, caption.c_str());
  SetWindowTextA(tab, page.c_str());
}

void ProgressTab::hide() {
  if (tab != nullptr) host.removeSystemTab(tab);
  tab = nullptr;
}
