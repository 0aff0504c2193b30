// The tab control on its own, over a strip its owner keeps: hidden tabs take
// no place and cannot be clicked, the selection counts shown tabs, clamps,
// and runs the owner's selector on every set; the absolute index points past
// the shown tabs when the selection does.
#define QTEST_QPA_MOUSE_HANDLING
#include <QTest>

#include "model/tabstrip.h"
#include "ui/widgets/FlatTab.h"

class TestFlatTab : public QObject {
    Q_OBJECT

private slots:
    void init() {
        strip_ = std::make_unique<kerumina::TabStrip>(std::vector<std::string>{"メニュー", "サブメニュー 1", "サブメニュー２"});
        tab_ = std::make_unique<FlatTab>(*strip_, FlatTab::Side::Top);
        selections_ = 0;
        tab_->setSelector([this](int index) {
            strip_->setSelection(index);
            ++selections_;
        });
        tab_->resize(625, 237);
        tab_->show();
        QVERIFY(QTest::qWaitForWindowExposed(tab_.get()));
    }
    void cleanup() {
        tab_.reset();
        strip_.reset();
    }

    void setTabIndex_clampsAndAlwaysRunsTheHandler_data() {
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("selection");
        QTest::addColumn<int>("absolute");
        QTest::newRow("first") << QList<int>{} << 0 << 0 << 0;
        QTest::newRow("last") << QList<int>{} << 2 << 2 << 2;
        QTest::newRow("above the tabs") << QList<int>{} << 7 << 2 << 2;
        QTest::newRow("below zero") << QList<int>{} << -4 << 0 << 0;
        QTest::newRow("second shown is the third tab") << QList<int>{1} << 1 << 1 << 2;
        // Clamping counts all tabs, so the selection may point past the shown ones.
        QTest::newRow("past the shown tabs") << QList<int>{1, 2} << 2 << 2 << 3;
        QTest::newRow("one past the single shown tab") << QList<int>{1, 2} << 1 << 1 << 3;
        QTest::newRow("first tab hidden") << QList<int>{0} << 0 << 0 << 1;
    }
    void setTabIndex_clampsAndAlwaysRunsTheHandler() {
        QFETCH(QList<int>, hidden);
        QFETCH(int, set);
        QFETCH(int, selection);
        QFETCH(int, absolute);
        for (int tab : hidden) hideTab(tab);
        tab_->setTabIndex(set);
        tab_->setTabIndex(set);  // unchanged, and still the handler runs
        QCOMPARE(selections_, 2);
        QCOMPARE(tab_->tabIndex(), selection);
        QCOMPARE(tab_->absoluteTabIndex(), absolute);
    }

    void hiddenTabsTakeNoPlace() {
        const QRect second = tab_->tabRect(1);
        const QRect third = tab_->tabRect(2);
        hideTab(1);
        QCOMPARE(tab_->tabRect(1).left(), second.left());  // the third tab moves up to the gap
        QCOMPARE(tab_->tabRect(1).width(), third.width());
        QVERIFY(tab_->tabRect(2).isNull());
        showTab(1);
        QCOMPARE(tab_->tabRect(1), second);
        QCOMPARE(tab_->tabRect(2), third);
    }

    void clickSelectsTheShownPosition() {
        hideTab(1);
        // Where the hidden tab was drawn, the third tab now lies.
        QTest::mouseClick(tab_.get(), Qt::LeftButton, {}, tab_->tabRect(1).center());
        QCOMPARE(selections_, 1);
        QCOMPARE(tab_->tabIndex(), 1);
        QCOMPARE(tab_->absoluteTabIndex(), 2);
        // The selected tab and the empty strip beyond the tabs change nothing.
        QTest::mouseClick(tab_.get(), Qt::LeftButton, {}, tab_->tabRect(1).center());
        QTest::mouseClick(tab_.get(), Qt::LeftButton, {}, QPoint(600, 10));
        QCOMPARE(selections_, 1);
        QCOMPARE(tab_->tabIndex(), 1);
    }

    void leftTabsStackWithTheirSpacing() {
        kerumina::TabStrip palette({"基 本 動 作", "応 用 動 作"});
        FlatTab left(palette, FlatTab::Side::Left);
        left.setGeometry(0, 0, 655, 242);
        left.setTabWidth(30);
        left.setTabSpacing(1);
        left.setTabHeight(120);
        QCOMPARE(left.tabRect(0), QRect(0, 1, 30, 120));
        QCOMPARE(left.tabRect(1), QRect(0, 122, 30, 120));
        QCOMPARE(left.clientRect().left(), 30);
    }

private:
    // The owner hides and shows tabs in its strip, then lets the control show it.
    void hideTab(int tab) {
        strip_->hideTab(tab);
        tab_->announceChanges();
    }
    void showTab(int tab) {
        strip_->showTab(tab);
        tab_->announceChanges();
    }

    std::unique_ptr<kerumina::TabStrip> strip_;
    std::unique_ptr<FlatTab> tab_;
    int selections_ = 0;
};

QTEST_MAIN(TestFlatTab)
#include "tst_mainwindow_flattab.moc"
