#pragma once
// The editor's command line: kerumina [--help] [--version] [FILE].
#include <QString>
#include <QStringList>

class TFrmMain;

struct StartOptions {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QString file;     // Run: the program file to open, empty for none
    QString message;  // Help, Version: for standard output; Error: for standard error
};

inline constexpr int kExitUsage = 2;

// The words of the command line, each kept as the system's bytes (see
// FileNames.h): QCoreApplication::arguments() decodes them as UTF-8 with
// loss, and a file's name may be any bytes.
QStringList CommandLineWords(int argc, char* argv[]);

// arguments[0] is the program; Qt's own options must already be taken out.
StartOptions ParseStartOptions(const QStringList& arguments);

// True when the line holds one of the options Qt takes for itself (-platform,
// -display, -style, ...): only once Qt has taken them out can the editor's
// own parse tell a usage error.
bool HasQtOption(const QStringList& arguments);

// Opens the file once the window is up, by the path every Open takes.
void OpenWhenShown(TFrmMain& window, const QString& file);
