#include "model/stepedit.h"
