#include <cstdio>

#include <QApplication>
#include <QIcon>

#include "ui/app/EndSignals.h"
#include "ui/app/Language.h"
#include "ui/MainFrm.h"
#include "ui/recovery/RecoveryFile.h"
#include "ui/recovery/RecoveryStart.h"
#include "ui/app/StartOptions.h"

namespace {

// Help and version go to standard output, usage errors to standard error.
int Answer(const StartOptions& options) {
    const QByteArray text = options.message.toLocal8Bit();
    const bool error = options.action == StartOptions::Action::Error;
    std::fputs(text.constData(), error ? stderr : stdout);
    return error ? kExitUsage : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName("kerumina");
    QCoreApplication::setApplicationVersion(QStringLiteral(KERUMINA_VERSION));
    // Help, version and usage errors need no display: answered before the
    // window system is opened. A line with Qt's own options (-platform,
    // -display, ...) is parsed again once Qt has taken them out.
    {
        const QStringList raw = CommandLineWords(argc, argv);
        const StartOptions early = ParseStartOptions(raw);
        if (early.action == StartOptions::Action::Help || early.action == StartOptions::Action::Version ||
            (early.action == StartOptions::Action::Error && !HasQtOption(raw)))
            return Answer(early);
    }
    QApplication app(argc, argv);
    // Qt has taken its own options out of argv by now.
    const StartOptions options = ParseStartOptions(CommandLineWords(argc, argv));
    if (options.action != StartOptions::Action::Run) return Answer(options);

    SetUpLanguage(app);
    // No display name: the platform would append it to every window's
    // title, and each window's caption must read exactly as designed.
    // The main window has no icon of its own; the application's shows.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/kerumina.svg")));
    TFrmMain window;
    window.show();
    RecoveryFile recovery(RecoveryFile::defaultFolder());
    StartRecovery(window, recovery);
    KeepCopyAtOutsideEnds(window, recovery);
    if (!options.file.isEmpty()) OpenWhenShown(window, options.file);
    return QApplication::exec();
}
