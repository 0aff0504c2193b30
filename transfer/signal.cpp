/*
 * Lays out a whole transfer as a flat list of rows, bytes and pauses, then hands it out one step
 * per call. The constructor fills the list and its running totals; next() then moves a cursor of
 * item, bit and phase through it. Colours go through tick(), which remembers the last ones shown,
 * so the steps build on each other. RecordSignal runs the same sequencer to its end without
 * waiting, and RenderTimeline turns the recorded steps into text.
 */
#include "transfer/signal.h"

#include <algorithm>

namespace kerumina {
namespace {

constexpr auto B = Colour::Black;
constexpr auto W = Colour::White;
constexpr std::nullopt_t keep = std::nullopt;

constexpr int kBitsPerByte = 8;
constexpr int kTicksPerBit = 3;
constexpr int kTicksPerByte = kBitsPerByte * kTicksPerBit;

}  // namespace

SignalSequencer::SignalSequencer(const MenuBytes& transmitted) {
    // The DataPatch rises from black to white while the clock is white.
    const auto separator = [this] { addRows({{B, keep}, {keep, B}, {W, keep}, {keep, W}}); };
    // The DataPatch falls from white to black while the clock is white.
    const auto start = [this] { addRows({{B, W}, {W, keep}, {keep, B}, {B, keep}}); };
    // An empty string still sends its start pattern, header and separator. The header has a string
    // id of its own, apart from the string behind it.
    const auto menu = [&](std::uint8_t header, const Bytes& string) {
        start();
        addString({header});
        if (!string.empty()) addString(string);
        separator();
    };
    const auto pause = [this](const Bytes& string) {
        Item item;
        item.type = Item::Type::Pause;
        item.pauseMs = PauseAfter(string);
        items_.push_back(item);
    };

    separator();
    menu(0x03, transmitted.sub2);
    pause(transmitted.sub2);
    menu(0x02, transmitted.sub1);
    pause(transmitted.sub1);
    menu(0x01, transmitted.main);
    addRows({{W, keep}, {keep, B}});  // closing pattern

    ticksFrom_.assign(items_.size() + 1, 0);
    pauseFrom_.assign(items_.size() + 1, 0);
    // Runs backwards because each entry builds on the one after it. The extra last entry stays 0,
    // so index_ is still a valid subscript once the items are used up.
    for (std::size_t i = items_.size(); i-- > 0;) {
        const Item& item = items_[i];
        ticksFrom_[i] = ticksFrom_[i + 1] + (item.type == Item::Type::Row    ? 1
                                             : item.type == Item::Type::Byte ? kTicksPerByte
                                                                             : 0);
        pauseFrom_[i] = pauseFrom_[i + 1] + item.pauseMs;
    }
}

void SignalSequencer::addRows(
    std::initializer_list<std::pair<std::optional<Colour>, std::optional<Colour>>> rows) {
    for (const auto& [clock, data] : rows) {
        Item item;
        item.type = Item::Type::Row;
        item.clock = clock;
        item.data = data;
        items_.push_back(item);
    }
}

void SignalSequencer::addString(const Bytes& bytes) {
    // One id for the whole call lets next() drop the rest of a string after an abort. Ids count
    // from 0, so the initial skippedString_ of -1 matches none.
    const int id = nextStringId_++;
    for (const std::uint8_t b : bytes) {
        Item item;
        item.type = Item::Type::Byte;
        item.byte = b;
        item.stringId = id;
        items_.push_back(item);
    }
}

SignalStep SignalSequencer::tick(std::optional<Colour> clock, std::optional<Colour> data) {
    SignalStep step;
    step.kind = SignalStep::Kind::Tick;
    if (clock) {
        // Compared before clock_ is overwritten. A row may repeat the colour already shown, as the
        // very first does with black: it is still a tick, but reports no change.
        step.clockChanged = *clock != clock_;
        clock_ = *clock;
    }
    if (data) {
        step.dataChanged = *data != data_;
        data_ = *data;
    }
    step.clock = clock_;
    step.data = data_;
    return step;
}

SignalStep SignalSequencer::next(bool abortFlag) {
    while (index_ < items_.size()) {
        const Item& item = items_[index_];
        switch (item.type) {
        // Rows and pauses do not look at abortFlag, so the framing is still sent after an abort.
        case Item::Type::Row: ++index_; return tick(item.clock, item.data);
        case Item::Type::Pause: {
            ++index_;
            SignalStep step;
            step.kind = SignalStep::Kind::Pause;
            step.pauseMs = item.pauseMs;
            return step;
        }
        case Item::Type::Byte:
            if (!inByte_) {
                // Tested before each byte: once set, the rest of the string is dropped.
                if (abortFlag || item.stringId == skippedString_) {
                    // Remembering the id keeps the string's remaining bytes out even if the flag
                    // is cleared again. Dropped bytes give no Progress step.
                    skippedString_ = item.stringId;
                    ++index_;
                    continue;
                }
                inByte_ = true;
                bit_ = 0;
                phase_ = 0;
            }
            switch (phase_++) {
            case 0: {
                // Bit 0 is the top one: for 0x03 the shifts 7 down to 2 give black, the shifts 1
                // and 0 white.
                const bool one = (item.byte >> (kBitsPerByte - 1 - bit_)) & 1;
                return tick(std::nullopt, one ? W : B);
            }
            case 1: return tick(W, std::nullopt);
            case 2: return tick(B, std::nullopt);
            default:
                // The bit is complete; an abort stops the byte here, and the
                // byte counts on the gauge all the same.
                if (!abortFlag && bit_ + 1 < kBitsPerByte) {
                    ++bit_;
                    phase_ = 0;
                    continue;
                }
                inByte_ = false;
                ++index_;
                return {SignalStep::Kind::Progress};
            }
        }
    }
    finished_ = true;
    return {};
}

int SignalSequencer::ticksToCome() const {
    // index_ stays on a byte until its Progress step, so the ticks already shown are taken off:
    // after the second tick of bit 5 that is 5 x 3 + 2 = 17 of 24.
    const int consumed = inByte_ ? bit_ * kTicksPerBit + std::min(phase_, kTicksPerBit) : 0;
    return ticksFrom_[index_] - consumed;
}

int SignalSequencer::pauseMsToCome() const { return pauseFrom_[index_]; }

int SignalTickCount(const MenuBytes& transmitted) {
    // The 102 are 30 rows (4 for the first separator, 8 around each of three strings, 2 to close)
    // plus 3 header bytes of 24 ticks. With 10 string bytes the total is 342.
    return 102 + kTicksPerByte * static_cast<int>(transmitted.totalSize());
}

int PauseAfter(const Bytes& transmitted) {
    // The size becomes int first, since an unsigned subtraction would wrap for long strings: 25
    // bytes give -20 and so 0, 5 bytes give 60.
    return std::max(0, (20 - static_cast<int>(transmitted.size())) * 4);
}

int GaugeMaximum(const MenuBytes& menuBytes) { return static_cast<int>(menuBytes.totalSize()) + 5; }

std::vector<SignalStep> RecordSignal(const MenuBytes& transmitted, std::optional<int> abortAfterTicks) {
    SignalSequencer sequencer(transmitted);
    std::vector<SignalStep> steps;
    int ticks = 0;
    for (;;) {
        // Only Tick steps count towards the limit; a limit of 0 sets the flag before the first
        // step.
        const bool abort = abortAfterTicks && ticks >= *abortAfterTicks;
        SignalStep step = sequencer.next(abort);
        if (step.kind == SignalStep::Kind::Tick) ++ticks;
        steps.push_back(step);
        if (step.kind == SignalStep::Kind::End) return steps;
    }
}

std::string RenderTimeline(const std::vector<SignalStep>& steps) {
    const auto letter = [](Colour c) { return c == Colour::White ? 'W' : 'B'; };
    std::string out;
    for (const SignalStep& step : steps) {
        if (step.kind == SignalStep::Kind::Tick) {
            out += letter(step.clock);
            out += letter(step.data);
            out += '\n';
        } else if (step.kind == SignalStep::Kind::Pause) {
            out += "P " + std::to_string(step.pauseMs) + '\n';
        }
    }
    return out;
}

}  // namespace kerumina
