/*
 * Shares one host pointer across the process; the atomic makes replacing and reading it
 * indivisible.
 */
#include "vcl/HostLink.h"

#include <atomic>

namespace {
std::atomic<IHostLink*>& InstalledLink() {
    static std::atomic<IHostLink*> link{nullptr};
    return link;
}
}  // namespace

void SetHostLink(IHostLink* Link) { InstalledLink().store(Link); }

IHostLink* GetHostLink() { return InstalledLink().load(); }
