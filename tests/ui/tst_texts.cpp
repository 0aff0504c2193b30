// Every text of the editor reads right: each character has a glyph in the
// font the editor chooses, Qt's own texts are Japanese, and numbers keep their
// point in a German session.

#include <clocale>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "model/editorstate.h"
#include "tests/transfer/programs.h"
#include "tests/ui/whenmodal.h"
#include "transfer/menubytes.h"
#include "ui/MainFrm.h"
#include "ui/app/Language.h"
#include "ui/document/FileCommands.h"
#include "ui/recovery/RecoveryNotice.h"
#include "ui/support/Fonts.h"
#include "ui/windows/AbortFrm.h"
#include "ui/windows/AskFrm.h"
#include "ui/windows/CycFrm.h"
#include "ui/windows/FrmTime.h"
#include "ui/windows/MsgFrm.h"
#include "ui/windows/SimFrm.h"
#include "ui/windows/TextFrm.h"
#include "ui/windows/WarnFrm.h"

using namespace kerumina;

namespace {

// One text on its way to the glyph checks. The font travels with it because NotInFont asks that
// very font, and `where` only names the place in a failure message.
struct ShownText {
    QString where;
    QString text;
    QFont font;
};

// The texts a window shows: its title, and the texts, tooltips, actions and
// list rows of everything inside it, each with the font it is drawn in.
void Collect(QWidget* window, std::vector<ShownText>& out) {
    const QString name =
        window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : window->objectName();
    out.push_back({name + " title", window->windowTitle(), QApplication::font("QWidget")});
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // findChildren leaves out the window itself, so it is put in front to have its own tooltip and
    // actions walked too.
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        const QString where = name + "/" + w->objectName() + " " + w->metaObject()->className();
        // Tooltips are drawn by Qt's tip label in that class's font, not in the font of the widget
        // they belong to.
        out.push_back({where + " tooltip", w->toolTip(), QApplication::font("QTipLabel")});
        if (auto* label = qobject_cast<QLabel*>(w)) out.push_back({where, label->text(), label->font()});
        if (auto* button = qobject_cast<QAbstractButton*>(w)) out.push_back({where, button->text(), button->font()});
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) out.push_back({where, memo->toPlainText(), memo->font()});
        if (auto* list = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i)
                out.push_back({where, list->item(i)->text(), list->item(i)->font()});
        for (QAction* action : w->actions()) {
            out.push_back({where + " action", action->text(), w->font()});
            // A submenu is walked as a window of its own. One that is also a child of the window
            // may be collected twice, which only repeats its check.
            if (action->menu()) Collect(action->menu(), out);
        }
    }
}

// Runs `open`, which shows a modal window, and collects that window's texts.
void CollectModal(const std::function<void()>& open, std::vector<ShownText>& out) {
    // Stays false when `open` returns without a modal window; the check at the end then fails
    // instead of letting a dialog go unread.
    bool seen = false;
    QObject scope;  // the wait ends with the window
    // Set up before `open`, which does not return until its modal window is closed. The lambda
    // runs meanwhile, and its close() is what lets `open` come back. It refers to locals here, so
    // the wait must not outlive this call.
    WhenModalOf(&scope, nullptr, [&](QWidget* modal) {
        Collect(modal, out);
        seen = true;
        modal->close();
    });
    open();
    QVERIFY(seen);
}

// The characters of `text` that no face of the editor's family list has.
QString NotInEditorFamilies(const QString& text) {
    // Built at the first call and kept for the whole run. With no family installed the list is
    // empty, and every character from 0x20 up is reported missing.
    static const std::vector<QRawFont> faces = [] {
        std::vector<QRawFont> found;
        // For a family that is not installed QFont quietly substitutes another, whose glyphs would
        // then count as the editor's; such families are left out.
        const QStringList installed = QFontDatabase::families();
        for (const QString& family : UiFontFamilies())
            if (installed.contains(family)) found.push_back(QRawFont::fromFont(QFont(family)));
        return found;
    }();
    QString missing;
    // Walked as whole code points, so a character stored as a surrogate pair is looked up once and
    // not as two halves.
    for (const char32_t c : text.toUcs4()) {
        // Tabs and line breaks (0x09, 0x0A) steer the layout and need no glyph.
        if (c < 0x20) continue;
        bool covered = false;
        for (const QRawFont& face : faces) covered = covered || face.supportsCharacter(c);
        if (!covered) missing += QString::fromUcs4(&c, 1);
    }
    return missing;
}

// Asks the one font a text is shown in, where NotInEditorFamilies asks the whole family list. A
// text has to pass both.
QString NotInFont(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    QString missing;
    for (const char32_t c : text.toUcs4())
        if (c >= 0x20 && !metrics.inFontUcs4(c)) missing += QString::fromUcs4(&c, 1);
    return missing;
}

// Every action and condition the listing can word, in all three menus.
MenuBytes EveryListedItem() {
    MenuBytes menus;
    // Eight pairs, 0x11 to 0x18, each with the value 25: action 3 gives 0x13, 25. With the nine
    // 0xA1 pairs and the single 0x80 pair below, main holds 18 pairs, 36 bytes.
    for (std::uint8_t action = 1; action <= 8; ++action)
        menus.main.insert(menus.main.end(), {std::uint8_t(0x10 | action), 25});
    for (std::uint8_t light = 0; light <= 8; ++light) menus.main.insert(menus.main.end(), {0xA1, light});
    menus.main.insert(menus.main.end(), {0x80, 0x00});
    menus.sub1 = {0x12, 5, 0x24, 1};
    menus.sub2 = {0x13, 255, 0x28, 0};
    return menus;
}

}  // namespace

// Fonts and translations are set once for all tests, but each test builds its own windows, since
// the German one must change the locale before its window exists.
class TestTexts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // A failure here makes Qt Test leave out the test functions, so a missing catalogue is
        // reported once and not as a row of untranslated texts.
        QVERIFY2(InstallQtTranslations(*qApp), "Qt's Japanese catalogue (qt6-translations-l10n) is not installed");
        UseEditorFonts();
    }

    void everyCharacterHasAGlyph();
    void qtTextsAreJapanese();
    void germanSessionKeepsThePoint();
};

// Collects the texts of all windows first and checks them in one loop at the end. A new dialog
// needs only another Collect or CollectModal line.
void TestTexts::everyCharacterHasAGlyph() {
    std::vector<ShownText> texts;
    TFrmMain window;
    window.session().stateForSetUp() = testing::FullProgram();
    // The state was replaced behind the window's back; without this the labels would still show
    // the startup program.
    window.syncView();
    window.show();
    Collect(&window, texts);
    // Collect reads labels, buttons, memos, lists and actions; the tab captions are taken straight
    // from the strips.
    for (const TabStrip* strip : {&window.state().paletteTabs, &window.state().menuTabs})
        for (int t = 0; t < strip->count(); ++t)
            texts.push_back({"tab", QString::fromStdString(strip->caption(t)), UiFont(14, true)});

    const MenuBytes every = EveryListedItem();
    CollectModal([&] { ShowListing(&window, every); }, texts);
    CollectModal([&] { ShowAboutBox(&window); }, texts);
    int value = 10;
    CollectModal([&] { ShowTimeDialog(&window, QStringLiteral("⑨時間設定"), value); }, texts);
    CollectModal([&] { ShowRepeatDialog(&window, value); }, texts);
    CollectModal([&] { ShowTransferNotice(&window); }, texts);
    CollectModal([&] { ConfirmOverwrite(&window, QStringLiteral("/tmp/ロボットの道.dat")); }, texts);
    CollectModal([&] { AskSaveChanges(&window); }, texts);
    CollectModal([&] { AskRestore(&window, QDateTime(QDate(2026, 12, 31), QTime(23, 59))); }, texts);
    // Never shown: Collect reads a window's texts whether or not it is visible.
    TFrmCopyNotice notice(QStringLiteral("No space left on device"));
    Collect(&notice, texts);

    // The file messages: missing, bad content, cannot open, cannot save.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString bad = dir.filePath("bad.dat");
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a program");
    file.close();
    EditorState state = MakeStartupState();
    // A directory's path stands in for a file that cannot be opened or written, since that fails
    // whatever rights the user has.
    CollectModal([&] { ReadProgramForOpen(&window, dir.filePath("missing.dat"), state.workingRecord()); }, texts);
    CollectModal([&] { ReadProgramForOpen(&window, bad, state.workingRecord()); }, texts);
    CollectModal([&] { ReadProgramForOpen(&window, dir.path(), state.workingRecord()); }, texts);
    CollectModal([&] { SaveProgramFile(&window, state, dir.path()); }, texts);

    TFrmSim sim(every);
    Collect(&sim, texts);

    // CollectModal proves only that some modal window came up; this proves that the missing-file
    // message itself went through the checks.
    bool sawFileMessages = false;
    for (const ShownText& shown : texts) {
        if (shown.text.contains(QStringLiteral("「missing.dat」が見つかりません。"))) sawFileMessages = true;
        const QString notInFamilies = NotInEditorFamilies(shown.text);
        QVERIFY2(notInFamilies.isEmpty(), qPrintable(shown.where + ": no face of the editor has " + notInFamilies));
        const QString notInFont = NotInFont(shown.text, shown.font);
        QVERIFY2(notInFont.isEmpty(), qPrintable(shown.where + ": its font has no glyph for " + notInFont));
    }
    QVERIFY2(sawFileMessages, "the file messages were walked");
}

// The texts Qt itself puts in the editor: the file dialog, the memo's context menu.
void TestTexts::qtTextsAreJapanese() {
    // One character from U+3000 up is enough, so a mixed text passes: 開く(O) does by its 開
    // (U+958B), while Open has none and is reported.
    const auto japanese = [](const QString& text) {
        for (const QChar c : text)
            if (c.unicode() >= 0x3000) return true;
        return false;
    };
    QStringList english;
    QObject scope;  // the wait ends with this test
    WhenModalOf(&scope, nullptr, [&](QWidget* modal) {
        QVERIFY(qobject_cast<QFileDialog*>(modal));
        for (QLabel* label : modal->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty() && !japanese(label->text())) english << label->text();
        for (QAbstractButton* button : modal->findChildren<QAbstractButton*>())
            if (button->isVisible() && !button->text().isEmpty() && !japanese(button->text()))
                english << button->text();
        modal->close();
    });
    QWidget main;
    ChooseProgramToOpen(&main, QDir::tempPath());
    QVERIFY2(english.isEmpty(), qPrintable(english.join(" | ")));

    QPlainTextEdit memo;
    // The caller owns the menu that createStandardContextMenu returns.
    std::unique_ptr<QMenu> menu(memo.createStandardContextMenu());
    // Separators carry no text and would be taken for untranslated entries.
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && !japanese(action->text())) english << action->text();
    QVERIFY2(english.isEmpty(), qPrintable(english.join(" | ")));
}

void TestTexts::germanSessionKeepsThePoint() {
    // setlocale returns null and changes nothing when the locale is not installed, so there is
    // nothing to restore before the skip.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) QSKIP("de_DE.UTF-8 is not available here");
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // A failing check leaves the test by a plain return; the guard puts both locales back on that
    // way out too.
    const auto restore = qScopeGuard([&] {
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(before);
    });
    char probe[8];
    std::snprintf(probe, sizeof probe, "%.1f", 2.5);
    QCOMPARE(QString::fromLatin1(probe), QStringLiteral("2,5"));  // the locale really writes commas

    // Built only after both locales are German, so its labels are worded under them from the
    // start.
    TFrmMain window;
    window.session().stateForSetUp() = testing::WorkedExample();
    window.syncView();
    QCOMPARE(window.findChild<QLabel*>("Label73")->text(), QStringLiteral("1.0"));
    QCOMPARE(window.findChild<QLabel*>("Label81")->text(), QStringLiteral("9.0"));
    QCOMPARE(window.findChild<QLabel*>("Label154")->text(), QStringLiteral("005"));

    QString listing;
    // Must be waiting before extShow1Click opens the listing. If no window came, `listing` would
    // stay empty and the first check on it would fail.
    WhenModalOf(&window, nullptr, [&](QWidget* modal) {
        listing = modal->findChild<QPlainTextEdit*>("FlatMemo1")->toPlainText();
        modal->close();
    });
    window.extShow1Click();
    QVERIFY2(listing.contains(QStringLiteral("前進 \t1.0 秒")), qPrintable(listing));
    QVERIFY2(listing.contains(QStringLiteral("停止 \t2.0 秒")), qPrintable(listing));
    QVERIFY2(listing.contains(QStringLiteral("005 回")), qPrintable(listing));
}

QTEST_MAIN(TestTexts)
#include "tst_texts.moc"
