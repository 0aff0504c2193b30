// The usage page: F1 and ヘルプ → 使い方 open one window of its own, with a
// heading for each part of the work and the editor's artwork drawn in it.
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "tests/ui/mainwindowtest.h"
#include "ui/support/ZoomMap.h"
#include "ui/windows/HelpFrm.h"

class TestHelp : public MainWindowTest {
    Q_OBJECT

    TFrmHelp* shownHelp() const {
        auto* help = window_->findChild<TFrmHelp*>("TFrmHelp");
        return help && help->isVisible() ? help : nullptr;
    }

private slots:
    void cleanup() {
        window_->controls().ZoomReset1->trigger();  // the zoom is kept in the settings
        MainWindowTest::cleanup();
    }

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

    // At 200 % the page's font, margin and pictures are twice their size, the
    // pictures drawn again from their SVGs, also while the window is open.
    void pageGrowsWithTheZoom() {
        const auto shown = [this] {
            struct Shown {
                int font;
                QSize window;
                QSize picture;   // device pixels of the first picture
                double laidOut;  // its width on the page
            };
            TFrmHelp* help = shownHelp();
            const QString first = help->pictureNames().value(0);
            double laidOut = 0;
            for (QTextBlock block = help->HelpBrowser1->document()->begin(); block.isValid() && laidOut == 0;
                 block = block.next())
                for (auto it = block.begin(); !it.atEnd(); ++it)
                    if (const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
                        image.isValid() && image.name() == first) {
                        laidOut = image.width();
                        break;
                    }
            return Shown{help->HelpBrowser1->font().pixelSize(), help->size(), help->picture(first).size(), laidOut};
        };
        window_->controls().ZoomReset1->trigger();
        window_->controls().Usage1->trigger();
        QVERIFY(shownHelp());
        const auto atDesign = shown();
        QVERIFY(atDesign.laidOut > 0);

        while (window_->state().view.zoom.percent < 200) window_->controls().ZoomIn1->trigger();
        QCOMPARE(window_->state().view.zoom.percent, 200);
        const auto atDouble = shown();
        QCOMPARE(atDouble.font, 2 * atDesign.font);
        QCOMPARE(atDouble.window, 2 * atDesign.window);
        QCOMPARE(atDouble.picture, 2 * atDesign.picture);
        QCOMPARE(atDouble.laidOut, 2 * atDesign.laidOut);

        // Closed and opened again at 200 %: the same; back at 100 %: as at first.
        shownHelp()->close();
        window_->controls().Usage1->trigger();
        QCOMPARE(shown().picture, atDouble.picture);
        window_->controls().ZoomReset1->trigger();
        const auto back = shown();
        QCOMPARE(back.font, atDesign.font);
        QCOMPARE(back.picture, atDesign.picture);
        QCOMPARE(back.window, atDesign.window);
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
