/*
 * Holds an empty Impl, made in the constructor and freed in the destructor; the commands return at
 * once and isRunning() answers false.
 */
#include "ui/TransferCommand.h"
// placeholder: replaced by the transfer command
struct TransferCommand::Impl {};
TransferCommand::TransferCommand(QWidget*, const kerumina::EditorState&, QObject* parent) : QObject(parent), d(new Impl) {}
TransferCommand::~TransferCommand() { delete d; }
void TransferCommand::DataSend1Click() {}
bool TransferCommand::isRunning() const { return false; }
void TransferCommand::setAbortFlag() {}
