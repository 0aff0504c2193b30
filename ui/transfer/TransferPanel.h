#pragma once
// The transfer-position panel: two target pictures that the user moves apart
// or together with the scroll bar below them; a transfer shows its patches
// exactly there. Painted off-screen and copied in one step, so moving the
// bar never flickers.

#include <QWidget>

#include "model/editorstate.h"
#include "ui/widgets/FlatScrollbar.h"

class FlatImage;
class QLabel;

class TransferPanel : public QWidget {
    Q_OBJECT
public:
    TransferPanel(const kerumina::EditorState& state, QWidget* parent = nullptr);

    // The hidden pictures follow the transfer position (their tops are the patches' places).
    void SyncPositions();

    QLabel* TntPanel1;
    FlatImage* FlatImage37 = nullptr;  // ClockPatch place
    FlatImage* FlatImage38 = nullptr;  // DataPatch place
    FlatScrollbar* FlatScrollbar2;

protected:
    void paintEvent(QPaintEvent* event) override;  // FlatPanel3Paint

private:
    const kerumina::EditorState& state_;
};
