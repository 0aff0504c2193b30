#include "model/placement.h"
