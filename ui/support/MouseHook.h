#pragma once
// The application-wide mouse hook: reports the global cursor position of
// every mouse event of the application, whichever window or widget it is
// meant for (modal dialogs and popup menus included). It never swallows or
// changes an event.

#include <QObject>
#include <QPoint>
#include <functional>

class MouseHook : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<void(QPoint globalPos)>;

    // Installs itself on the application at once; removes itself when destroyed.
    explicit MouseHook(Callback callback, QObject* parent = nullptr);
    ~MouseHook() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Callback callback_;
};
