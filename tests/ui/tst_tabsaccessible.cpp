// The two tab controls as a screen reader sees them: a page tab list whose
// children are the shown tabs, named by their captions, the selected one
// marked; pressing a tab does what a click does and nothing where a click
// could do nothing; the keyboard's current tab is the focused one.
#define QTEST_QPA_MOUSE_HANDLING
#include <QAccessible>
#include <QPushButton>
#include <QTest>

#include "model/placement.h"
#include "ui/widgets/FlatTab.h"
#include "ui/widgets/GridScrollBox.h"
#include "tests/ui/mainwindowtest.h"
#include "tests/ui/uitest.h"
#include "ui/MainFrm.h"
#include "ui/transfer/TransferCommand.h"
#include "ui/windows/WarnFrm.h"

using namespace kerumina;

namespace {

QAccessibleInterface* Reader(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }

QStringList TabNames(QWidget* tabs) {
    QStringList names;
    QAccessibleInterface* list = Reader(tabs);
    for (int i = 0; i < list->childCount(); ++i)
        if (list->child(i)->role() == QAccessible::PageTab) names << list->child(i)->text(QAccessible::Name);
    return names;
}

QList<bool> Selected(QWidget* tabs) {
    QList<bool> selected;
    QAccessibleInterface* list = Reader(tabs);
    for (int i = 0; i < list->childCount(); ++i)
        if (list->child(i)->role() == QAccessible::PageTab) selected << bool(list->child(i)->state().selected);
    return selected;
}

void Press(QWidget* tabs, int shownPosition) {
    Reader(tabs)->child(shownPosition)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

}  // namespace

class TestTabsAccessible : public MainWindowTest {
    Q_OBJECT

private slots:

    // The tabs come first, as drawn; the pages follow, so the palette and the grid stay reachable.
    void tabsAreTheFirstChildren() {
        const struct {
            FlatTab* tabs;
            QStringList names;
            const char* firstPage;
        } controls[] = {{window_->controls().FlatTab1, {"基本動作", "応用動作"}, "FlatPanel1"},
                        {window_->controls().FlatTab2, {"メニュー", "サブメニュー 1", "サブメニュー２"}, "ScrollBox1"}};
        for (const auto& c : controls) {
            QAccessibleInterface* list = Reader(c.tabs);
            QCOMPARE(list->role(), QAccessible::PageTabList);
            const int count = int(c.names.size());
            for (int i = 0; i < count; ++i) {
                QAccessibleInterface* tab = list->child(i);
                QCOMPARE(tab->role(), QAccessible::PageTab);
                QCOMPARE(tab->text(QAccessible::Name), c.names[i]);
                QCOMPARE(tab->state().selected, i == 0);
                QVERIFY(tab->state().selectable);
                QCOMPARE(tab->rect(), QRect(c.tabs->mapToGlobal(c.tabs->tabRect(i).topLeft()), c.tabs->tabRect(i).size()));
                QCOMPARE(tab->parent(), list);
                QCOMPARE(list->indexOfChild(tab), i);
                QCOMPARE(list->childAt(tab->rect().center().x(), tab->rect().center().y()), tab);
            }
            QVERIFY(list->childCount() > count);
            QAccessibleInterface* page = list->child(count);
            QCOMPARE(page->object()->objectName(), QString(c.firstPage));
            QCOMPARE(list->indexOfChild(page), count);
        }
        // The control's own name stays the selected caption.
        QCOMPARE(Reader(window_->controls().FlatTab2)->text(QAccessible::Name), QStringLiteral("メニュー"));
    }

    void pressSelectsAsAClickDoes_data() {
        QTest::addColumn<bool>("reader");
        QTest::newRow("click") << false;
        QTest::newRow("reader's press") << true;
    }
    void pressSelectsAsAClickDoes() {
        QFETCH(bool, reader);
        const auto select = [reader](FlatTab* tabs, int position) {
            if (reader)
                Press(tabs, position);
            else
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(position).center());
        };
        EditorState& state = window_->session().stateForSetUp();
        FlatTab* palette = window_->controls().FlatTab1;
        FlatTab* menus = window_->controls().FlatTab2;

        select(menus, 1);
        QCOMPARE(state.menuTabs.absoluteTabIndex(), 1);
        QCOMPARE(ShownMenu(state), 1);
        QVERIFY(window_->controls().ScrollBoxes[1]->isVisible());
        QVERIFY(!window_->controls().ScrollBoxes[0]->isVisible());
        QCOMPARE(Selected(menus), (QList<bool>{false, true, false}));
        // A sub menu takes the basic items only: the advanced tab goes.
        QCOMPARE(TabNames(palette), QStringList{"基本動作"});

        select(menus, 0);
        QCOMPARE(TabNames(palette), (QStringList{"基本動作", "応用動作"}));
        select(palette, 1);
        QCOMPARE(state.paletteTabs.absoluteTabIndex(), 1);
        QVERIFY(window_->findChild<QWidget*>("FlatPanel2")->isVisible());
        QCOMPARE(Selected(palette), (QList<bool>{false, true}));
        // The advanced items belong to the main menu: the sub menu tabs go.
        QCOMPARE(TabNames(menus), QStringList{"メニュー"});
    }

    // Where a click could do nothing, a press does nothing either.
    void pressesThatChangeNothing() {
        EditorState& state = window_->session().stateForSetUp();
        QAccessibleInterface* second = Reader(window_->controls().FlatTab2)->child(2);
        Press(window_->controls().FlatTab1, 1);  // the sub menu tabs hide
        QVERIFY(!second->isValid());
        second->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(state.menuTabs.absoluteTabIndex(), 0);
        Press(window_->controls().FlatTab1, 0);
        QVERIFY(second->isValid());
        QCOMPARE(second->text(QAccessible::Name), QStringLiteral("サブメニュー２"));

        Press(window_->controls().FlatTab2, 0);  // the selected tab
        QCOMPARE(state.menuTabs.absoluteTabIndex(), 0);

        // While a transfer runs, its overlay keeps the mouse off the tabs, and readers too.
        QVERIFY(DropInStep(state, kForwardCode));
        window_->syncView();
        window_->controls().DataSend1->trigger();
        QVERIFY(window_->transfer()->isRunning());
        if (auto* notice = qobject_cast<TFrmWarn*>(QApplication::activeModalWidget()))
            QTest::mouseClick(notice->FlatButton1, Qt::LeftButton);
        Press(window_->controls().FlatTab2, 1);
        Press(window_->controls().FlatTab1, 1);
        QCOMPARE(state.menuTabs.absoluteTabIndex(), 0);
        QCOMPARE(state.paletteTabs.absoluteTabIndex(), 0);
        window_->transfer()->setAbortFlag();
        QTRY_VERIFY(!window_->transfer()->isRunning());
        Press(window_->controls().FlatTab2, 1);
        QCOMPARE(state.menuTabs.absoluteTabIndex(), 1);
    }

    // With the keyboard on the control, the current tab has the focus and the reader follows the arrows.
    void focusFollowsTheKeys() {
        FlatTab* menus = window_->controls().FlatTab2;
        menus->setFocus(Qt::TabFocusReason);
        QVERIFY(menus->hasFocus());
        QAccessibleInterface* list = Reader(menus);
        QCOMPARE(list->focusChild(), list->child(0));
        QVERIFY(list->child(0)->state().focused);
        QTest::keyClick(menus, Qt::Key_Right);
        QCOMPARE(window_->state().menuTabs.absoluteTabIndex(), 1);
        QVERIFY(list->child(1)->state().focused);
        QVERIFY(!list->child(0)->state().focused);
        QCOMPARE(list->focusChild(), list->child(1));
    }

private:
};

QTEST_MAIN(TestTabsAccessible)
#include "tst_tabsaccessible.moc"
