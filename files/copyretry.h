#pragma once
// When a recovery copy that could not be written is tried again. A disk
// that stays full must not be hammered, so after a failed try the next one
// waits for a pause; but a change during the pause is written at once when
// a cheap look at the folder (CopyProbe) saw the cause at the failure and
// sees it gone now: space was freed, the folder can be made or written
// again, the lock can be taken. A failure the look could not see (an I/O
// error, a quota) waits for the pause. The clock is the caller's.

#include <chrono>

namespace kerumina {

// What a cheap look at the recovery folder says of the next write's chances.
struct CopyProbe {
    bool folder = true;    // the folder is there and usable, or can be made
    bool writable = true;  // files may be made where it is (or would be)
    bool room = true;      // free space for a copy and its temporary
    bool lock = true;      // the lock is held at its name, or can be taken
    bool clear() const { return folder && writable && room && lock; }
};

class CopyRetry {
public:
    using Clock = std::chrono::steady_clock;

    explicit CopyRetry(Clock::duration pause) : pause_(pause) {}
    void setPause(Clock::duration pause) { pause_ = pause; }

    // A try failed at `now`; `seen` is the look at the folder right after.
    // True when the failure is to be told: the first since a copy was written.
    bool failed(Clock::time_point now, const CopyProbe& seen);
    // A copy was written. True when a failure had been told, so the notice ends.
    bool written();
    // A removal went through: no pause any more, the notice stays.
    void removed() { failing_ = false; }

    bool failing() const { return failing_; }
    Clock::time_point pauseEnds() const { return pauseEnds_; }
    // Whether a look at the folder could let a try through now: during a
    // pause that followed a failure the look saw.
    bool probeMayHelp(Clock::time_point now) const;
    // Whether a copy waiting at `now` is tried: no failure before it or the
    // pause over; with a look taken now, also when it is clear where the
    // look at the failure was not.
    bool mayTry(Clock::time_point now) const;
    bool mayTry(Clock::time_point now, const CopyProbe& look) const;

private:
    Clock::duration pause_;
    bool failing_ = false;
    bool told_ = false;
    bool causeSeen_ = false;
    Clock::time_point pauseEnds_{};
};

}  // namespace kerumina
