// Each word of the editor has one spelling wherever it is shown: the menus,
// the questions, the reader's words, refusals and file messages. Only the
// listing keeps the robot's own words byte for byte (its golden files check it).
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "files/documenttexts.h"
#include "model/editorstate.h"
#include "model/editsession.h"
#include "model/menucaptions.h"
#include "model/palette.h"
#include "model/placement.h"
#include "model/windowwords.h"
#include "transfer/noticewords.h"
#include "transfer/readerwords.h"

namespace kerumina {
namespace {

std::vector<std::string> EditorWords() {
    std::vector<std::string> words;
    for (std::string_view caption : AllMenuCaptions()) words.emplace_back(caption);
    for (const char* word : {windowwords::kYes, windowwords::kNo, windowwords::kCancel, windowwords::kListingName,
                             windowwords::kGridScrollName, noticewords::kSteps, noticewords::kWhereRobotStands,
                             documenttexts::kErrorTitle, documenttexts::kSaveChanges})
        words.emplace_back(word);
    for (const char* heading : windowwords::kPaletteHeadings) words.emplace_back(heading);
    const EditorState state = MakeStartupState();
    for (int item = 0; item < kPaletteItemCount; ++item) {
        words.push_back(readerwords::PaletteItem(state, item));
        words.push_back(readerwords::PaletteItemDescription(state, item));
    }
    for (int why = 0; why <= static_cast<int>(PlaceRefusal::TwoCells); ++why)
        words.emplace_back(PlaceRefusalText(static_cast<PlaceRefusal>(why)));
    for (int refusal = 0; refusal <= static_cast<int>(Refusal::NothingToClear); ++refusal)
        words.emplace_back(RefusalText(static_cast<Refusal>(refusal)));
    for (int failure = 0; failure <= static_cast<int>(LoadFailure::BadContent); ++failure)
        words.push_back(documenttexts::OpenFailureText(static_cast<LoadFailure>(failure), ReadResult::BadSignature,
                                                       false, 0, "a.dat"));
    words.push_back(documenttexts::SaveFailureText(0, "a.dat"));
    return words;
}

TEST(Spelling, OneSpellingForEachWord) {
    // Rejected spelling → the one the editor writes.
    const std::pair<const char*, const char*> rejected[] = {
        {"名前をつけて", "名前を付けて"},
        {"センサ－", "センサー"},  // U+FF0D for the long vowel mark
        {"（", "ASCII parentheses"},
        {"）", "ASCII parentheses"},
    };
    for (const std::string& word : EditorWords())
        for (const auto& [bad, good] : rejected) EXPECT_EQ(word.find(bad), std::string::npos) << word << ": " << good;
}

TEST(Spelling, MnemonicsStandAfterASpace) {
    // "消去 (&X)", never "消去(&X)".
    for (std::string_view caption : AllMenuCaptions()) {
        const std::size_t mark = caption.find("(&");
        if (mark != std::string_view::npos) EXPECT_EQ(caption.substr(mark - 1, 1), " ") << caption;
    }
}

}  // namespace
}  // namespace kerumina
