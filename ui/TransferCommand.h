#pragma once
// "メニュー転送": the overlay over the main window's client area, the notice,
// the encoding and the flashing patches, driven without a nested event loop.

#include <QObject>

#include "model/editorstate.h"

class QWidget;

class TransferCommand : public QObject {
    Q_OBJECT
public:
    // Builds the overlay (FlatPanel4 and its children, hidden) on `clientArea`.
    TransferCommand(QWidget* clientArea, const kerumina::EditorState& state, QObject* parent = nullptr);
    ~TransferCommand() override;

    void DataSend1Click();   // starts a transfer unless one is running
    bool isRunning() const;  // from the overlay's showing until it hides again
    void setAbortFlag();     // the abort button and every close request

signals:
    void finished();  // the overlay has closed again

private:
    struct Impl;
    Impl* d;
};
