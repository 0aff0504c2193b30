// The usage page: F1 and ヘルプ → 使い方 open one window of its own, with a
// heading for each part of the work and the editor's artwork drawn in it.
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "tests/ui/mainwindowtest.h"
#include "ui/windows/HelpFrm.h"

class TestHelp : public MainWindowTest {
    Q_OBJECT

    TFrmHelp* shownHelp() const {
        auto* help = window_->findChild<TFrmHelp*>("TFrmHelp");
        return help && help->isVisible() ? help : nullptr;
    }

private slots:
    void menuEntryStandsAboveTheVersionBox() {
        const QList<QAction*> entries = window_->controls().Help1->actions();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0], window_->controls().Usage1);
        QCOMPARE(entries[0]->text(), QStringLiteral("使い方 (&U)"));
        QCOMPARE(entries[0]->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(entries[1], window_->controls().Abort1);
    }

    void f1AndTheMenuOpenOneWindow() {
        QVERIFY(!shownHelp());
        QTest::keyClick(window_, Qt::Key_F1);
        TFrmHelp* help = shownHelp();
        QVERIFY(help);
        QVERIFY(help->isWindow());
        help->close();
        QVERIFY(!shownHelp());
        window_->controls().Usage1->trigger();
        QCOMPARE(shownHelp(), help);  // the same window again
        QCOMPARE(window_->findChildren<TFrmHelp*>().size(), 1);
    }

    void pageHasItsHeadingsAndPictures() {
        window_->controls().Usage1->trigger();
        TFrmHelp* help = shownHelp();
        QVERIFY(help);
        QStringList headings;
        for (QTextBlock block = help->HelpBrowser1->document()->begin(); block.isValid(); block = block.next())
            if (block.blockFormat().headingLevel() == 2) headings << block.text();
        QCOMPARE(headings, QStringList({"プログラムをつくる", "グリッドのきまり", "時間や回数を変える", "保存する",
                                        "ロボットに送る"}));
        const QString text = help->HelpBrowser1->toPlainText();
        for (const char* words : {"Tab", "Enter", "Esc", "ステップ 1", "リピート開始点", "ダブルクリック", "上書き保存",
                                  "Ctrl+S", "名前を付けて保存", "F5", "メニュー転送位置"})
            QVERIFY2(text.contains(QString::fromUtf8(words)), words);

        // Every picture the page names is drawn, sharp at the screen's pixel ratio.
        const QStringList pictures = help->pictureNames();
        QVERIFY(pictures.size() >= 8);
        for (const QString& name : pictures) {
            const QImage image = help->picture(name);
            QVERIFY2(!image.isNull(), qPrintable(name));
            QCOMPARE(image.devicePixelRatio(), help->devicePixelRatioF());
            QVERIFY2(image.pixelColor(image.width() / 2, image.height() / 2).alpha() > 0 ||
                         image.pixelColor(image.width() / 3, image.height() / 3).alpha() > 0,
                     qPrintable(name + " is drawn empty"));
        }
        QCOMPARE(pictures.size(), UsagePageHtml().count(QStringLiteral("<img ")));
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
