#pragma once
// What the facade's files share: the one session of the page and the buffer
// kerumina_out() answers (both in kerumina_abi.cpp).

#include <string>

#include "model/editsession.h"

kerumina::EditSession& AbiSession();
std::string& AbiOut();
// An outcome as the commands answer it (kerumina_abi.h).
int AbiEncode(const kerumina::Outcome& outcome);
