#include "model/dragstate.h"
