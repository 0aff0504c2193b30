#pragma once
// The optical signal on the two screen patches, as a pull-style sequence.
//
// The robot's two light sensors rest on the ClockPatch and the DataPatch. Each
// bit is put on the DataPatch while the clock is black and sampled on the
// clock's white phase; most significant bit first, white = 1. Framing patterns
// are the only places where the DataPatch changes while the clock is white.
//
// The sequencer knows nothing about time: the caller asks for the next step,
// shows it, waits (a tick is 40 ms, a pause its own length), and asks again.
// A synchronous recorder and the window's single-shot timer drive the very same
// sequence, so what the tests decode is exactly what the screen shows.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "transfer/menubytes.h"

namespace kerumina {

enum class Colour : std::uint8_t { Black = 0, White = 1 };

inline constexpr int kTickMs = 40;

struct SignalStep {
    enum class Kind : std::uint8_t {
        Tick,      // show the colours below, then wait one tick (no wait once aborted)
        Pause,     // wait pauseMs; a pause ignores the abort flag
        Progress,  // one byte has been sent (also an interrupted one): gauge + 1, no wait
        End,       // nothing more; the patches may be hidden
    };
    Kind kind = Kind::End;
    Colour clock = Colour::Black;  // colours during this tick (Tick only)
    Colour data = Colour::Black;
    bool clockChanged = false;  // against the tick before; the prepared patches are both black
    bool dataChanged = false;
    int pauseMs = 0;  // Pause only
};

class SignalSequencer {
public:
    // The three transmitted strings (checksum bytes included, in the order
    // MenuMain, MenuSub1, MenuSub2); the wire order is MenuSub2, MenuSub1, MenuMain.
    explicit SignalSequencer(const MenuBytes& transmitted);

    // The step that follows. `abortFlag` is the flag as it is now: it is tested
    // before each byte and after each bit, like the robot's sender always did.
    SignalStep next(bool abortFlag);
    bool finished() const { return finished_; }

    // What is still to come after the last step handed out, if nothing aborts.
    int ticksToCome() const;
    int pauseMsToCome() const;

private:
    struct Item {
        enum class Type : std::uint8_t { Row, Byte, Pause } type = Type::Row;
        std::optional<Colour> clock;  // Row: a pattern row; nullopt leaves the patch as it is
        std::optional<Colour> data;
        std::uint8_t byte = 0;  // Byte
        int stringId = 0;       // Byte: which SendString call it belongs to
        int pauseMs = 0;        // Pause
    };

    void addRows(std::initializer_list<std::pair<std::optional<Colour>, std::optional<Colour>>> rows);
    void addString(const Bytes& bytes);
    SignalStep tick(std::optional<Colour> clock, std::optional<Colour> data);

    std::vector<Item> items_;
    std::vector<int> ticksFrom_;  // nominal ticks from item i to the end
    std::vector<int> pauseFrom_;  // pause milliseconds from item i to the end
    std::size_t index_ = 0;
    bool inByte_ = false;
    int bit_ = 0;     // 0 = most significant
    int phase_ = 0;   // 0 data set, 1 clock white, 2 clock black, 3 bit done
    int skippedString_ = -1;
    int nextStringId_ = 0;
    Colour clock_ = Colour::Black;
    Colour data_ = Colour::Black;
    bool finished_ = false;
};

// 102 + 24 x (bytes of the three transmitted strings): header bytes and patterns included.
int SignalTickCount(const MenuBytes& transmitted);
// Pause after a sub menu: (20 - length) x 4 ms, never below 0.
int PauseAfter(const Bytes& transmitted);
// The gauge's maximum: MenuBytes lengths before the checksum bytes, plus 5.
int GaugeMaximum(const MenuBytes& menuBytes);

// Every step of a transfer run without waits. The abort flag becomes set after
// `abortAfterTicks` ticks have been shown (during the wait of that tick).
std::vector<SignalStep> RecordSignal(const MenuBytes& transmitted, std::optional<int> abortAfterTicks = {});
// One line per tick, clock colour then data colour ("BW"), and "P 80" per
// pause; lines end with '\n'.
std::string RenderTimeline(const std::vector<SignalStep>& steps);

}  // namespace kerumina
