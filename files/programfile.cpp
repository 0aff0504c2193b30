#include "files/programfile.h"
