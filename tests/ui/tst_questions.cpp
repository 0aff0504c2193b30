// The two questions from the keyboard: the same letters answer both, alone
// or with Alt, Escape is the Cancel answer, and Enter on the overwrite
// question keeps the file. A long file name wraps instead of being cut.

#include <algorithm>
#include <memory>

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "tests/ui/whenmodal.h"
#include "ui/windows/AskFrm.h"
#include "ui/windows/MsgFrm.h"

namespace {

// SaveChanges and Restore use the same form, TFrmAsk, with and without a Cancel button. Overwrite
// uses TFrmMsg, which knows only two answers.
enum class Which { Overwrite, SaveChanges, Restore };
// What the question answered: the modal result the caller reads.
enum class Said { Yes, No, Cancel, Open };

// Opens the question, types one key at whatever has the focus, and reads the answer.
Said Type(Which which, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // Owns the form on every way out, including the early returns while the question is still
    // open.
    std::unique_ptr<QDialog> form;
    if (which == Which::Overwrite) {
        // askAbout() belongs to TFrmMsg, so it is called before the form is handed over as a plain
        // QDialog.
        auto* msg = new TFrmMsg;
        msg->askAbout(QStringLiteral("/tmp/a.dat"));
        form.reset(msg);
    } else {
        const bool withCancel = which == Which::SaveChanges;
        form.reset(new TFrmAsk(QStringLiteral("確認"), QStringLiteral("保存しますか？"), withCancel));
    }
    // open() returns at once, where exec() would block before the key could be typed.
    form->open();
    // A widget has the keyboard focus only in the active window, so the form must be active before
    // the focus is asked for.
    QApplication::setActiveWindow(form.get());
    if (!QTest::qWaitForWindowActive(form.get())) return Said::Open;
    // The key goes where a user's would. A button with the focus reacts to Space itself and passes
    // letters it has no use for up to the form. If nothing has the focus, the form gets the key
    // directly.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
    QTest::keyClick(target, key, modifiers);
    // A button's own mnemonic (はい (&Y)) presses it after a short flash.
    if (!QTest::qWaitFor([&form] { return !form->isVisible(); }, 500)) return Said::Open;
    // The dialog result has just two values, so Escape, which rejects the dialog, reads as No.
    if (which == Which::Overwrite) return form->result() == QDialog::Accepted ? Said::Yes : Said::No;
    // The cast is valid because both remaining questions were created as TFrmAsk above.
    switch (static_cast<TFrmAsk*>(form.get())->answer()) {
    case TFrmAsk::Answer::Yes: return Said::Yes;
    case TFrmAsk::Answer::No: return Said::No;
    case TFrmAsk::Answer::Cancel: return Said::Cancel;
    }
    return Said::Open;
}

}  // namespace

// No members and no init(): each test creates the forms it needs, so the order of the tests does
// not matter.
class TestQuestions : public QObject {
    Q_OBJECT

private slots:
    void keysAnswer_data();
    void keysAnswer();
    void overwriteDefaultsToNo();
    void longNamesWrap_data();
    void longNamesWrap();
    void restoreNamesTheYearOfAnotherYear_data();
    void restoreNamesTheYearOfAnotherYear();
};

// The rows are measured against 17 December 2026, the day passed to AskRestore() below.
void TestQuestions::restoreNamesTheYearOfAnotherYear_data() {
    QTest::addColumn<QDateTime>("written");
    QTest::addColumn<QString>("when");
    // 350 days before that day but in the same year, so no year is shown: the calendar year
    // decides, not the time that has passed.
    QTest::newRow("this year") << QDateTime(QDate(2026, 1, 1), QTime(0, 0)) << QStringLiteral("1月1日 00:00");
    QTest::newRow("2000") << QDateTime(QDate(2000, 1, 1), QTime(0, 0)) << QStringLiteral("2000年1月1日 00:00");
    // A later year is named as well, so the rule is "another year" and not "an earlier one".
    QTest::newRow("2100") << QDateTime(QDate(2100, 1, 1), QTime(0, 0)) << QStringLiteral("2100年1月1日 00:00");
    // One minute before the time in the first row, and the year appears: this is the exact border
    // between the two forms of the text.
    QTest::newRow("last year") << QDateTime(QDate(2025, 12, 31), QTime(23, 59))
                               << QStringLiteral("2025年12月31日 23:59");
}

void TestQuestions::restoreNamesTheYearOfAnotherYear() {
    QFETCH(QDateTime, written);
    QFETCH(QString, when);
    // Gives WhenModalOf() an object to belong to, as there is no window here; it goes away at the
    // end of the test.
    QObject scope;
    QString text;
    // Set up first, because AskRestore() returns only when the question has been answered. The
    // text is copied out while the form is still open. The class name given here is what makes the
    // static casts valid.
    WhenModalOf(&scope, "TFrmAsk", [&text](QWidget* w) {
        text = static_cast<TFrmAsk*>(w)->TntLabel2->text();
        static_cast<TFrmAsk*>(w)->FlatButton2->click();
    });
    // Today is an argument, so the expected texts do not depend on the day the test is run.
    QCOMPARE(AskRestore(nullptr, written, QDate(2026, 12, 17)), TFrmAsk::Answer::No);
    QCOMPARE(text, when + QStringLiteral(" に保存されずに終了したプログラムがあります。復元しますか？"));
}

// Key and modifiers travel as plain integers and are turned back into Qt's types in keysAnswer().
void TestQuestions::keysAnswer_data() {
    QTest::addColumn<Which>("which");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<Said>("said");
    // Enter differs on purpose between the forms: it says No to overwriting, where Yes would lose
    // a file, and Yes to saving. Escape is No where there are two answers and Cancel where there
    // are three.
    const struct {
        const char* name;
        Which which;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Said said;
    } cases[] = {
        {"overwrite N", Which::Overwrite, Qt::Key_N, Qt::NoModifier, Said::No},
        {"overwrite Alt+N", Which::Overwrite, Qt::Key_N, Qt::AltModifier, Said::No},
        {"overwrite Y", Which::Overwrite, Qt::Key_Y, Qt::NoModifier, Said::Yes},
        {"overwrite Alt+Y", Which::Overwrite, Qt::Key_Y, Qt::AltModifier, Said::Yes},
        {"overwrite Escape", Which::Overwrite, Qt::Key_Escape, Qt::NoModifier, Said::No},
        {"overwrite Enter keeps the file", Which::Overwrite, Qt::Key_Return, Qt::NoModifier, Said::No},
        {"overwrite Space keeps the file", Which::Overwrite, Qt::Key_Space, Qt::NoModifier, Said::No},
        {"save changes N", Which::SaveChanges, Qt::Key_N, Qt::NoModifier, Said::No},
        {"save changes Alt+N", Which::SaveChanges, Qt::Key_N, Qt::AltModifier, Said::No},
        {"save changes Y", Which::SaveChanges, Qt::Key_Y, Qt::NoModifier, Said::Yes},
        {"save changes Alt+Y", Which::SaveChanges, Qt::Key_Y, Qt::AltModifier, Said::Yes},
        {"save changes Escape", Which::SaveChanges, Qt::Key_Escape, Qt::NoModifier, Said::Cancel},
        {"save changes Enter", Which::SaveChanges, Qt::Key_Return, Qt::NoModifier, Said::Yes},
        {"restore N", Which::Restore, Qt::Key_N, Qt::NoModifier, Said::No},
        {"restore Alt+Y", Which::Restore, Qt::Key_Y, Qt::AltModifier, Said::Yes},
        {"a stray letter answers nothing", Which::Overwrite, Qt::Key_X, Qt::NoModifier, Said::Open},
    };
    for (const auto& c : cases)
        QTest::newRow(c.name) << c.which << static_cast<int>(c.key) << static_cast<int>(c.modifiers) << c.said;
}

void TestQuestions::keysAnswer() {
    QFETCH(Which, which);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(Said, said);
    QCOMPARE(Type(which, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers)), said);
}

void TestQuestions::overwriteDefaultsToNo() {
    TFrmMsg form;
    form.askAbout(QStringLiteral("/tmp/a.dat"));
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Both properties matter: Enter presses the default button and Space the one with the focus.
    // If either were on the Yes button, that key would overwrite the file.
    QVERIFY(form.FlatButton2->isDefault());
    QVERIFY(!form.FlatButton1->isDefault());
    QCOMPARE(QApplication::focusWidget(), form.FlatButton2);
}

// lines counts the whole text, name and question together; whole says whether the name must
// survive uncut.
void TestQuestions::longNamesWrap_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("whole");
    QTest::newRow("short") << QStringLiteral("a.dat") << 1 << true;
    // The name shares its line with the first sentence, and the second sentence moves down as one
    // piece.
    QTest::newRow("a name and the first sentence fill a line") << QStringLiteral("time-by-keys-and-more.dat") << 2
                                                               << true;
    // 12 times 4 characters and 2 more make 50 before the extension.
    QTest::newRow("50 Japanese characters") << QStringLiteral("ロボット").repeated(12) + QStringLiteral("ろぼ.dat") << 3
                                            << true;
    // 44 characters with no space to break at, so the line has to break inside the name.
    QTest::newRow("Latin without spaces") << QStringLiteral("program_").repeated(5) + QStringLiteral(".dat") << 2
                                          << true;
    // 160 characters and then a different one, so the test can tell the kept ending from the
    // repeated part.
    QTest::newRow("past three lines") << QStringLiteral("ロボット").repeated(40) + QStringLiteral("終.dat") << 3
                                      << false;
}

// The question keeps its width; the name wraps onto at most three lines,
// and only past that loses its middle, keeping its start and extension.
void TestQuestions::longNamesWrap() {
    QFETCH(QString, name);
    QFETCH(int, lines);
    QFETCH(bool, whole);
    TFrmMsg form;
    // The folder is passed in but is not part of the expected text, so the comparison with name
    // also shows that it is left out.
    form.askAbout(QStringLiteral("/home/kid/") + name);
    const QString question = QStringLiteral("は既に存在します。上書きしますか？");
    const QString shown = form.TntLabel2->text();
    const QStringList shownLines = shown.split(QLatin1Char('\n'));
    QCOMPARE(shownLines.size(), lines);
    // Measured in the label's own font, so the check follows whatever font the machine provides.
    const QFontMetrics metrics(form.TntLabel2->font());
    for (const QString& line : shownLines)
        QVERIFY2(metrics.horizontalAdvance(line) <= form.TntLabel2->width(), qPrintable(line));
    // The question's two sentences are never split between lines.
    for (const QString& sentence : {QStringLiteral("は既に存在します。"), QStringLiteral("上書きしますか？")})
        QVERIFY2(std::any_of(shownLines.begin(), shownLines.end(),
                             [&](const QString& line) { return line.contains(sentence); }),
                 qPrintable(shown));
    // Joined without a separator, the lines must give back the text exactly, so a break may add no
    // hyphen and drop no character. Cutting off the question then leaves the name alone.
    QString joined = shownLines.join(QString());
    QVERIFY(joined.endsWith(question));
    joined.chop(question.size());
    if (whole) {
        QCOMPARE(joined, name);
    } else {
        // 0x2026 is the ellipsis that stands for the missing middle. The name's first word and its
        // last character with the extension must remain around it.
        QVERIFY(joined.contains(QChar(0x2026)));
        QVERIFY(joined.startsWith(QStringLiteral("ロボット")));
        QVERIFY(joined.endsWith(QStringLiteral("終.dat")));
    }
    // The label grows downwards with its lines, and even three of them must end above the lower
    // edge of the picture.
    QVERIFY(form.TntLabel2->geometry().bottom() < form.TntImage1->geometry().bottom());
    // The label and the window as for a short name (their places: tst_layout).
    TFrmMsg shortName;
    // A second form with a name that fits one line gives the sizes to compare with, so no pixel
    // numbers are needed here.
    shortName.askAbout(QStringLiteral("/home/kid/a.dat"));
    QCOMPARE(form.TntLabel2->width(), shortName.TntLabel2->width());
    QCOMPARE(form.size(), shortName.size());
    // The accessible name has no line breaks and no ellipsis: a screen reader gets the full name
    // even where the label shows it shortened.
    QCOMPARE(form.TntLabel2->accessibleName(), name + question);
}

QTEST_MAIN(TestQuestions)
#include "tst_questions.moc"
