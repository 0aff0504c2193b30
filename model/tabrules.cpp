#include "model/tabrules.h"
