/*
 * Turns the command line into a decision to run, answer or fail, and opens the named file when the
 * editor runs. CommandLineWords makes the word list, then ParseStartOptions settles on one action
 * with its message or file. HasQtOption tells whether a failed parse may be due to options that Qt
 * takes for itself. Nothing here prints or exits: the result carries the text for the caller to
 * output.
 */
#include "ui/app/StartOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include "ui/MainFrm.h"
#include "ui/document/FileNames.h"

QStringList CommandLineWords(int argc, char* argv[]) {
    QStringList words;
    for (int i = 0; i < argc; ++i) words << FileNameFromBytes(QByteArray(argv[i]));
    return words;
}

StartOptions ParseStartOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Compose a robot car's program and transfer it through the screen."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A program file (.dat) to open at start."),
                                 QStringLiteral("[FILE]"));

    // Starts as Run with no file and stays so when no branch below applies. The order of the
    // branches decides: help wins over version, and both win over surplus file names, but a line
    // that fails to parse is an error even when it also holds --help.
    StartOptions options;
    const bool parsed = parser.parse(arguments);
    if (parsed && (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")))) {
        options.action = StartOptions::Action::Help;
        // The parser's usage line names the path the program was started by.
        const QString text = parser.helpText();
        // Everything from the first line break on is kept, so the fixed usage line replaces only
        // the parser's own first line.
        options.message =
            QStringLiteral("Usage: kerumina [options] [FILE]") + text.mid(text.indexOf(QLatin1Char('\n')));
    } else if (parsed && parser.isSet(version)) {
        options.action = StartOptions::Action::Version;
        options.message = QStringLiteral("kerumina %1\n").arg(QCoreApplication::applicationVersion());
    } else if (!parsed) {
        options.action = StartOptions::Action::Error;
        options.message = QStringLiteral("kerumina: %1\nTry 'kerumina --help'.\n").arg(parser.errorText());
    } else if (parser.positionalArguments().size() > 1) {
        options.action = StartOptions::Action::Error;
        options.message = QStringLiteral("kerumina: one program file at most\nTry 'kerumina --help'.\n");
    } else if (!parser.positionalArguments().isEmpty()) {
        options.file = parser.positionalArguments().constFirst();
    }
    return options;
}

bool HasQtOption(const QStringList& arguments) {
    // What QGuiApplication, QApplication and the xcb platform take, each
    // written with one dash or two, some with "=value".
    static const QStringList names{
        "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
        "qwindowtitle", "reverse", "session", "display", "geometry", "style", "stylesheet", "widgetcount",
        "qmljsdebugger", "name", "title", "visual", "ncols", "cmap", "fn", "font", "bg", "background", "fg",
        "foreground", "btn", "button", "im", "inputstyle", "nograb", "dograb", "sync", "testability",
    };
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--")) return false;  // file names follow
        if (!a.startsWith(QLatin1Char('-'))) continue;
        QString name = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
        // Without an equals sign indexOf gives -1, and left(-1) keeps the whole name: -style gives
        // style, and --platform=xcb gives platform.
        name = name.left(name.indexOf(QLatin1Char('=')));
        if (names.contains(name)) return true;
    }
    return false;
}

void OpenWhenShown(TFrmMain& window, const QString& file) {
    // Queued: the message of a refused file then has a shown window to sit on.
    QTimer::singleShot(0, &window, [&window, file] { window.OpenFile(file); });
}
