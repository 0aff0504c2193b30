#pragma once
// The one editing session behind the facade, for its files that serve one job.

#include <string>

#include "model/editsession.h"

kerumina::EditSession& AbiSession();
// The buffer kerumina_out() hands to the page.
std::string& AbiOut();
