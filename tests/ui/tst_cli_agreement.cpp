// The command-line companion and the editor must tell the same story about a
// program file: the listing window's text, the debug dump a transfer writes
// and the colours the patches show are compared with what kerumina-cli prints
// for the same file.

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "ui/document/FileCommands.h"
#include "ui/MainFrm.h"
#include "ui/windows/TextFrm.h"
#include "ui/transfer/TransferCommand.h"
#include "ui/windows/WarnFrm.h"

using namespace std::chrono_literals;

namespace {

QByteArray RunCli(const QString& command, const QString& file) {
    QProcess cli;
    cli.start(QStringLiteral(KERUMINA_CLI_PATH), {command, file});
    if (!cli.waitForFinished(30000) || cli.exitCode() != 0) return "cli failed: " + cli.readAllStandardError();
    return cli.readAllStandardOutput();
}

QString CaseFile(const char* name) {
    return QStringLiteral(KERUMINA_CLI_CASES "/%1/program.dat").arg(QLatin1String(name));
}

// Answers the next modal window: the listing is read and closed, the
// transfer notice confirmed.
void AnswerNextModal(QString* listing) {
    QTimer::singleShot(0, [listing] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* text = qobject_cast<TFrmText*>(modal)) {
            *listing = text->FlatMemo1->toPlainText();
            text->close();
        } else if (auto* notice = qobject_cast<TFrmWarn*>(modal)) {
            notice->FlatButton1->click();
        } else {
            AnswerNextModal(listing);  // not open yet
        }
    });
}

}  // namespace

class TestCliAgreement : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void sameOutputs_data() {
        QTest::addColumn<QString>("file");
        for (const char* name : {"worked-example", "empty", "sub-menus-called-twice", "foreign"})
            QTest::newRow(name) << CaseFile(name);
    }

    void sameOutputs() {
        QFETCH(QString, file);
        TFrmMain window;
        window.show();
        QVERIFY(window.OpenFile(file));

        QString listing;
        AnswerNextModal(&listing);
        window.extShow1Click();
        // The window breaks a line too wide for it before an entry, onto a line that starts with a tab.
        listing.replace(QStringLiteral("\n\t"), QStringLiteral("\t"));
        QCOMPARE(listing.toUtf8() + '\n', RunCli("list", file));

        // The transfer: the dump file and the colours of every tick.
        QFile::remove(TransferCommand::debugDumpPath());
        QByteArray ticks;
        connect(window.transfer(), &TransferCommand::tickShown, this, [&ticks](QColor clock, QColor data) {
            ticks += clock == QColor(Qt::white) ? 'W' : 'B';
            ticks += data == QColor(Qt::white) ? 'W' : 'B';
            ticks += '\n';
        });
        window.transfer()->setTickForTesting(100us);
        QSignalSpy finished(window.transfer(), &TransferCommand::finished);
        AnswerNextModal(&listing);
        window.DataSend1Click();
        QVERIFY(finished.wait(60000));

        QByteArray timeline;
        for (const QByteArray& line : RunCli("timeline", file).split('\n'))
            if (!line.isEmpty() && !line.startsWith("P ")) timeline += line + '\n';
        QCOMPARE(ticks, timeline);

        QFile dump(TransferCommand::debugDumpPath());
        const QByteArray expectedDump = RunCli("dump", file);
        if (expectedDump.isEmpty()) {
            QVERIFY2(!dump.exists(), "a transfer that sends nothing writes no dump");
        } else {
            QVERIFY(dump.open(QIODevice::ReadOnly));
            QCOMPARE(dump.readAll(), expectedDump);
        }
    }
};

QTEST_MAIN(TestCliAgreement)
#include "tst_cli_agreement.moc"
