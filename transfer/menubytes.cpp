#include "transfer/menubytes.h"
