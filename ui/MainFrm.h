#pragma once
#include <QMainWindow>

#include "model/editorstate.h"

// The editor window (placeholder until the main window lands).
class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmMain(QWidget* parent = nullptr);
    kerumina::EditorState& state() { return state_; }

private:
    kerumina::EditorState state_;
};
