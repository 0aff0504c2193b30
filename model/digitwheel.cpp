#include "model/digitwheel.h"
