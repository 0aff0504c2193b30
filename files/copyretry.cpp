#include "files/copyretry.h"

namespace kerumina {

bool CopyRetry::failed(Clock::time_point now, const CopyProbe& seen) {
    failing_ = true;
    causeSeen_ = !seen.clear();
    pauseEnds_ = now + pause_;
    const bool tell = !told_;
    told_ = true;
    return tell;
}

bool CopyRetry::written() {
    failing_ = false;
    const bool end = told_;
    told_ = false;
    return end;
}

bool CopyRetry::probeMayHelp(Clock::time_point now) const { return failing_ && causeSeen_ && now < pauseEnds_; }

bool CopyRetry::mayTry(Clock::time_point now) const { return !failing_ || now >= pauseEnds_; }

bool CopyRetry::mayTry(Clock::time_point now, const CopyProbe& look) const {
    // Only a cause the look saw can be seen gone; one it never saw could
    // still be there, and a try per change would hammer the disk.
    return mayTry(now) || (causeSeen_ && look.clear());
}

}  // namespace kerumina
