// The notice's expected duration agrees with the time left the transfer
// shows once it runs, and grows with the program.

#include <gtest/gtest.h>

#include <string>

#include "model/editorstate.h"
#include "tests/transfer/programs.h"
#include "transfer/menubytes.h"
#include "transfer/noticewords.h"
#include "transfer/signal.h"

namespace kerumina {
namespace {

// The N of "転送時間: 約 N 秒"; -1 for any other text.
int SecondsIn(const std::string& text) {
    const std::string head = "転送時間: 約 ", tail = " 秒";
    if (text.size() <= head.size() + tail.size() || text.compare(0, head.size(), head) != 0 ||
        text.compare(text.size() - tail.size(), tail.size(), tail) != 0)
        return -1;
    const std::string digits = text.substr(head.size(), text.size() - head.size() - tail.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(digits);
}

TEST(NoticeWords, DurationAgreesWithTheTimeLeftAtTheStart) {
    EXPECT_EQ(noticewords::DurationText(EncodeMenus(MakeStartupState())), "");  // nothing to send

    int before = 0;
    for (const EditorState& program : {testing::WorkedExample(), testing::FullProgram()}) {
        const MenuBytes encoded = EncodeMenus(program);
        const int seconds = SecondsIn(noticewords::DurationText(encoded));
        // What the overlay counts down from once the transfer starts.
        const SignalSequencer sequencer(TransmissionBytes(encoded));
        const int ms = sequencer.ticksToCome() * kTickMs + sequencer.pauseMsToCome();
        EXPECT_EQ(seconds, (ms + 999) / 1000);
        EXPECT_GT(seconds, before);
        before = seconds;
    }
}

}  // namespace
}  // namespace kerumina
