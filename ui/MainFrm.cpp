#include "ui/MainFrm.h"

TFrmMain::TFrmMain(QWidget* parent) : QMainWindow(parent), state_(kerumina::MakeStartupState()) {
    setWindowTitle("ケルミナ");
}
